// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <cstring>

#include "calc/fourier.h"
#include "calc/site_climate.h"
#include "project/project_record.h"

namespace {

// Checks how the climate of a season is corrected for the site and then spread over half-hourly
// series of temperature and radiation. A season holds three day types, A, B and C, and a sequence
// of 14 letters that puts them in order; the fixture gives the types different radiation,
// temperature and swing, so a wrongly chosen day shows in the result. correctSiteClimate changes
// the day values of one season in place, while the build functions read the day values and write
// series, harmonics and per-day arrays. Results go to the global project record and to shared
// arrays such as dailyProfile and dayRadiation, which the tests read after the call.
void setDay(DayValues& day, float r, float t, float dT, float hrel, float e, float l) {
    day[valueR] = r;
    day[valueT] = t;
    day[valueDT] = dT;
    day[valueHrel] = hrel;
    day[valueVspeed] = 3.0f;
    day[valueDV] = 180.0f;
    day[valueDDV] = 20.0f;
    day[valueE] = e;
    day[valueL] = l;
}

class SiteClimateTest : public CalculationFixture {
  protected:
    void SetUp() override {
        CalculationFixture::SetUp();
        for (SeasonClimate& season : project.climate.seasons) {
            setDay(season.dayA, 300.0f, 5.0f, 4.0f, 60.0f, 5000.0f, 60.0f);
            setDay(season.dayB, 150.0f, 10.0f, 6.0f, 60.0f, 5000.0f, 60.0f);
            setDay(season.dayC, 0.0f, 20.0f, 10.0f, 60.0f, 5000.0f, 60.0f);
            // The first letter is A and the last is B, so the step from day 13 back to day 0 joins
            // two unlike days and can be tested.
            std::memcpy(season.sequence, "ABCCBAABCABCAB", 15);
        }
    }
};

// The relative part covers large values such as E, where 5000 allows about 0.05; the absolute part
// keeps a usable margin for expected values near 0.
bool near(double result, double expected) {
    return std::fabs(result - expected) <= 1e-5 * std::fabs(expected) + 1e-5;
}

TEST_F(SiteClimateTest, SiteCorrectionReferenceCases) {
    struct Case {
        const char* name;
        float seaDistance, urbanFactor, referenceHeight, siteHeight;
        double t, dT, r, e, hrel, l;
        // Set only in the last three cases; an aggregate with a default member value can still be
        // listed without it.
        bool weatherFile = false;  // the climate was imported, measured at the site
    };
    // Day B before the correction: R 150, T 10, dT 6, Hrel 60, E 5000, L 60.
    const Case cases[] = {
        {"neutral site", 40, 0, 500, 500, 10, 6, 150, 5000, 60, 45},
        {"urban and below the station", 40, 0.5f, 380, 200, 13.5, 6.3, 137.85, 4595, 58,
         45 + std::tanh(0.5) * 20},
        {"above the station", 40, 0, 200, 380, 9, 6, 150.9, 5030, 60, 45},
        {"100 km inland", 100, 0, 0, 0, 10, 7.44, 150, 5000, 52.8, 45},
        {"beyond 100 km", 250, 0, 0, 0, 10, 7.44, 150, 5000, 52.8, 45},
        {"more than 100 km (-1)", -1, 0, 0, 0, 10, 7.44, 150, 5000, 52.8, 45},
        {"on the coast", 0, 0, 0, 0, 10, 5.04, 150, 5000, 64.8, 45},
        // A weather file already holds its sea (its swing was once widened 1.24 times);
        // the height and the urban density still act.
        {"weather file 100 km inland", 100, 0, 0, 0, 10, 6, 150, 5000, 60, 45, true},
        {"weather file on the coast", 0, 0, 0, 0, 10, 6, 150, 5000, 60, 45, true},
        {"weather file, urban and below its station", -1, 0.5f, 380, 200, 13.5, 6.3, 137.85, 4595,
         58, 45 + std::tanh(0.5) * 20, true},
    };
    for (const Case& c : cases) {
        // The correction rewrites the day values in place, so without a new start the cases would
        // add up.
        SetUp();
        // The sea distances fit a straight line for the swing factor, 0.84 + 0.004 x km: 0.84 on
        // the coast (5.04), 1 at 40 km and 1.24 at 100 km (7.44). Larger distances and -1 count as
        // 100 km. Hrel goes the other way, from 1.08 to 0.88.
        project.seaDistance = c.seaDistance;
        project.urbanFactor = c.urbanFactor;
        // Only the height difference matters here: 180 m above the station takes 1 degree off T
        // and adds 0.6 % to R and E. Urban density and height add up rather than multiply: 150 x
        // (1 - 0.006 - 0.075) = 137.85.
        project.climate.referenceHeight = c.referenceHeight;
        project.siteHeight = c.siteHeight;
        if (c.weatherFile)
            std::strcpy(project.climateEdited.secondName, "DEU, SRC; weather file site.epw");
        // A copy of the whole season, sequence included, for the byte comparison at the end of the
        // case.
        const SeasonClimate untouched = project.climate.seasons[0];
        correctSiteClimate(2);
        const DayValues& b = project.climate.seasons[2].dayB;
        const struct {
            const char* label;
            int index;
            double expected;
        } checks[] = {
            {"T", valueT, c.t},         {"dT", valueDT, c.dT},       {"R", valueR, c.r},
            {"E", valueE, c.e},         {"Hrel", valueHrel, c.hrel}, {"L", valueL, c.l},
            {"Vspeed", valueVspeed, 3}, {"dV", valueDV, 180},        {"ddV", valueDDV, 20}};
        for (const auto& check : checks)
            EXPECT_TRUE(near(b[check.index], check.expected))
                << c.name << ": " << check.label << " = " << b[check.index] << ", expected "
                << check.expected;
        // The other day types get the same correction, other seasons none.
        const DayValues& a = project.climate.seasons[2].dayA;
        // The shift of T is the same number of degrees for all day types. Day A starts 5 degrees
        // below day B, so 13.5 for B means 8.5 for A.
        EXPECT_TRUE(near(a[valueT], c.t - 5)) << c.name << ": T of day A = " << a[valueT];
        EXPECT_EQ(std::memcmp(&untouched, &project.climate.seasons[0], sizeof untouched), 0)
            << c.name << ": season 0 changed";
    }
}

TEST_F(SiteClimateTest, DailyProfileHasZeroMeanAndUnitRangeFromSixToHalfPastTwo) {
    buildDailyProfile();
    int lowest = 0;
    int highest = 0;
    double sum = 0.0;
    for (int n = 0; n < samplesPerDay; ++n) {
        if (dailyProfile[n] < dailyProfile[lowest]) lowest = n;
        if (dailyProfile[n] > dailyProfile[highest]) highest = n;
        sum += dailyProfile[n];
    }
    // Sample 12 is 06:00 and sample 29 is 14:30.
    EXPECT_EQ(lowest, 12);
    EXPECT_EQ(highest, 29);
    // A range of 1 makes dT the full difference between the lowest and the highest temperature of
    // a day, and a mean of 0 keeps T the daily mean.
    EXPECT_NEAR(dailyProfile[highest] - dailyProfile[lowest], 1.0, 1e-6);
    EXPECT_NEAR(sum / samplesPerDay, 0.0, 1e-7);
    // The array has one element beyond the day, which closes the circle at midnight.
    EXPECT_EQ(dailyProfile[48], dailyProfile[0]);
}

TEST_F(SiteClimateTest, OneDayTypeRepeatsTheSameDayEveryFortyEightSamples) {
    struct Case {
        const char* sequence;
        double t, dT;
    };
    // Letters other than A and C select day type B.
    const Case cases[] = {
        {"AAAAAAAAAAAAAA", 5, 4}, {"CCCCCCCCCCCCCC", 20, 10}, {"BXB?BBBBBBBBBB", 10, 6}};
    for (const Case& c : cases) {
        for (SeasonClimate& season : project.climate.seasons)
            std::memcpy(season.sequence, c.sequence, 15);
        buildExteriorTemperature();
        for (int s = 0; s < seasonCount; ++s) {
            for (int i = 0; i < seriesLength; ++i) {
                // With equal neighbours the blending between days changes nothing, so the series
                // is T + dT x profile throughout, the first and last half day included.
                const double expected = c.t + c.dT * dailyProfile[i % samplesPerDay];
                ASSERT_NEAR(project.exteriorTempSeries[s][i], expected, 1e-5)
                    << c.sequence << " season " << s << " sample " << i;
            }
            // Harmonic 0 is the mean of the series. The profile has zero mean, so only T is left.
            EXPECT_NEAR(project.exteriorTempHarmonics[s][0].re, c.t, 1e-4) << c.sequence;
        }
    }
}

TEST_F(SiteClimateTest, MeanAndSwingMoveFromTheMidnightMidpointToTheDayAtNoon) {
    buildExteriorTemperature();
    const char* sequence = project.climate.seasons[1].sequence;
    // These repeat the T and dT of the fixture and must change with it.
    auto mean = [](char letter) { return letter == 'A' ? 5.0 : letter == 'C' ? 20.0 : 10.0; };
    auto swing = [](char letter) { return letter == 'A' ? 4.0 : letter == 'C' ? 10.0 : 6.0; };
    for (int j = 0; j < sequenceDays; ++j) {
        const char today = sequence[j];
        const char yesterday = sequence[j == 0 ? 13 : j - 1];  // day 0 follows day 13
        // The per-day arrays keep the unblended values of the day's own letter.
        EXPECT_EQ(dayMeanTemp[1][j], mean(today));
        EXPECT_EQ(daySwing[1][j], swing(today));
        // Day 0 is an A after a B: (10 + 5) / 2 = 7.5 for the mean and (6 + 4) / 2 = 5 for the
        // swing. By noon the values are those of the A day alone, 5 and 4.
        const double midnight = (mean(yesterday) + mean(today)) / 2 +
                                (swing(yesterday) + swing(today)) / 2 * dailyProfile[0];
        const double noon = mean(today) + swing(today) * dailyProfile[24];
        EXPECT_NEAR(project.exteriorTempSeries[1][48 * j], midnight, 1e-5) << "day " << j;
        EXPECT_NEAR(project.exteriorTempSeries[1][48 * j + 24], noon, 1e-5) << "day " << j;
    }
}

TEST_F(SiteClimateTest, RadiationIsZeroAtNightAndAveragesEachDaysValue) {
    buildRadiation();
    for (int s = 0; s < seasonCount; ++s) {
        const char* sequence = project.climate.seasons[s].sequence;
        double seasonSum = 0.0;
        for (int j = 0; j < sequenceDays; ++j) {
            const double r = sequence[j] == 'A' ? 300.0 : sequence[j] == 'C' ? 0.0 : 150.0;
            EXPECT_EQ(dayRadiation[s][j], r);
            const float* day = project.radiationSeries[s] + 48 * j;
            double sum = 0.0;
            for (int n = 0; n < samplesPerDay; ++n) {
                if (n < 12 || n >= 36 || r == 0.0) {
                    EXPECT_EQ(day[n], 0.0f) << "season " << s << " day " << j << " half hour " << n;
                }
                // At 06:00 the cosine's argument is a hair beyond a right angle.
                EXPECT_GE(day[n], -1e-6f);
                sum += day[n];
            }
            // The mean runs over all 48 half hours, night included. Only 24 of them are lit, so
            // for R = 300 these must average 600.
            EXPECT_NEAR(sum / samplesPerDay, r, 1e-4 * r) << "season " << s << " day " << j;
            seasonSum += r;
        }
        // The sequence has five A, five B and four C days: (1500 + 750 + 0) / 14 = 160.7.
        EXPECT_NEAR(project.radiationHarmonics[s][0].re, seasonSum / sequenceDays, 1e-3);
    }
}

}  // namespace
