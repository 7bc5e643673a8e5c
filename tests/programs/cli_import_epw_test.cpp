// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "climate/climate_origin.h"
#include "climate/epw_import.h"
#include "project/extra_values.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "support/synthetic_weather.h"
#include "tests/programs/cli_run.h"

namespace {

// Runs the import-epw command of zenthara-cli on weather files made from a synthetic year, and
// checks its exit status, its two output streams and the files left on disk. The fixture gives a
// test its own folder with one valid weather file; tests that need another kind of weather change
// a SyntheticYear or its text before writing it. The command runs in a child process, so its
// result is read back from disk, either as raw bytes or through loadProject, which fills the
// project and projectExtras of the test process. A test therefore has to load a project before it
// looks at those globals.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliImportEpwTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Tests of one process
        // share the name, so the folder has to be gone before the next one starts.
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-cli-epw-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        weather = path("ITA_Testville.epw");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs the command
        // without its weather file.
        ASSERT_TRUE(writeTextFile(weather, epwText(syntheticYear())));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Joins names and creates nothing. The result goes unquoted into the shell words of runCli, so
    // a name with a space would become two arguments.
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
    // The line break before the name and the space after it ask for a line that starts with the
    // season, not for the word somewhere in the text.
    for (const char* season : {"\nspring ", "\nsummer ", "\nautumn ", "\nwinter "})
        EXPECT_NE(run.out.find(season), std::string::npos) << season << " in " << run.out;

    // The record image, then the extension that says the climate is a weather file's.
    ASSERT_GT(bytesOf(out).size(), projectRecordSize);
    std::string error;
    ASSERT_TRUE(loadProject(out, "testville.znt", &error)) << error;
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
    EXPECT_STREQ(project.climateEdited.name, "Testville");
    // The command was given the full path; the project keeps the file name without its folder.
    EXPECT_EQ(weatherFileOf(project.climateEdited), "ITA_Testville.epw");
    EXPECT_TRUE(climateFromWeatherFile(project)) << "the file keeps the climate's origin";
    // 45.07 has no exact float, so a few units in the last place are allowed; 239 is exact and is
    // compared as such below.
    EXPECT_FLOAT_EQ(project.latitude, 45.07f);
    EXPECT_EQ(project.siteHeight, 239.0f);
    EXPECT_GT(project.totalConsumption, 0.0f) << "the project is computed";
    // The name is read from the bytes on disk because loadProject is itself given "testville.znt",
    // so the loaded project would be weaker evidence of what the command stored.
    const std::string written = bytesOf(out);
    EXPECT_STREQ(written.data() + offsetof(ProjectRecord, projectName), "testville.znt")
        << "named as a save names a project";
}

// The project named by --project keeps everything a location does not set, and its
// file stays as it was; what the new location replaces is noted.
TEST_F(CliImportEpwTest, StartsFromTheProjectGivenAndLeavesItsFileAlone) {
    std::string bytes = bytesOf(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    // The copies below write at offsets of ProjectRecord, which lie inside the buffer when it
    // holds a whole record.
    ASSERT_EQ(bytes.size(), projectRecordSize);
    const float volume = 1234.0f;
    const std::int32_t detailed = 1;
    std::memcpy(bytes.data() + offsetof(ProjectRecord, buildingVolume), &volume, 4);
    std::memcpy(bytes.data() + offsetof(ProjectRecord, detailedSkinDefined), &detailed, 4);
    const std::string in = path("house.znt");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the command opens the file.
    std::ofstream(in, std::ios::binary) << bytes;

    const std::string out = path("house-testville.znt");
    CliRun run = runCli("import-epw " + weather + " " + out + " --project " + in);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("note: the default skin replaces the detailed skin of " + in),
              std::string::npos)
        << run.err;
    // The comparison is with the patched bytes, not with DEFAULT.
    EXPECT_EQ(bytesOf(in), bytes) << "the project started from is not changed";
    std::string error;
    ASSERT_TRUE(loadProject(out, "house-testville.znt", &error)) << error;
    EXPECT_EQ(project.buildingVolume, 1234.0f);
    EXPECT_STREQ(project.climate.name, "Testville");
}

