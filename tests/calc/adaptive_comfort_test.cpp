// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "calc/adaptive_comfort.h"
#include "project/project_record.h"

namespace {

using Series = std::array<float, seriesLength>;

// A series whose days each hold one value, swinging by +-5 K around it within the day so
// that only the day's mean can give the value back.
Series daily(const std::array<double, sequenceDays>& means) {
    Series s;
    for (int i = 0; i < seriesLength; ++i)
        s[i] = static_cast<float>(means[i / samplesPerDay] + (i % 2 ? 5.0 : -5.0));
    return s;
}

Series constant(float t) {
    Series s;
    s.fill(t);
    return s;
}

std::array<double, sequenceDays> sameDays(double t) {
    std::array<double, sequenceDays> days;
    days.fill(t);
    return days;
}

// Expected shares in the order of adaptiveComfortShareFields: I, II, III, above II, below
// II, 90 %, 80 %, above 80 %, below 80 %.
using Shares = std::array<double, 9>;

void expectShares(const AdaptiveComfortShares& got, const Shares& expected,
                  const std::string& what) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double share = got.*adaptiveComfortShareFields[i].member;
        EXPECT_NEAR(share, expected[i], 1e-9) << what << ": " << adaptiveComfortShareFields[i].name
                                              << " " << share << " expected " << expected[i];
    }
}

void expectDays(const double (&got)[sequenceDays], const std::array<double, sequenceDays>& expected,
                const std::string& what) {
    for (int d = 0; d < sequenceDays; ++d)
        EXPECT_NEAR(got[d], expected[d], 1e-5)
            << what << " day " << d << ": " << got[d] << " expected " << expected[d];
}

// EN 16798-1: Tc = 0.33 Trm + 18.8, Trm held to 10..30; ASHRAE 55: Tc = 0.31 Tpma + 17.8,
// Tpma held to 10..33.5.
TEST(AdaptiveComfortTest, BandsFollowTheComfortTemperatureWithinItsRange) {
    const struct {
        const char* model;
        double mean;
        int band;
        double lower, upper;
    } cases[] = {
        {"EN", 20.0, 1, 22.4, 27.4},          {"EN", 20.0, 2, 21.4, 28.4},
        {"EN", 20.0, 3, 20.4, 29.4},          {"EN", 10.0, 2, 18.1, 25.1},
        {"EN", -5.0, 2, 18.1, 25.1},          {"EN", 30.0, 2, 24.7, 31.7},
        {"EN", 38.0, 3, 23.7, 32.7},          {"ASHRAE", 20.0, 90, 21.5, 26.5},
        {"ASHRAE", 20.0, 80, 20.5, 27.5},     {"ASHRAE", 4.0, 80, 17.4, 24.4},
        {"ASHRAE", 33.5, 90, 25.685, 30.685}, {"ASHRAE", 40.0, 80, 24.685, 31.685},
    };
    for (const auto& c : cases) {
        const ComfortBand band =
            c.model[0] == 'E' ? en16798Band(c.mean, c.band) : ashrae55Band(c.mean, c.band);
        EXPECT_NEAR(band.lower, c.lower, 1e-9)
            << c.model << " mean " << c.mean << " band " << c.band << ": lower " << band.lower;
        EXPECT_NEAR(band.upper, c.upper, 1e-9)
            << c.model << " mean " << c.mean << " band " << c.band << ": upper " << band.upper;
    }
}

