// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "climate/epw_import.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "support/synthetic_weather.h"
#include "tests/programs/cli_run.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliImportEpwTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-cli-epw-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        weather = path("ITA_Testville.epw");
        ASSERT_TRUE(writeTextFile(weather, epwText(syntheticYear())));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    std::string weather;
};

TEST_F(CliImportEpwTest, WritesTheProjectWithTheFilesClimateAndPrintsItsMeans) {
    const std::string out = path("testville.znt");
    CliRun run = runCli("import-epw " + weather + " " + out);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_NE(run.out.find("place: Testville, ITA"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("latitude 45.07, longitude 7.69, elevation 239 m"), std::string::npos)
        << run.out;
    for (const char* season : {"\nspring ", "\nsummer ", "\nautumn ", "\nwinter "})
        EXPECT_NE(run.out.find(season), std::string::npos) << season << " in " << run.out;

    ASSERT_EQ(bytesOf(out).size(), projectRecordSize);
    std::string error;
    ASSERT_TRUE(loadProject(out, "testville.znt", &error)) << error;
    EXPECT_STREQ(project.climateEdited.name, "Testville");
    EXPECT_EQ(weatherFileOf(project.climateEdited), "ITA_Testville.epw");
    EXPECT_FLOAT_EQ(project.latitude, 45.07f);
    EXPECT_EQ(project.siteHeight, 239.0f);
    EXPECT_GT(project.totalConsumption, 0.0f) << "the project is computed";
    const std::string written = bytesOf(out);
    EXPECT_STREQ(written.data() + offsetof(ProjectRecord, projectName), "testville.znt")
        << "named as a save names a project";
}

// The project named by --project keeps everything a location does not set, and its
// file stays as it was; what the new location replaces is noted.
TEST_F(CliImportEpwTest, StartsFromTheProjectGivenAndLeavesItsFileAlone) {
    std::string bytes = bytesOf(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    ASSERT_EQ(bytes.size(), projectRecordSize);
    const float volume = 1234.0f;
    const std::int32_t detailed = 1;
    std::memcpy(bytes.data() + offsetof(ProjectRecord, buildingVolume), &volume, 4);
    std::memcpy(bytes.data() + offsetof(ProjectRecord, detailedSkinDefined), &detailed, 4);
    const std::string in = path("house.znt");
    std::ofstream(in, std::ios::binary) << bytes;

    const std::string out = path("house-testville.znt");
    CliRun run = runCli("import-epw " + weather + " " + out + " --project " + in);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("note: the default skin replaces the detailed skin of " + in),
              std::string::npos)
        << run.err;
    EXPECT_EQ(bytesOf(in), bytes) << "the project started from is not changed";
    std::string error;
    ASSERT_TRUE(loadProject(out, "house-testville.znt", &error)) << error;
    EXPECT_EQ(project.buildingVolume, 1234.0f);
    EXPECT_STREQ(project.climate.name, "Testville");
}

// Every fault: a failing exit, one line on standard error, and no file written or
// changed.
TEST_F(CliImportEpwTest, FaultsWriteNothing) {
    std::string text = epwText(syntheticYear());
    const std::string bad = path("bad.epw");
    text.replace(text.find("\r\n2023,3,1,5,") + 2, 10, "2023,3,x,5,");
    ASSERT_TRUE(writeTextFile(bad, text));
    const std::string kept = path("kept.znt");
    ASSERT_TRUE(writeTextFile(kept, "an earlier file"));
    const std::string out = path("new.znt");
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"import-epw " + bad + " " + out, "bad.epw, line 1429: the day (field 3) \"x\""},
        {"import-epw " + bad + " " + kept, "line 1429"},
        {"import-epw " + path("absent.epw") + " " + out, "absent.epw"},
        {"import-epw " + weather + " " + out + " --project " + path("absent.znt"), "absent.znt"},
        {"import-epw " + weather, "needs a weather file and the project file"},
        {"import-epw " + weather + " " + out + " --project", "--project needs"},
        {"import-epw " + weather + " " + out + " --bogus", "unknown option --bogus"},
        {"import-epw " + weather + " " + out + " " + out, "too many arguments"},
    };
    for (const auto& c : cases) {
        CliRun run = runCli(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("zenthara-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
        EXPECT_EQ(bytesOf(kept), "an earlier file") << c.arguments;
    }
}

// The weather file is an input the command reads, never a file it may write: an output that
// is the weather file itself, by its own name, another path or a link, is refused and the
// weather file stays whole.
TEST_F(CliImportEpwTest, RefusesToWriteOverTheWeatherFile) {
    const std::string original = bytesOf(weather);
    const std::string link = path("link.epw");
    std::filesystem::create_symlink(weather, link);
    for (const std::string& out : {weather, folder.string() + "/./ITA_Testville.epw", link}) {
        for (const std::string& source : {weather, link}) {
            CliRun run = runCli("import-epw " + source + " " + out);
            EXPECT_NE(run.status, 0) << source << " onto " << out;
            EXPECT_NE(run.err.find("is the weather file"), std::string::npos) << run.err;
            EXPECT_EQ(bytesOf(weather), original) << source << " onto " << out;
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