// A file of the photovoltaic service's kind (its HOLIDAYS/DAYLIGHT SAVING line, calm all
// year) is imported; one whose time zone and elevation the import doubts is imported with
// a warning that names each, while the file's own figures stay on standard output.
TEST_F(CliImportEpwTest, ImportsTheFilesOfTheFieldAndWarnsOfWhatItDoubts) {
    SyntheticYear calm = syntheticYear();
    for (SyntheticHour& h : calm.hours)
        h.speed = h.direction = 0.0;
    std::string text = epwText(calm);
    // The 25 characters are the whole phrase with its final S. Were the phrase absent, find would
    // give npos and replace would throw, so the test cannot pass on an unchanged header.
    text.replace(text.find("HOLIDAYS/DAYLIGHT SAVINGS"), 25, "HOLIDAYS/DAYLIGHT SAVING");
    const std::string service = path("service.epw");
    ASSERT_TRUE(writeTextFile(service, text));
    CliRun run = runCli("import-epw " + service + " " + path("service.znt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;

    // At 15 degrees an hour, longitude 7.69 lies about 0.5 h east of Greenwich, so a zone of -3 h
    // is some 3.5 h away from it.
    SyntheticYear doubtful = syntheticYear(false, 45.07, 7.69, -3.0);
    doubtful.elevation = -4.0;
    const std::string warned = path("doubtful.epw");
    ASSERT_TRUE(writeTextFile(warned, epwText(doubtful)));
    run = runCli("import-epw " + warned + " " + path("doubtful.znt"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Two line breaks mean one line for the time zone, one for the elevation and no further
    // message.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    for (const char* says : {"zenthara-cli: warning: ", "the time zone -3.0 h",
                             "the elevation -4.0 m of the LOCATION line is taken as 0 m"})
        EXPECT_NE(run.err.find(says), std::string::npos) << says << " in " << run.err;
    EXPECT_NE(run.out.find("elevation -4 m (site height 0 m)"), std::string::npos) << run.out;
}

// A saturated climate once gave interior humidities far above 100 % (124.7 % in an
// imported Amsterdam winter): the humidity stays at 100 % and compute --json names the
// seasons with a condensation risk, one boolean each.
TEST_F(CliImportEpwTest, ASaturatedClimateGivesACondensationRiskInsteadOfAHumidityAbove100) {
    SyntheticYear fog = syntheticYear();
    for (SyntheticHour& h : fog.hours)
        h.humidity = 100.0;
    const std::string weatherFile = path("fog.epw"), out = path("fog.znt");
    ASSERT_TRUE(writeTextFile(weatherFile, epwText(fog)));
    ASSERT_EQ(runCli("import-epw " + weatherFile + " " + out).status, 0);
    CliRun run = runCli("compute " + out + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json results = nlohmann::json::parse(run.out);
    // Indexing a const json array past its end is not reported as an error, so the size is settled
    // before the loop.
    ASSERT_EQ(results["condensationRisk"].size(), 4u) << run.out.substr(0, 200);
    int risks = 0;
    for (int s = 0; s < 4; ++s) {
        const double humidity = results["interiorHumidity"][s].get<double>();
        const bool risk = results["condensationRisk"][s].get<bool>();
        EXPECT_LE(humidity, 100.0) << "season " << s;
        // The comparison is exact in both directions: a season at 100 has to carry the risk, and
        // one at 99.9 must not.
        EXPECT_EQ(risk, humidity == 100.0) << "season " << s << ": " << humidity << " %";
        risks += risk;
    }
    // Without this the loop would also pass if no season reached saturation.
    EXPECT_GT(risks, 0);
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
    // Both outputs are checked after each run, whichever one the arguments name. The cases can
    // share new.znt because none of them may create it.
    for (const auto& c : cases) {
        CliRun run = runCli(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Searching backwards from position 0 can match at the start alone, so this asks for a
        // prefix.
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
    // Of the six pairs, two have the same text for source and output; the other four reach one
    // file by different spellings, which a comparison of the path strings would miss.
    for (const std::string& out : {weather, folder.string() + "/./ITA_Testville.epw", link}) {
        for (const std::string& source : {weather, link}) {
            CliRun run = runCli("import-epw " + source + " " + out);
            EXPECT_NE(run.status, 0) << source << " onto " << out;
            EXPECT_NE(run.err.find("is the weather file"), std::string::npos) << run.err;
            EXPECT_EQ(bytesOf(weather), original) << source << " onto " << out;
        }
    }
    // Reading through the link would not show that it had been replaced by a regular file, so the
    // link itself is examined.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
