// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "project/project_record.h"
#include "shell/ui_text.h"
#include "views/season_graph_state.h"

namespace {

// Checks the arithmetic behind the season views on small hand-made records. Each test sets the
// inputs it needs, calls one of the value functions and compares the number, or the text
// formatResult makes of it. The tests are independent, apart from the global Language that the
// last one switches and puts back.
TEST(SeasonValues, PredominantValueFavoursAOverBAndBothOverC) {
    const struct {
        const char* sequence;
        float expected;
    } cases[] = {
        {"ABCABCABCABCAB", 1.0f},  // A 5, B 5, C 4
        {"BBBBBCCCCCAAAA", 2.0f},  // A 4, B 5, C 5: B
        {"CCCCCCCCAAABBB", 3.0f},  // C alone the most
        {"AAAACCCCBBBBXX", 1.0f},  // A 4, B 4, C 4 with two letters that count for nothing
        {"XXXXXXXXXXXXXX", 1.0f},  // nothing counts: A
    };
    for (const auto& c : cases) {
        EXPECT_EQ(predominantValue(c.sequence, 1.0f, 2.0f, 3.0f), c.expected) << c.sequence;
    }
}

TEST(SeasonValues, DayTypeMeanOfTheSeasonSequence) {
    ClimateRecord climate{};
    // Exactly 14 letters are copied, without the terminating null.
    std::memcpy(climate.seasons[winter].sequence, "ABCABCABCABCAB", 14);
    climate.seasons[winter].dayA[valueT] = 10.0f;
    climate.seasons[winter].dayB[valueT] = 20.0f;
    climate.seasons[winter].dayC[valueT] = 30.0f;
    // The mean weighs each day type by its letters, A 5, B 5 and C 4: (5 x 10 + 5 x 20 + 4 x 30) /
    // 14 = 270 / 14 = 19.2857.
    EXPECT_NEAR(seasonDayTypeMean(climate, winter, valueT), 19.2857f, 1e-4f);
    EXPECT_EQ(formatResult("%.1f", seasonDayTypeMean(climate, winter, valueT)), "19.3");
}

TEST(SeasonValues, ElnOfTheAdministrativeUse) {
    const auto record = std::make_unique<ProjectRecord>();
    record->buildingUse = 2;
    record->fln[summer] = 0.5f;
    EXPECT_EQ(formatResult("%.0f", seasonNightIlluminance(*record, summer)), "250");
    record->buildingUse = 3;
    record->lightingEnNight = 300.7f;
    // Use 3 follows lightingEnNight: 300.7 x 0.5 is 150.35, printed as 150.
    EXPECT_EQ(formatResult("%.0f", seasonNightIlluminance(*record, summer)), "150");
}

TEST(SeasonValues, SeriesConductanceAndValuesThatAreNoNumber) {
    EXPECT_FLOAT_EQ(seriesConductance(2.0f, 2.0f), 1.0f);
    EXPECT_EQ(seriesConductance(0.0f, 3.0f), 0.0f) << "no heat crosses a conductance of 0";
    // Product over sum would be 0 / 0 here, so the result must be 0 and not NaN.
    EXPECT_EQ(seriesConductance(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(formatResult("%.2f", std::numeric_limits<double>::quiet_NaN()), "no result");
    EXPECT_EQ(formatResult("%.2f", std::numeric_limits<double>::infinity()), "no result");
    // The views and the report say it in their language, as the gauges do.
    Language = languageSpanish;
    EXPECT_EQ(formatResult("%.2f", std::numeric_limits<double>::quiet_NaN()), "sin resultado");
    // EXPECT carries on after a failure, so English is restored for later tests either way.
    Language = languageEnglish;
}

}  // namespace
