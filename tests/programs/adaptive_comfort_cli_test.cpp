// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "support/typical_project.h"
#include "tests/programs/cli_run.h"

// The adaptive comfort that compute --json prints, recomputed here from nothing but what
// the program prints itself: the exterior and sensation temperature columns of the
// series command and the seasons' durations of the JSON's climate.
namespace {

// The tests run the command line program and check its comfort figures against a second
// calculation. readSeries takes two temperature columns from one season's CSV, recompute turns
// them into nine percentages and two running means per day, and the tests compare these with the
// JSON, by season and by year. Another test holds the sweep command against compute for the same
// edits. The nine shares are matched by position alone, so shareNames, the conditions in recompute
// and the split after the fifth must change together.
constexpr const char* seasonNames[] = {"spring", "summer", "autumn", "winter"};
constexpr int days = 14;
// A day has 48 samples, one each half hour, so a season's series has 14 x 48 = 672 rows.
constexpr int perDay = 48;

struct Recomputed {
    // I, II, III, above II, below II, 90 %, 80 %, above 80 %, below 80 %, percent
    std::array<double, 9> shares{};
    // One value per day: the first is the weighted mean of the 14 days before, the second the
    // plain mean of the 7 days before.
    std::array<double, days> trm{}, tpma{};
};

// In the order of Recomputed::shares. The first five are looked up under en16798 in the JSON, the
// last four under ashrae55.
constexpr const char* shareNames[] = {"categoryI",    "categoryII", "categoryIII",
                                      "aboveII",      "belowII",    "acceptable90",
                                      "acceptable80", "above80",    "below80"};

// Columns 3 (exterior) and 6 (sensation) of the series CSV.
void readSeries(const std::string& csv, std::vector<double>& exterior,
                std::vector<double>& operative) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<double> cells;
        std::istringstream row(line);
        std::string cell;
        // stod throws on a cell that is no number, and at() below throws on a short row, so a
        // changed CSV format fails the test and does not yield wrong temperatures.
        while (std::getline(row, cell, ','))
            cells.push_back(std::stod(cell));
        exterior.push_back(cells.at(3));
        operative.push_back(cells.at(6));
    }
}

// Expects 672 values in both vectors and indexes them unchecked; the caller asserts the length
// first.
Recomputed recompute(const std::vector<double>& exterior, const std::vector<double>& operative) {
    Recomputed r;
    std::array<double, days> ted{};
    for (int i = 0; i < days * perDay; ++i)
        ted[i / perDay] += exterior[i] / perDay;
    for (int d = 0; d < days; ++d) {
        // Weights 0.2 x 0.8^(k-1) of the days k = 1..14 before, which add up to 1 - 0.8^14.
        double weighted = 0, weights = 0, week = 0;
        // The season is treated as a cycle of 14 days, so the first day looks back to the last:
        // for d = 0 and k = 1 the index is (0 - 1 + 14) % 14 = 13. Adding days keeps the left side
        // from going negative, and k = 14 comes round to the day itself.
        for (int k = 1; k <= days; ++k) {
            const double w = 0.2 * std::pow(0.8, k - 1);
            weighted += w * ted[(d - k + days) % days];
            weights += w;
            if (k <= 7) week += ted[(d - k + days) % days];
        }
        // The weights add up to about 0.956, so without the division a steady 20 degrees would
        // come out as 19.1.
        r.trm[d] = weighted / weights;
        r.tpma[d] = week / 7;
    }
    for (int i = 0; i < days * perDay; ++i) {
        const int d = i / perDay;
        const double t = operative[i];
        // The running mean is held between 10 and 30 before the line is applied. A mean of 25
        // gives 0.33 x 25 + 18.8 = 27.05, so category II reaches from 23.05 to 30.05; anything
        // colder than 10 gives 22.1.
        const double en = 0.33 * std::min(30.0, std::max(10.0, r.trm[d])) + 18.8;
        // A mean of 20 gives 0.31 x 20 + 17.8 = 24, so the 80 % band reaches from 20.5 to 27.5.
        const double as = 0.31 * std::min(33.5, std::max(10.0, r.tpma[d])) + 17.8;
        const bool counts[9] = {en - 3 <= t && t <= en + 2,
                                en - 4 <= t && t <= en + 3,
                                en - 5 <= t && t <= en + 4,
                                t > en + 3,
                                t < en - 4,
                                as - 2.5 <= t && t <= as + 2.5,
                                as - 3.5 <= t && t <= as + 3.5,
                                t > as + 3.5,
                                t < as - 3.5};
        for (int k = 0; k < 9; ++k)
            r.shares[k] += counts[k] * 100.0 / (days * perDay);
    }
    return r;
}

class AdaptiveComfortCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-comfort-cli-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // Needed in this process too, because saved() runs a calculation here before the program
        // is started.
        buildFourierTables();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Fills the global project, calculates it and writes it to the scratch folder. A failed save
    // is reported but the path is still returned. The builder is a plain function pointer, so a
    // lambda passed here cannot capture anything.
    std::string saved(const char* name, void (*build)()) {
        build();
        // The harmonic count is in force until the function returns, so it covers the calculation
        // below.
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();  // generates the skin from the shape, as the window would have
        const std::string file = (folder / (std::string(name) + ".znt")).string();
        EXPECT_TRUE(saveProject(file)) << file;
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(AdaptiveComfortCliTest, JsonSharesAreTheDefinitionsOfThePrintedSeries) {
    // Each saved() call fills the same global project again, so the projects are told apart by
    // their files, which are written before the first run of the program.
    const std::string projects[] = {
        std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT",
        saved("typical", buildTypicalProject),
        saved("office", buildNorthernOffice),
        saved("solar", buildCustomUseWithSolarSystems),
        // A long summer, so that weighting by days differs from a plain mean.
        saved("long_summer",
              [] {
                  buildTypicalProject();
                  // The durations add up to 365, and summer alone has 220 / 365, about 60 % of the
                  // weight, where a plain mean would give it 25 %.
                  const float durations[] = {40, 220, 45, 60};
                  for (int s = 0; s < 4; ++s)
                      project.climateEdited.seasons[s].durationDays = durations[s];
              }),
    };
    int between = 0;  // shares strictly between 0 and 100, so the test weighs something
    for (const std::string& file : projects) {
        const CliRun json = runCli("compute " + file + " --json");
        ASSERT_EQ(json.status, 0) << file << ": " << json.err;
        const nlohmann::json results = nlohmann::json::parse(json.out);
        ASSERT_TRUE(results.contains("adaptiveComfort")) << file;
        const nlohmann::json& comfort = results["adaptiveComfort"];

        std::array<double, 9> year{};
        double totalDays = 0;
        for (int s = 0; s < 4; ++s) {
            const CliRun series = runCli("series " + file + " --season " + seasonNames[s]);
            ASSERT_EQ(series.status, 0) << series.err;
            std::vector<double> exterior, operative;
            readSeries(series.out, exterior, operative);
            // Has to stop the test on a wrong length, since recompute would read past the end of a
            // shorter series.
            ASSERT_EQ(exterior.size(), std::size_t{days * perDay});
            const Recomputed r = recompute(exterior, operative);
            const double duration = results["climate"]["seasons"][s]["durationDays"].get<double>();
            totalDays += duration;
            for (int k = 0; k < 9; ++k) {
                const nlohmann::json& model = comfort[k < 5 ? "en16798" : "ashrae55"];
                const double printed = model[shareNames[k]][s].get<double>();
                // One sample is 100 / 672, about 0.15 points, so the tolerance allows for three
                // samples that rounding in the printed series moves across a limit.
                EXPECT_NEAR(printed, r.shares[k], 0.5)
                    << file << " " << seasonNames[s] << " " << shareNames[k] << ": printed "
                    << printed << ", recomputed " << r.shares[k];
                // Sums percent times days; the division by totalDays after the loop makes it the
                // year's share.
                year[k] += r.shares[k] * duration;
                between += r.shares[k] > 0.5 && r.shares[k] < 99.5;
            }
            for (int d = 0; d < days; ++d) {
                EXPECT_NEAR(comfort["en16798"]["trm"][s][d].get<double>(), r.trm[d], 1e-3)
                    << file << " " << seasonNames[s] << " trm day " << d;
                EXPECT_NEAR(comfort["ashrae55"]["tpma"][s][d].get<double>(), r.tpma[d], 1e-3)
                    << file << " " << seasonNames[s] << " tpma day " << d;
            }
        }
        for (int k = 0; k < 9; ++k) {
            const double printed = comfort["year"][shareNames[k]].get<double>();
            EXPECT_NEAR(printed, year[k] / totalDays, 0.5)
                << file << " year " << shareNames[k] << ": printed " << printed;
        }
        // year[3] is the share above category II times days. A share of 10 % in a summer of 220
        // days alone gives 2200, and 2200 x 0.01 x 24 = 528 hours. The tolerance is the same half
        // point as above, 43.8 hours in a year of 365 days.
        const double hours = year[3] / totalDays * 0.01 * totalDays * 24;
        EXPECT_NEAR(comfort["overheatingHours"].get<double>(), hours, 0.005 * totalDays * 24)
            << file << " overheating hours";
    }
    EXPECT_GT(between, 10) << "the projects' shares are nearly all 0 or 100";
}

// A sweep's year columns are the year of compute --json for the same edits: much glazing
// overheats the default house, little does not.
TEST_F(AdaptiveComfortCliTest, SweepRowsGiveTheYearsCategoryIIShareAndOverheatingHours) {
    const std::string file = std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT";
    // The range gives two variants, 10 and 80 % glazing, which are the two rows read below.
    const CliRun sweep = runCli("sweep " + file +
                                " --vary transparentPct=10:80:2 --jobs 1"
                                " --columns categoryIIYear,overheatingHours");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    std::istringstream rows(sweep.out);
    std::string line;
    std::getline(rows, line);
    // Fixes the order of the columns, which the cell numbers below rely on.
    EXPECT_EQ(line, "variant,transparentPct,categoryIIYear,overheatingHours,noResult");
    double hours[2] = {};
    for (int variant = 0; variant < 2; ++variant) {
        ASSERT_TRUE(std::getline(rows, line));
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ','))
            cells.push_back(cell);
        // getline yields no cell after a trailing comma, so a row whose noResult is empty has four
        // cells, not five.
        ASSERT_GE(cells.size(), 4u) << line;
        // The glazing is passed on as the sweep printed it, so both commands work on the same
        // value.
        const CliRun json =
            runCli("compute " + file + " --set transparentPct=" + cells[1] + " --json");
        ASSERT_EQ(json.status, 0) << json.err;
        const nlohmann::json year = nlohmann::json::parse(json.out)["adaptiveComfort"];
        // Compared as float, so digits beyond single precision in either output do not count.
        EXPECT_FLOAT_EQ(std::stof(cells[2]), year["year"]["categoryII"].get<float>()) << line;
        hours[variant] = std::stod(cells[3]);
        EXPECT_FLOAT_EQ(static_cast<float>(hours[variant]), year["overheatingHours"].get<float>())
            << line;
    }
    EXPECT_EQ(hours[0], 0.0) << "10 % glazing";
    EXPECT_GT(hours[1], 1000.0) << "80 % glazing";
}

}  // namespace