// A constant exterior temperature is its own running and prevailing mean: 20 degC gives an
// EN comfort temperature of 25.4 and an ASHRAE one of 24.0 every day, and a constant
// operative temperature lies wholly in or out of each band, its limits included.
TEST(AdaptiveComfortTest, ConstantTemperaturesAndLimitsThatBelongToTheirBand) {
    const Series exterior = daily(sameDays(20.0));
    const struct {
        float operative;
        Shares shares;
    } cases[] = {
        {25.0f, {100, 100, 100, 0, 0, 100, 100, 0, 0}},
        {27.4f, {100, 100, 100, 0, 0, 0, 100, 0, 0}},    // on the top of category I
        {22.4f, {100, 100, 100, 0, 0, 100, 100, 0, 0}},  // on its bottom
        {28.4f, {0, 100, 100, 0, 0, 0, 0, 100, 0}},      // on the top of category II
        {28.5f, {0, 0, 100, 100, 0, 0, 0, 100, 0}},
        {29.4f, {0, 0, 100, 100, 0, 0, 0, 100, 0}},  // on the top of category III
        {29.5f, {0, 0, 0, 100, 0, 0, 0, 100, 0}},
        {27.5f, {0, 100, 100, 0, 0, 0, 100, 0, 0}},  // on the top of the 80 % band
        {21.4f, {0, 100, 100, 0, 0, 0, 100, 0, 0}},  // on the bottom of category II
        {20.5f, {0, 0, 100, 0, 100, 0, 100, 0, 0}},  // on the bottom of the 80 % band
        {20.0f, {0, 0, 0, 0, 100, 0, 0, 0, 100}},
    };
    for (const auto& c : cases) {
        const SeasonAdaptiveComfort season = seasonAdaptiveComfort(exterior, constant(c.operative));
        expectShares(season.shares, c.shares, "operative " + std::to_string(c.operative));
    }
    const SeasonAdaptiveComfort season = seasonAdaptiveComfort(exterior, constant(25.0f));
    expectDays(season.runningMean, sameDays(20.0), "running mean");
    expectDays(season.prevailingMean, sameDays(20.0), "prevailing mean");

    // Outside the models' ranges the means are given as they are, the bands held.
    const SeasonAdaptiveComfort hot = seasonAdaptiveComfort(daily(sameDays(36.0)), constant(31.7f));
    expectDays(hot.runningMean, sameDays(36.0), "hot running mean");
    expectShares(hot.shares, {0, 100, 100, 0, 0, 0, 0, 100, 0}, "36 degC outside, 31.7 inside");
}

// Exterior days 0..6 at 10 degC and 7..13 at 30: the running mean decays by 0.8 a day
// towards each new level (day 7: 10 + 20 (0.8^7 - 0.8^14) / (1 - 0.8^14)); the prevailing
// mean climbs in sevenths. An operative temperature of 28 degC is too warm for category II
// where Trm < 18.79 (six days), for category I where Trm < 21.82 (nine), for category III
// where Trm < 15.76 (three), for the 80 % band where Tpma < 21.61 (nine) and for the 90 %
// band where Tpma < 24.84 (eleven).
TEST(AdaptiveComfortTest, StepInTheExteriorTemperature) {
    std::array<double, sequenceDays> step = sameDays(10.0);
    for (int d = 7; d < sequenceDays; ++d)
        step[d] = 30.0;
    const SeasonAdaptiveComfort season = seasonAdaptiveComfort(daily(step), constant(28.0f));
    expectDays(season.runningMean,
               {26.532817, 23.226254, 20.581003, 18.464802, 16.771842, 15.417473, 14.333979,
                13.467183, 16.773746, 19.418997, 21.535198, 23.228158, 24.582527, 25.666021},
               "running mean");
    expectDays(season.prevailingMean,
               {30.0, 27.142857, 24.285714, 21.428571, 18.571429, 15.714286, 12.857143, 10.0,
                12.857143, 15.714286, 18.571429, 21.428571, 24.285714, 27.142857},
               "prevailing mean");
    const double day = 100.0 / sequenceDays;
    expectShares(season.shares,
                 {5 * day, 8 * day, 11 * day, 6 * day, 0, 3 * day, 5 * day, 9 * day, 0}, "28 degC");
}

// Shares count half hours: 12 warm samples on one day are 12 / 672 of the season.
TEST(AdaptiveComfortTest, SharesCountHalfHours) {
    Series operative = constant(25.0f);
    for (int n = 20; n < 32; ++n)
        operative[5 * samplesPerDay + n] = 35.0f;
    const SeasonAdaptiveComfort season = seasonAdaptiveComfort(daily(sameDays(20.0)), operative);
    const double warm = 1200.0 / seriesLength;
    expectShares(season.shares,
                 {100 - warm, 100 - warm, 100 - warm, warm, 0, 100 - warm, 100 - warm, warm, 0},
                 "12 samples at 35 degC");
}

