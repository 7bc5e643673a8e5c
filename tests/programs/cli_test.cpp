// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "tests/programs/cli_run.h"

namespace {

// Runs the info, compute, series, report and help commands of zenthara-cli and checks what they
// print, the status they end with and the files they leave. SetUp fills the global project with a
// small building and saves it, since the command is a separate process and sees the file, not this
// memory. Tests that need a complete building start from data/DEFAULT instead, patching its bytes
// or loading it into the global project and saving it under another name. Failing runs are checked
// as closely as good ones: a non-zero status, a message on standard error and no partial result.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("zenthara-cli-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        buildFourierTables();
        // The global outlives a test, so it is cleared of what an earlier one left; a field not
        // set below is zero in the saved file.
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = 600.0f;
        project.occupants = 4.0f;
        project.latitude = 41.4f;
        project.fProtThreshold = 23.0f;
        file = (folder / "house.znt").string();
        ASSERT_TRUE(saveProject(file));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string file;
};

TEST_F(CliTest, InfoAndComputeOnAProjectFile) {
    CliRun info = runCli("info " + file);
    EXPECT_EQ(info.status, 0) << info.err;
    // SetUp stores no name in the project, so "house" can come from the file name alone, without
    // its extension.
    EXPECT_NE(info.out.find("name: house"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("volume: 600.00"), std::string::npos) << info.out;

    CliRun compute = runCli("compute " + file);
    EXPECT_EQ(compute.status, 0) << compute.err;
    EXPECT_NE(compute.out.find("winter"), std::string::npos) << compute.out;

    CliRun json = runCli("compute " + file + " --json");
    EXPECT_EQ(json.status, 0) << json.err;
    ASSERT_FALSE(json.out.empty());
    // A brace as the very first character means no text comes before the JSON, so a program can
    // parse the whole output.
    EXPECT_EQ(json.out.front(), '{');
    EXPECT_NE(json.out.find("\"interiorTempSeries\": [["), std::string::npos);
    EXPECT_EQ(json.out.find("\"buildingVolume\""), std::string::npos) << "inputs are not results";
}

// The command line stores and prints the total consumption with the summary panel's sum,
// from the run it has just computed, not the total the file kept (issue 9: a DEFAULT
// whose volume became 3000 m3 printed no total and kept the stored 21.32).
TEST_F(CliTest, ComputeStoresTheTotalConsumptionThePanelShows) {
    std::ifstream in(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(bytes.size(), projectRecordSize);
    // The total the file came with is kept for the comparison at the end. The patch below changes
    // the volume and leaves that total in the file, so a command that repeated the stored figure
    // would be noticed.
    float stored;
    std::memcpy(&stored, bytes.data() + offsetof(ProjectRecord, totalConsumption), 4);
    const float volume = 3000.0f;
    std::memcpy(bytes.data() + offsetof(ProjectRecord, buildingVolume), &volume, 4);
    const std::string changed = (folder / "volume3000.znt").string();
    std::ofstream(changed, std::ios::binary) << bytes;

    CliRun json = runCli("compute " + changed + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json results = nlohmann::json::parse(json.out);
    ASSERT_TRUE(results.contains("totalConsumption")) << "the total is printed";
    float byUse[consumptionUseCount];
    // The loop indexes a const json array, which does not check its bounds, so the size is settled
    // first.
    ASSERT_EQ(results["consumptionByUse"].size(), std::size_t{consumptionUseCount});
    for (int u = 0; u < consumptionUseCount; ++u)
        byUse[u] = results["consumptionByUse"][u].get<float>();
    const float total = results["totalConsumption"].get<float>();
    // Exact equality needs the JSON to carry enough digits for the floats to come back unchanged,
    // and the sum to be formed by the same function in the same order.
    EXPECT_EQ(total, summaryTotalConsumption(byUse)) << "the panel's sum of this run";
    EXPECT_GT(std::fabs(total - stored), 1.0f)
        << "a larger volume needs less per m3 than the stored " << stored;

    // For a total of 12.5 the expected line is two spaces, "total" padded to ten characters, a
    // space and "12.50" right-aligned in ten: 24 characters with the line break, well inside the
    // buffer.
    char line[64];
    std::snprintf(line, sizeof line, "  %-10s %10.2f\n", "total", total);
    CliRun text = runCli("compute " + changed);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(line), std::string::npos) << text.out;
}

TEST_F(CliTest, SeriesWritesOneCsvRowPerHalfHour) {
    CliRun run = runCli("series " + file + " --season winter");
    EXPECT_EQ(run.status, 0) << run.err;
    // The extra line is the header.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + seriesLength);
    // The match is tied to position 0 but not to the end of the line, so columns added after these
    // do not break it.
    EXPECT_EQ(run.out.rfind("sample,day,hour,exterior_temp_degC,interior_temp_degC", 0), 0u);
    // Samples and days count from 0 with 48 half hours a day: 13 * 48 + 47 = 671, and 47 half
    // hours are 23.5 h, which makes this the last half hour of the fourteenth day.
    EXPECT_NE(run.out.find("\n671,13,23.5,"), std::string::npos);
    CliRun json = runCli("compute " + file + " --json");
    EXPECT_NE(json.out.find("\"consumptionByUse\": ["), std::string::npos);
}

TEST_F(CliTest, ErrorsGiveOneLineOnStandardErrorAndAFailingExit) {
    const std::string shortFile = (folder / "short.znt").string();
    std::filesystem::copy_file(file, shortFile);
    // One byte less than a record is the smallest cut, so a size check that is off by one shows up
    // here.
    std::filesystem::resize_file(shortFile, projectRecordSize - 1);
    // The cases cover a bad or absent file, a missing or surplus argument, unknown words, an
    // option without its value and, with the empty string, a run without arguments. In the last
    // one "winter" belongs to --season and must not be taken for the project file.
    const std::string cases[] = {
        "info " + shortFile,
        "compute " + (folder / "missing.znt").string(),
        "info",
        "compute " + file + " --bogus",
        "frobnicate " + file,
        "info " + file + " " + file,
        "--data-dir",
        "",
        "series " + file,
        "series " + file + " --season fall",
        "series --season winter",
    };
    for (const std::string& arguments : cases) {
        CliRun run = runCli(arguments);
        EXPECT_NE(run.status, 0) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
    CliRun shortRun = runCli("info " + shortFile);
    EXPECT_NE(shortRun.err.find("not a Zenthara project"), std::string::npos) << shortRun.err;
    EXPECT_EQ(std::count(shortRun.err.begin(), shortRun.err.end(), '\n'), 1);
}

// Skin areas of 3e38 m2 are finite, but the sums over them are not: info shows "no result"
// where compute refuses to print, and both fail naming the field.
TEST_F(CliTest, InfoShowsNoResultForAValueThatIsNoNumberAndFailsAsComputeDoes) {
    std::ifstream in(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT", std::ios::binary);
    // The file is read straight over the global, replacing what SetUp put there; house.znt was
    // saved before and stays as the sound project for the end of the test.
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(&project), sizeof project));
    // The largest float is about 3.4e38, so one area of 3e38 still fits while two of them, 6e38,
    // overflow to infinity.
    for (SkinOrientation& orientation : project.skinOrientations)
        for (SurfaceCategory& category : orientation.categories)
            category.area = 3e38f;
    const std::string huge = (folder / "huge.znt").string();
    ASSERT_TRUE(saveProject(huge));
    for (const char* command : {"info", "compute"}) {
        CliRun run = runCli(std::string(command) + " " + huge);
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_NE(run.err.find("no result for settlementArea"), std::string::npos) << run.err;
        // This finds the letters anywhere in the output, so a label containing "inf" would fail it
        // as well.
        EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
    }
    CliRun info = runCli("info " + huge);
    EXPECT_NE(info.out.find("settlement no result"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("volume: 600.00 m3"), std::string::npos) << "numbers stay numbers";
    // The counterpart: an ordinary project must not show the words, or finding them above would
    // prove little.
    CliRun sound = runCli("info " + file);
    EXPECT_EQ(sound.out.find("no result"), std::string::npos) << sound.out;
}

#ifdef ZENTHARA_CLI_REPORT
TEST_F(CliTest, ReportWritesTheHtmlAndItsPicturesWithoutADisplay) {
    const std::string out = (folder / "r.html").string();
    CliRun run = runCli("report " + std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT " + out +
                        " --language spa");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream html(out, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(html), {});
    // The byte ED is an accented i in Latin-1. In UTF-8 that letter takes two bytes, so this also
    // pins the encoding of the report.
    EXPECT_NE(text.find("\n\xedndice: DEFAULT\n"), std::string::npos);
    // The closing tag and its line break are eight characters; finding them at the very end shows
    // the report was written to its end.
    EXPECT_EQ(text.substr(text.size() - 8), "</html>\n");
    // The pictures go to a folder named after the whole output name, extension included, with
    // ".graphs" added.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "r.html.graphs" / "winter.jpg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "r.html.graphs" / "location.jpg"));
}
#else
// A build without the pictures layer has no report command: it says so in one line and
// writes nothing, rather than an empty or partial report.
TEST_F(CliTest, ReportOfABuildWithoutPicturesIsRefusedWithAMessage) {
    const std::filesystem::path out = folder / "r.html";
    CliRun run =
        runCli("report " + std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT " + out.string());
    EXPECT_EQ(run.status, 2);
    // The whole stream is compared, so a second line or a usage text after the message would fail.
    EXPECT_EQ(run.err,
              "zenthara-cli: this zenthara-cli was built without the pictures the report needs\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(folder / "r.html.graphs"));
}
#endif

// This test stands outside the #ifdef, so both kinds of build run it. It asks for a failure, a
// single line and no output, which a build that refuses every report also meets, and it does not
// look at the wording.
TEST_F(CliTest, ReportThatCannotBeWrittenFailsWithOneLineAndNoReport) {
    // A file stands where the picture folder would go.
    std::ofstream(folder / "blocked.html.graphs") << "x";
    // The default project loads without a warning, so the error is all there is to read.
    const std::string project = std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT";
    // Each case names the path that must not exist afterwards: the report itself, the folder that
    // would have to be created for it, or the picture folder. Here project is a path and hides the
    // global record of that name.
    const struct {
        std::string arguments;
        std::filesystem::path absent;
    } cases[] = {
        {"report " + (folder / "missing.znt").string() + " " + (folder / "a.html").string(),
         folder / "a.html"},
        {"report " + project + " " + (folder / "blocked.html").string(), folder / "blocked.html"},
        {"report " + project + " " + (folder / "none" / "b.html").string(), folder / "none"},
        {"report " + project + " " + (folder / "c.html").string() + " --language fr",
         folder / "c.html"},
        {"report " + project, folder / "DEFAULT.graphs"},
        // The report never replaces the project it is made from.
        {"report " + (folder / "own.znt").string() + " " + (folder / "own.znt").string(),
         folder / "own.znt.graphs"},
    };
    // The table above holds paths alone, so the copy can follow it, but it has to be there before
    // the loop: without it the last case would fail for a missing project.
    std::filesystem::copy_file(project, folder / "own.znt");
    for (const auto& c : cases) {
        CliRun run = runCli(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(c.absent)) << c.arguments;
    }
    // DEFAULT is exactly one record long, so a report written over its copy would show in the
    // size.
    EXPECT_EQ(std::filesystem::file_size(folder / "own.znt"), projectRecordSize);
}

// The first list is required of both kinds of build, "report" and "OUT.pdf" included; the export
// words are asked for where the pictures are built in.
TEST_F(CliTest, HelpDocumentsEveryCommand) {
    CliRun help = runCli("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"info", "compute", "--json", "series", "--season", "report",
                             "--language", "--data-dir", "import-epw", "--project", "OUT.pdf"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
#ifdef ZENTHARA_CLI_REPORT
    // The export command is there with the pictures.
    for (const char* word : {"export", "season-graph", "detailed-data", "horizon"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
#endif
}

}  // namespace
