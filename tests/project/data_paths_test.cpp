// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "project/data_paths.h"
#include "project/project_fixture.h"

namespace {

// Works inside the fixture's folder, so the start, bare, installed and bin folders of a test stand
// side by side under one parent.
class DataPathsTest : public ProjectFixture {
  protected:
    // Makes a folder that counts as a data folder. A one-byte file under the climate database's
    // name is enough, because the choice looks for the file and not for a readable database.
    std::string makeDataFolder(const std::string& name) {
        std::filesystem::create_directories(folder / name);
        std::ofstream(folder / name / climateDatabaseFileName) << "x";
        return (folder / name).string();
    }
};

TEST_F(DataPathsTest, DataFolderRuleInItsOrder) {
    std::string start = makeDataFolder("start");
    std::string bare = (folder / "bare").string();
    std::filesystem::create_directories(bare);
    // The installed folder is found from the program's own: share/zenthara lies beside bin, under
    // the same parent.
    std::string installed = makeDataFolder("share/zenthara");
    std::string exe = (folder / "bin").string();
    std::filesystem::create_directories(exe);

    struct Case {
        const char* what;
        PathOptions options;
        const char* environment;
        std::string expected;
    };
    // Each of the first four cases takes away what decided the one before, so the next source in
    // the order has to win: option, variable, start folder, installed folder. The test creates
    // neither /opt/data nor /env/data, yet expects both back as given.
    const Case cases[] = {
        {"--data-dir wins", {start, exe, "/opt/data"}, "/env/data", "/opt/data"},
        {"then ZENTHARA_DATA", {start, exe, ""}, "/env/data", "/env/data"},
        {"then a start folder holding the database", {start, exe, ""}, nullptr, start},
        {"then the installed folder", {bare, exe, ""}, nullptr, installed},
        {"an empty variable counts as unset", {start, exe, ""}, "", start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseDataFolder(c.options, c.environment), c.expected) << c.what;
}

TEST_F(DataPathsTest, PathsDeriveFromTheDataFolderAndUserFolderIsWritable) {
    std::string data = makeDataFolder("data");
    // Must be set before examinePaths(), since the application folder is expected below it, as
    // config/zenthara.
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    pathOptions = PathOptions{folder.string(), "", data};
    examinePaths();
    // The folder was given without a final slash and comes back with one.
    EXPECT_EQ(dataPaths.dataFolder, data + "/");
    EXPECT_EQ(dataPaths.climateDatabase, data + "/ZENTHARA.DB0");
    EXPECT_EQ(dataPaths.zoneMap, data + "/MAPZONES.MZO");
    EXPECT_EQ(dataPaths.defaultProject, data + "/DEFAULT");
    EXPECT_EQ(dataPaths.applicationFolder, (folder / "config" / "zenthara").string());
    EXPECT_TRUE(createApplicationFolder());
    EXPECT_TRUE(std::filesystem::is_directory(dataPaths.applicationFolder));

    // A relative data folder is made absolute: the help caller page points into it.
    pathOptions.dataDirOption = "relative/data";
    examinePaths();
    EXPECT_EQ(dataPaths.dataFolder,
              (std::filesystem::current_path() / "relative" / "data").string() + "/");
    // The options and the variable belong to the whole process, so they are put back for the tests
    // that run after this one.
    pathOptions = PathOptions{};
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
