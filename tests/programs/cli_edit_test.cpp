// SPDX-License-Identifier: GPL-3.0-or-later
// Edits by field name and sweeps, through the program as a user runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/input_ranges.h"
#include "project/project_record.h"
#include "project/record_edit.h"
#include "tests/programs/cli_run.h"

namespace {

// Drives the command line program through runCli and judges it by exit status, standard output,
// standard error and the files it writes. Many results are checked against each other instead of
// against stored numbers: a written file against compute --set, a sweep row against a single
// compute, one job against several, shards against the whole sweep. Projects with special contents
// are made by patching the default record and saving it in the fixture's folder, which lives for
// one test. The last test runs no program and checks the input ranges against the names that can
// be edited.
const std::string defaultProject = std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT";

// getline takes the newline off, so a text that ends in one gives no extra empty line at the end,
// and an empty text gives no lines at all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// Splits at each comma and knows no quotes. Empty cells are kept, also the last one: "0,1," gives
// "0", "1" and "", so a row with an empty noResult mark still has its full count of cells.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        result.push_back(line.substr(start, comma - start));
    // What follows the last comma is a cell too; a line without a comma comes back as one cell.
    result.push_back(line.substr(start));
    return result;
}

// Binary mode keeps record bytes as they are. A file that cannot be opened reads as an empty
// string, so callers check the size or the contents afterwards.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a folder of its own for the projects and tables it writes.
class CliEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; within one process the tests follow one another.
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-cli-edit-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    // GoogleTest calls this after a failed ASSERT too, so a test that stops early leaves no files
    // behind.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(CliEditTest, BadEditsAreRefusedWithOneLineAndAFailingExit) {
    // Each message is a part of the expected error text, not the whole line. The ranges belong to
    // the default project: pvArea ends at 60 because that is a tenth of its building volume, so
    // another default volume changes that row. Where a field needs buildingUse=3, the row sets it
    // first, so that the range is what refuses the edit.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--set shapeCompactness=1.5", "shapeCompactness 1.5 is outside its range 0.1..1"},
        {"--set buildingVolume=10", "buildingVolume 10 is outside its range, at least 25"},
        {"--set pvArea=61",
         "pvArea 61 is outside its range 0..60 (a tenth of the building volume)"},
        {"--set opaquePct=150", "opaquePct 150 is outside its range 0..100"},
        {"--set opaqueArea=1e6", "is outside its range 0.."},
        {"--set shapeCompactness=0.5x", "\"0.5x\" is no number"},
        {"--set shapeCompactness=", "\"\" is no number"},
        {"--set shapeCompactness=nan", "\"nan\" is no number"},
        {"--set shapeCompactness", "write NAME=VALUE"},
        {"--set compactness=0.5", "no field is named compactness"},
        {"--set skinArea=300", "skinArea is a result of the calculation"},
        {"--set heatingNeed[4]=1", "the index 4 is outside 0..3"},
        {"--set shapeCompactness[0]=0.5", "shapeCompactness takes no index"},
        {"--set shapeOrientation=20", "steps of 15 degrees"},
        {"--set buildingUse=1.5", "buildingUse takes whole numbers (0..3)"},
        {"--set latitude=40", "chosen with the location on the map"},
        {"--set climateEdited.seasons[3].dayA.T=45", "outside its range -20..40"},
        {"--set climateEdited.seasons[3].dayD.T=5", "names no number of climateEdited"},
        {"--set surroundingsHeight[3]=5", "surroundingsHeight[3]: write an element"},
        {"--set usageFactor=1", "set buildingUse=3 first"},
        // A value no float holds, and figures no building has.
        {"--set pvSellPrice=1e39", "pvSellPrice 1e+39 is outside its range 0..10"},
        {"--set thermalEnergyCost=-1", "thermalEnergyCost -1 is outside its range 0..10"},
        {"--set buildingUse=3 --set lightingEfficacy=-5",
         "lightingEfficacy -5 is outside its range 1..683"},
        {"--set buildingUse=3 --set lightingEfficacy=1e-30", "outside its range 1..683"},
        {"--set buildingUse=3 --set lightingSueDay=1e39", "outside its range 0..1"},
        {"--set", "--set needs NAME=VALUE"},
    };
    for (const auto& c : cases) {
        CliRun run = runCli("compute " + defaultProject + " " + c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        // Standard output has to stay empty, so that a script reading it never takes a refused
        // edit for a result.
        EXPECT_TRUE(run.out.empty()) << c.arguments << ": " << run.out;
        // One newline in the error text means one complete line: neither a second message nor a
        // usage text may follow it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.arguments << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
    // The set command takes its edits as bare NAME=VALUE words, without --set, and its refusal is
    // tested separately because it could leave a file behind.
    const std::string out = (folder / "out.znt").string();
    CliRun set = runCli("set " + defaultProject + " shapePorosity=0.7 --out " + out);
    EXPECT_NE(set.status, 0);
    EXPECT_NE(set.err.find("shapePorosity 0.7 is outside its range 0..0.5"), std::string::npos)
        << set.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << "a refused edit writes nothing";
}

// The file set writes computes to what compute --set prints, and holds the edit and
// its side effects: the shape's yes drops the detailed skin, and the skin follows
// the new shape.
TEST_F(CliEditTest, SetWritesTheProjectComputeSetComputes) {
    std::string bytes = readBytes(defaultProject);
    // Stops here if the default project is not exactly one record long, since the offsets below
    // count on that layout.
    ASSERT_EQ(bytes.size(), projectRecordSize);
    // The flag is set by hand so that the 0 expected after the edit shows a change made by the
    // program.
    const std::int32_t detailed = 1;
    std::memcpy(bytes.data() + offsetof(ProjectRecord, detailedSkinDefined), &detailed, 4);
    const std::string source = (folder / "detailed.znt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(source, std::ios::binary) << bytes;

    const std::string edits = "shapeCompactness=0.45 shapeOrientation=30 occupants=6";
    const std::string out = (folder / "edited.znt").string();
    CliRun set = runCli("set " + source + " " + edits + " --out " + out);
    ASSERT_EQ(set.status, 0) << set.err;
    ProjectRecord before, after;
    // Taken from the patched bytes, so this is the record as the program reads it, with the
    // detailed skin flag at 1.
    std::memcpy(&before, bytes.data(), sizeof before);
    const std::string written = readBytes(out);
    ASSERT_EQ(written.size(), projectRecordSize);
    std::memcpy(&after, written.data(), sizeof after);
    // Compared exactly and against float literals: 0.45 has no exact binary form, so the double
    // 0.45 would differ from the stored float.
    EXPECT_EQ(after.shapeCompactness, 0.45f);
    EXPECT_EQ(after.shapeOrientation, 30.0f);
    EXPECT_EQ(after.occupants, 6.0f);
    EXPECT_EQ(after.detailedSkinDefined, 0) << "the shape's yes drops the detailed skin";
    EXPECT_NE(after.skinArea, before.skinArea) << "the skin follows the new shape";
    // Named as a save from the window names it: the file's name with its extension.
    EXPECT_STREQ(after.projectName, "edited.znt");

    // The same three edits as above, now applied in memory to the source project, each behind a
    // --set of its own.
    CliRun edited = runCli("compute " + source +
                           " --set shapeCompactness=0.45 --set shapeOrientation=30 --set "
                           "occupants=6 --json");
    CliRun reloaded = runCli("compute " + out + " --json");
    ASSERT_EQ(edited.status, 0) << edited.err;
    ASSERT_EQ(reloaded.status, 0) << reloaded.err;
    // The whole JSON text is compared although the two runs read files with different names, so
    // output that depended on the file's name would fail here.
    EXPECT_EQ(edited.out, reloaded.out);
    // Without this run the comparison above would also hold if both commands ignored the edits.
    CliRun plain = runCli("compute " + source + " --json");
    EXPECT_NE(plain.out, edited.out) << "the edits change the results";

    // A day value of the climate data window, by the name the load check gives it.
    CliRun climate = runCli("set " + source + " climateEdited.seasons[3].dayA.T=4.5 --out " + out);
    ASSERT_EQ(climate.status, 0) << climate.err;
    // The string returned by readBytes lives until the end of the statement, long enough for the
    // copy.
    std::memcpy(&after, readBytes(out).data(), sizeof after);
    EXPECT_EQ(after.climateEdited.seasons[3].dayA[valueT], 4.5f);
}

// A row of a sweep is what compute --set gives for the same values.
TEST_F(CliEditTest, SweepRowsAreWhatComputeSetGives) {
    CliRun sweep = runCli("sweep " + defaultProject +
                          " --vary shapeCompactness=0.3:0.9:3 --vary skinKDay=0.4:1.6:2"
                          " --set buildingVolume=900 --columns totalConsumption,heating,skinKDay"
                          " --jobs 2");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const std::vector<std::string> rows = lines(sweep.out);
    // One header and 3 x 2 variants. The count is asserted because the rows are indexed below.
    ASSERT_EQ(rows.size(), 1u + 6u);
    EXPECT_EQ(rows[0],
              "variant,shapeCompactness,skinKDay,totalConsumption,heating,skinKDay,noResult");
    // The last --vary changes fastest: with two steps of skinKDay, variant 3 is compactness step 1
    // and skinKDay step 1, counted from 0, which gives 0.6 and 1.6.
    const struct {
        int variant;
        const char* compactness;
        const char* kDay;
    } picked[] = {{0, "0.3", "0.4"}, {3, "0.6", "1.6"}, {5, "0.9", "1.6"}};
    for (const auto& p : picked) {
        const std::vector<std::string> row = cells(rows[1 + p.variant]);
        // The seven cells are the variant, two varied fields, three columns asked for and
        // noResult. skinKDay appears twice because it is both varied and asked for.
        ASSERT_EQ(row.size(), 7u) << rows[1 + p.variant];
        EXPECT_EQ(row[0], std::to_string(p.variant));
        EXPECT_EQ(row[1], p.compactness);
        EXPECT_EQ(row[2], p.kDay);
        EXPECT_EQ(row[6], "") << "a complete row has no mark";
        CliRun compute =
            runCli("compute " + defaultProject +
                   " --set buildingVolume=900 --set shapeCompactness=" + p.compactness +
                   " --set skinKDay=" + p.kDay + " --json");
        ASSERT_EQ(compute.status, 0) << compute.err;
        const nlohmann::json results = nlohmann::json::parse(compute.out);
        // Both sides are read back as float, so they must agree to the last bit of a float while
        // their decimal texts may differ.
        EXPECT_EQ(std::stof(row[3]), results["totalConsumption"].get<float>())
            << rows[1 + p.variant];
        // The column called heating is the first entry of consumptionByUse in the JSON.
        EXPECT_EQ(std::stof(row[4]), results["consumptionByUse"][0].get<float>());
        EXPECT_EQ(std::stof(row[5]), results["skinKDay"].get<float>());
    }
}

// The project's values beyond the record image are edited, swept and shown by name as
// its fields are.
TEST_F(CliEditTest, ExtraValuesAreEditedSweptAndShownByName) {
    // Both values are set explicitly, so the test also notices an edit that is accepted but leaves
    // the default in place.
    for (const char* origin : {"0", "1"}) {
        CliRun compute =
            runCli("compute " + defaultProject + " --set climateOrigin=" + origin + " --json");
        ASSERT_EQ(compute.status, 0) << compute.err;
        EXPECT_EQ(nlohmann::json::parse(compute.out)["inputs"]["climateOrigin"], std::stoi(origin));
    }
    CliRun sweep = runCli("sweep " + defaultProject +
                          " --vary climateOrigin=0:1:2 --columns climateOrigin --jobs 2");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    // The whole output is fixed here: the name stands twice, as varied field and as column, and
    // the comma at the end of each row is the empty noResult cell.
    EXPECT_EQ(sweep.out, "variant,climateOrigin,climateOrigin,noResult\n0,0,0,\n1,1,1,\n");
    // The origin decides the climate's sea correction, which a weather file does without.
    CliRun heating =
        runCli("sweep " + defaultProject + " --vary climateOrigin=0:1:2 --columns heating");
    ASSERT_EQ(heating.status, 0) << heating.err;
    const std::vector<std::string> rows = lines(heating.out);
    ASSERT_EQ(rows.size(), 3u) << heating.out;
    // Cell 2 is heating, after the variant and climateOrigin. A difference shows that the value
    // reaches the calculation and is not merely echoed.
    EXPECT_NE(cells(rows[1])[2], cells(rows[2])[2]) << heating.out;

    // Written by set, the value travels in the file; info names it.
    const std::string out = (folder / "imported.znt").string();
    CliRun set = runCli("set " + defaultProject + " climateOrigin=1 --out " + out);
    ASSERT_EQ(set.status, 0) << set.err;
    // The file is longer than the bare record, as the value has no place inside the record image.
    EXPECT_GT(readBytes(out).size(), sizeof(ProjectRecord));
    CliRun info = runCli("info " + out);
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(info.err.empty()) << info.err;
    EXPECT_NE(info.out.find("\nextra value: climateOrigin 1 (default 0)\n"), std::string::npos)
        << info.out;
    // A project without such a value gets no line for it, so the line above comes from the edit.
    CliRun plain = runCli("info " + defaultProject);
    EXPECT_EQ(plain.out.find("extra value"), std::string::npos) << plain.out;
    CliRun reloaded = runCli("compute " + out + " --json");
    ASSERT_EQ(reloaded.status, 0) << reloaded.err;
    EXPECT_EQ(nlohmann::json::parse(reloaded.out)["inputs"]["climateOrigin"], 1);

    // Three steps from 0 to 1 are 0, 0.5 and 1, and the middle one is no whole number.
    CliRun halfway = runCli("sweep " + defaultProject + " --vary climateOrigin=0:1:3");
    EXPECT_NE(halfway.status, 0);
    EXPECT_NE(halfway.err.find("climateOrigin takes whole numbers (0..1)"), std::string::npos)
        << halfway.err;
}

// The electricity columns of series are the half hours the year's figures of the JSON add
// up: each season's mean power (W/m3) over its days, times the volume.
TEST_F(CliEditTest, SeriesElectricityAddsUpToTheYearsSolarFigures) {
    // Panels as their dialog leaves them: an area and the seasons' efficiencies.
    static ProjectRecord record;
    const std::string bytes = readBytes(defaultProject);
    ASSERT_EQ(bytes.size(), sizeof record);
    std::memcpy(&record, bytes.data(), sizeof record);
    // Within the limit of a tenth of the volume, which is 60 for the default project.
    record.pvArea = 20.0f;
    for (float& efficiency : record.pvSeasonEfficiency)
        efficiency = 0.15f;
    const std::string out = (folder / "panels.znt").string();
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(&record), sizeof record);
    const char* const seasons[] = {"spring", "summer", "autumn", "winter"};
    double sums[3] = {};  // kWh a year: output, use, self-consumed
    // Each season is read from its own series run and weighted by its own number of days, as the
    // seasons need not be equally long.
    for (int s = 0; s < 4; ++s) {
        CliRun series = runCli(std::string("series ") + out + " --season " + seasons[s]);
        ASSERT_EQ(series.status, 0) << series.err;
        // This stream hides the helper function of the same name inside the loop, as the vector
        // cells does further down.
        std::istringstream lines(series.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_NE(line.find(",pvOutput,electricityUse,pvSelfConsumed"), std::string::npos) << line;
        double means[3] = {};
        while (std::getline(lines, line)) {
            std::vector<double> cells;
            std::istringstream row(line);
            // stod throws on text that is no number, so an empty or marked cell in a series row
            // fails the test.
            for (std::string cell; std::getline(row, cell, ',');)
                cells.push_back(std::stod(cell));
            ASSERT_EQ(cells.size(), 16u) << line;
            const double output = cells[13], use = cells[14], self = cells[15];
            // The minimum is taken in each half hour. Taking it from the yearly sums would be too
            // high, because output at noon does not cover use at night.
            EXPECT_DOUBLE_EQ(self, std::min(output, use)) << line;
            // Dividing each row by 672 gives a mean only if the series has 672 rows, 14 days of 48
            // half hours. Another number of rows scales the sums and shows in the comparison with
            // the year's figures.
            for (int k = 0; k < 3; ++k)
                means[k] += cells[13 + k] / 672;
        }
        const double days = record.climateEdited.seasons[s].durationDays;
        // W/m3 times hours times m3 is Wh, and 0.001 makes it kWh. A mean of 0.5 W/m3 over 90 days
        // in 600 m3 gives 0.5 x 90 x 24 x 600 x 0.001 = 648 kWh.
        for (int k = 0; k < 3; ++k)
            sums[k] += means[k] * days * 24 * record.buildingVolume * 0.001;
    }
    CliRun compute = runCli("compute " + out + " --json");
    ASSERT_EQ(compute.status, 0) << compute.err;
    const nlohmann::json solar = nlohmann::json::parse(compute.out)["solar"];
    const char* const names[] = {"pvProduction", "pvElectricityUse", "pvSelfConsumed"};
    for (int k = 0; k < 3; ++k) {
        const double year = solar[names[k]].get<double>();
        // Rules out that both sides agree merely because they are zero.
        EXPECT_GT(year, 0.0) << names[k];
        // The tolerance is a thousandth of the figure itself, which leaves room for the rounding
        // of the printed series values.
        EXPECT_NEAR(sums[k], year, 1e-3 * year) << names[k];
    }
    // Output that is not used on the spot is exported, and use that the panels do not cover is
    // bought, so both follow from the three sums.
    EXPECT_NEAR(solar["pvExported"].get<double>(), sums[0] - sums[2], 1e-3 * sums[0]);
    EXPECT_NEAR(solar["pvBought"].get<double>(), sums[1] - sums[2], 1e-3 * sums[1]);
    EXPECT_TRUE(solar["thermalPayback"].is_null()) << "no collectors";
}

// The rows and their bytes do not depend on the number of worker processes.
TEST_F(CliEditTest, SweepRowsAreTheSameOnOneJobAndOnMany) {
    const std::string sweep = "sweep " + defaultProject +
                              " --vary shapeOrientation=0:180:5 --vary interiorWeight=50:400:4"
                              " --vary occupants=2:8:3";
    CliRun one = runCli(sweep + " --jobs 1");
    ASSERT_EQ(one.status, 0) << one.err;
    // The header and 60 variants, enough to be shared out among 16 jobs.
    EXPECT_EQ(lines(one.out).size(), 1u + 5u * 4u * 3u);
    // The empty string leaves --jobs out and so tests the default number of workers.
    for (const char* jobs : {" --jobs 3", " --jobs 16", ""}) {
        CliRun many = runCli(sweep + jobs);
        ASSERT_EQ(many.status, 0) << jobs << many.err;
        EXPECT_EQ(many.out, one.out) << jobs;
    }
}

// Three shards through GNU parallel are the whole sweep, each with the header.
TEST_F(CliEditTest, ShardsThroughGnuParallelAreTheWholeSweep) {
    // The leading space lets the text follow the program's path in the shell command; runCli gets
    // it without the space.
    const std::string arguments =
        " sweep " + defaultProject + " --vary shapePorosity=0:0.5:5 --vary skinKDay=0.3:2.1:4";
    CliRun whole = runCli(arguments.substr(1));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string parts = (folder / "part").string();
    // The single quotes hand the redirection to the shell of each job, so each shard writes its
    // own file; outside them it would catch the output of parallel itself. {} becomes 1, 2 or 3 in
    // both the shard and the file name. With --halt now,fail=1 the first failing shard ends the
    // run with a failing status.
    const std::string command = "parallel --halt now,fail=1 -j 3 '" + std::string(ZENTHARA_CLI) +
                                arguments + " --jobs 2 --shard {}/3 > " + parts +
                                "{}.csv' ::: 1 2 3";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::vector<std::string> expected = lines(whole.out);
    std::vector<std::string> merged;
    for (int shard = 1; shard <= 3; ++shard) {
        const std::vector<std::string> part =
            lines(readBytes(parts + std::to_string(shard) + ".csv"));
        ASSERT_FALSE(part.empty());
        EXPECT_EQ(part[0], expected[0]) << "shard " << shard << " has the header";
        for (std::size_t i = 1; i < part.size(); ++i) {
            // Shards deal the variants out in turn and keep their numbers from the whole sweep: of
            // the 20 variants here, shard 2 of 3 has 1, 4, 7 and so on up to 19.
            EXPECT_EQ(std::stoi(cells(part[i])[0]) % 3, shard - 1) << part[i];
            merged.push_back(part[i]);
        }
    }
    // Sorted by number, since as text variant 10 would come before variant 2.
    std::sort(merged.begin(), merged.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(cells(a)[0]) < std::stoi(cells(b)[0]);
    });
    // Equality with the whole list also catches a variant that is missing or computed by two
    // shards.
    EXPECT_EQ(merged, std::vector<std::string>(expected.begin() + 1, expected.end()));
}

// A variant whose results are no number keeps its row, with empty cells and their
// names in the mark, and the run goes on.
TEST_F(CliEditTest, SweepMarksRowsWithoutANumberAndGoesOn) {
    // A surface's U-value of 3e38 overflows the skin's means.
    std::string bytes = readBytes(defaultProject);
    // Still a finite float, as the largest is about 3.4e38, so the input itself is a number and
    // only sums or products made from it overflow.
    const float huge = 3e38f;
    // The offset points to the kDay of category 2 in the first orientation. It is patched into the
    // bytes because the skin surfaces cannot be set by name.
    std::memcpy(bytes.data() + offsetof(ProjectRecord, skinOrientations) +
                    offsetof(SkinOrientation, categories[2].kDay),
                &huge, 4);
    const std::string broken = (folder / "broken.znt").string();
    std::ofstream(broken, std::ios::binary) << bytes;
    CliRun run = runCli("sweep " + broken + " --vary occupants=1:4:4 --columns heating,cooking");
    // Rows without a number do not make the sweep fail; they are reported in the table and on
    // standard error.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> row = cells(rows[i]);
        // The cells are variant, occupants, heating, cooking and noResult.
        ASSERT_EQ(row.size(), 5u) << rows[i];
        EXPECT_EQ(row[2], "") << rows[i];
        EXPECT_NE(row[3], "") << "the cooking load stays a number: " << rows[i];
        EXPECT_EQ(row[4], "heating") << rows[i];
    }
    EXPECT_NE(run.err.find("4 variants gave no number"), std::string::npos) << run.err;
}