// The sequence repeats: the days before day 0 are days 13, 12, ... A warm day 13 (24 degC,
// the others 10) lifts the running mean of day 0 most (10 + 14 x 0.2 / (1 - 0.8^14)) and
// the prevailing mean of days 0..6 to 12; those days alone accept warmer temperatures.
TEST(AdaptiveComfortTest, MeansWrapAroundTheRepeatingSequence) {
    std::array<double, sequenceDays> days = sameDays(10.0);
    days[13] = 24.0;
    const Series exterior = daily(days);
    const SeasonAdaptiveComfort en = seasonAdaptiveComfort(exterior, constant(25.9f));
    expectDays(en.runningMean,
               {12.928810, 12.343048, 11.874439, 11.499551, 11.199641, 10.959713, 10.767770,
                10.614216, 10.491373, 10.393098, 10.314479, 10.251583, 10.201266, 10.161013},
               "running mean");
    expectDays(en.prevailingMean, {12, 12, 12, 12, 12, 12, 12, 10, 10, 10, 10, 10, 10, 10},
               "prevailing mean");
    // 25.9 degC is within category II on day 0 only (its top is 0.33 Trm + 21.8).
    EXPECT_NEAR(en.shares.categoryII, 100.0 / 14, 1e-9);
    EXPECT_NEAR(en.shares.aboveII, 1300.0 / 14, 1e-9);
    // 24.7 degC is within the 80 % band on days 0..6 (top 25.02), above it on 7..13 (24.4).
    const SeasonAdaptiveComfort ashrae = seasonAdaptiveComfort(exterior, constant(24.7f));
    EXPECT_NEAR(ashrae.shares.acceptable80, 50.0, 1e-9);
    EXPECT_NEAR(ashrae.shares.above80, 50.0, 1e-9);
}

class AdaptiveComfortYearTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const float durations[seasonCount] = {92, 92, 91, 90};
        for (int s = 0; s < seasonCount; ++s) {
            record->climate.seasons[s].durationDays = durations[s];
            for (int i = 0; i < seriesLength; ++i) {
                record->exteriorTempSeries[s][i] = 20.0f;
                record->sensationTempSeries[s][i] = 25.0f;  // within category II
                record->interiorTempSeries[s][i] = 35.0f;   // not the operative temperature
            }
        }
        // Summer wholly too warm, half of spring.
        for (int i = 0; i < seriesLength; ++i) {
            record->sensationTempSeries[summer][i] = 30.0f;
            if (i % 2) record->sensationTempSeries[spring][i] = 30.0f;
        }
    }
    std::unique_ptr<ProjectRecord> record = std::make_unique<ProjectRecord>();
};

// The year weighs each season by its days; overheating hours are the warm share of the
// seasons' hours: half of 92 spring days and all 92 summer days, 24 hours each.
TEST_F(AdaptiveComfortYearTest, YearWeighsTheSeasonsByTheirDays) {
    const AdaptiveComfort comfort = adaptiveComfort(*record);
    EXPECT_NEAR(comfort.seasons[spring].shares.aboveII, 50.0, 1e-9);
    EXPECT_NEAR(comfort.seasons[summer].shares.aboveII, 100.0, 1e-9);
    EXPECT_NEAR(comfort.seasons[autumn].shares.categoryII, 100.0, 1e-9);
    EXPECT_NEAR(comfort.year.aboveII, (46.0 + 92.0) / 365 * 100, 1e-9);
    EXPECT_NEAR(comfort.year.categoryII, (46.0 + 91.0 + 90.0) / 365 * 100, 1e-9);
    EXPECT_NEAR(comfort.year.above80, (46.0 + 92.0) / 365 * 100, 1e-9);
    EXPECT_NEAR(comfort.overheatingHours, (46.0 + 92.0) * 24, 1e-6);
}

// A zeroed record's seasons last no day: the year is then the plain mean of the seasons
// and has no hours, rather than a division by zero.
TEST_F(AdaptiveComfortYearTest, SeasonsOfNoDaysWeighAlike) {
    for (SeasonClimate& season : record->climate.seasons)
        season.durationDays = 0.0f;
    const AdaptiveComfort comfort = adaptiveComfort(*record);
    EXPECT_NEAR(comfort.year.aboveII, 37.5, 1e-9);
    EXPECT_EQ(comfort.overheatingHours, 0.0);
}

// A season whose series holds no number has shares that are no number, and so has the
// year; the other seasons keep theirs.
TEST_F(AdaptiveComfortYearTest, NoNumberInASeriesGivesNoShares) {
    record->sensationTempSeries[winter][300] = std::numeric_limits<float>::quiet_NaN();
    record->exteriorTempSeries[autumn][10] = std::numeric_limits<float>::infinity();
    const AdaptiveComfort comfort = adaptiveComfort(*record);
    for (const AdaptiveComfortShareField& field : adaptiveComfortShareFields) {
        EXPECT_TRUE(std::isnan(comfort.seasons[winter].shares.*field.member)) << field.name;
        EXPECT_TRUE(std::isnan(comfort.seasons[autumn].shares.*field.member)) << field.name;
        EXPECT_TRUE(std::isnan(comfort.year.*field.member)) << field.name;
    }
    EXPECT_TRUE(std::isnan(comfort.overheatingHours));
    EXPECT_NEAR(comfort.seasons[summer].shares.aboveII, 100.0, 1e-9);
}

}  // namespace