// A range that follows another varied field is checked in each variant, on one job
// and on many alike.
TEST_F(CliEditTest, SweepStopsAtAVariantWhoseEditIsRefused) {
    // In variant 0 the volume is 100, so pvArea may reach 10 and 20 is refused. The project's own
    // volume of 600 would allow 20, so a single check before the sweep starts would miss it.
    for (const char* jobs : {"1", "3"}) {
        CliRun run =
            runCli("sweep " + defaultProject +
                   " --vary buildingVolume=100:1000:2 --vary pvArea=20:60:2 --jobs " + jobs);
        EXPECT_NE(run.status, 0) << jobs;
        EXPECT_NE(run.err.find("variant 0: pvArea 20 is outside its range 0..10"),
                  std::string::npos)
            << jobs << ": " << run.err;
    }
    // These are refused before the first row: not even the header may be printed.
    const char* refused[][2] = {
        {"--vary shapeCompactness=0.05:1:3", "shapeCompactness 0.05 is outside its range"},
        {"--vary shapeCompactness=0.2:1:0", "STEPS is a whole number"},
        {"--vary shapeCompactness=0.2:1", "FROM:TO:STEPS"},
        {"--vary occupants=1:2:2 --vary occupants=3:4:2", "occupants is varied twice"},
        {"--vary occupants=1:2:2 --shard 4/3", "--shard needs K/N"},
        {"--vary occupants=1:2:2 --jobs 0", "--jobs needs"},
        {"--vary occupants=1:2:2 --columns heating,warmth", "no field is named warmth"},
        {"--set occupants=2", "sweep needs at least one --vary"},
    };
    for (const auto& c : refused) {
        CliRun run = runCli("sweep " + defaultProject + " " + c[0]);
        EXPECT_NE(run.status, 0) << c[0];
        EXPECT_TRUE(run.out.empty()) << c[0];
        EXPECT_NE(run.err.find(c[1]), std::string::npos) << c[0] << ": " << run.err;
    }
}

// A value that a window shows in a box (its entry of the input ranges has a format) can
// be set by name, so that a new box cannot be left out of the edits by name unnoticed.
// The detailed skin surfaces are the one window whose boxes are not: an edit there
// writes a surface of the skin table and the totals that follow from it.
TEST(EditsByName, EveryBoxOfAWindowCanBeSetByName) {
    for (const InputRange& range : inputRanges()) {
        // An entry without a format is not shown in a box and needs no name for editing.
        if (!range.format) continue;
        // The first element stands for its whole range, since the elements of one entry share a
        // name pattern.
        const std::vector<RecordElement> elements = inputRangeElements(range);
        ASSERT_FALSE(elements.empty()) << range.name;
        FieldElement element;
        std::string error;
        ASSERT_TRUE(parseFieldElement(elements.front().name(), element, error)) << error;
        // rfind with position 0 tests for a prefix. The skip comes after the parsing, so the names
        // of the skin surfaces must still be understood.
        if (range.name.rfind("skinOrientations[]", 0) == 0) continue;
        EXPECT_TRUE(isEditable(element, error)) << error;
    }
}

}  // namespace
