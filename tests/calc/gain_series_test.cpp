// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gain_series.h"

#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <cstring>

#include "calc/fourier.h"
#include "project/project_record.h"

namespace {

class GainSeriesTest : public CalculationFixture {
  protected:
    // Day 2 per season, night 0.8, so that the ramp climbs by 0.1 per half hour; seasons
    // differ so that a mixed-up season shows.
    static void setTransmission() {
        for (int s = 0; s < seasonCount; ++s) {
            project.gtdDay[s] = 2.0f + s;
            project.gtdNight[s] = 0.8f + s;
        }
    }
    static void setGainLevels() {
        project.gainLevel1 = 3.0f;
        project.gainLevel2 = 2.0f;
        project.gainLevel3 = 1.0f;
    }
};

TEST_F(GainSeriesTest, TransmissionRampsBetweenNightAndDay) {
    struct Case {
        int use, schedule, day, halfHour;
        float expected;  // season 0
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0.8f},   {0, 0, 0, 11, 0.8f},
        {0, 0, 0, 12, 0.8f},  {0, 0, 0, 18, 1.4f},
        {0, 0, 0, 23, 1.9f},  {0, 0, 0, 24, 2.0f},
        {0, 0, 0, 35, 2.0f},  {0, 0, 0, 36, 2.0f},
        {0, 0, 0, 40, 1.6f},  {0, 0, 13, 47, 0.9f},
        {0, 0, 3, 30, 2.0f},  {1, 0, 0, 30, 0.8f},   // occasional housing: night value on weekdays
        {1, 0, 3, 30, 2.0f},  {1, 0, 11, 18, 1.4f},  // and the ramp at the weekend
        {2, 0, 4, 30, 0.8f},                         // administrative: night value at the weekend
        {2, 0, 5, 30, 2.0f},  {2, 0, 12, 40, 1.6f},
        {3, 2, 10, 30, 0.8f},  // use 3 with pattern C behaves as administrative
        {3, 1, 1, 30, 0.8f},  {3, 1, 4, 30, 2.0f},
    };
    setTransmission();
    for (const Case& c : cases) {
        project.buildingUse = c.use;
        project.insulationSchedule = c.schedule;
        buildTransmissionSeries();
        const float value = project.transmissionSeries[0][c.day * samplesPerDay + c.halfHour];
        EXPECT_NEAR(value, c.expected, 1e-6f)
            << "use " << c.use << ", schedule " << c.schedule << ", day " << c.day << ", half hour "
            << c.halfHour << ": result " << value;
        // Every season has its own values, 1 above the previous season's.
        for (int s = 1; s < seasonCount; ++s)
            EXPECT_NEAR(project.transmissionSeries[s][c.day * samplesPerDay + c.halfHour],
                        c.expected + s, 1e-5f)
                << "season " << s;
    }
}

TEST_F(GainSeriesTest, TransmissionHarmonics) {
    // Permanent housing ramps every day: the mean is midway between night and day. Equal
    // values give a constant series with no varying harmonic.
    setTransmission();
    buildTransmissionSeries();
    for (int s = 0; s < seasonCount; ++s) {
        const double mean = (project.gtdDay[s] + project.gtdNight[s]) * 0.5;
        EXPECT_NEAR(project.transmissionHarmonics[s][0].re, mean, 1e-5) << "season " << s;
        EXPECT_EQ(project.transmissionHarmonics[s][0].im, 0.0f);
    }
    project.gtdNight[2] = project.gtdDay[2];
    buildTransmissionSeries();
    for (int k = 1; k < maxHarmonics; ++k) {
        EXPECT_NEAR(project.transmissionHarmonics[2][k].re, 0.0f, 1e-5f) << "k " << k;
        EXPECT_NEAR(project.transmissionHarmonics[2][k].im, 0.0f, 1e-5f) << "k " << k;
    }
}

TEST_F(GainSeriesTest, InternalGainsFollowTheScheduleAfterSmoothing) {
    // Samples far enough inside a block (5 half hours) keep their level after smoothing.
    struct Case {
        int use, schedule, sample;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 8, 1.0f},             // housing night: level 3
        {0, 0, 3 * 48 + 8, 0.5f},    // weekend halved
        {2, 0, 32, 3.0f},            // office afternoon: level 1
        {2, 0, 4 * 48 + 32, 1.5f},   // weekend halved
        {1, 0, 48 + 24, 0.0f},       // occasional housing: nothing on weekdays
        {1, 0, 3 * 48 + 8, 1.0f},    // whole gains at the weekend
        {1, 0, 138, 0.0f},           // day 2 before the weekend reaches it
        {1, 0, 139, 1.0f / 11.0f},   // sample 144 of day 3 enters the window
        {1, 0, 143, 5.0f / 11.0f},   // samples 144..148
        {3, 1, 10 * 48 + 8, 1.0f},   // use 3, pattern B: occasional housing
        {3, 2, 11 * 48 + 32, 1.5f},  // use 3, pattern C: administrative
    };
    setGainLevels();
    for (const Case& c : cases) {
        project.buildingUse = c.use;
        project.gainSchedule = c.schedule;
        buildInternalGainSeries();
        for (int s = 0; s < seasonCount; ++s) {
            const float value = project.internalGainSeries[s][c.sample];
            EXPECT_NEAR(value, c.expected, 1e-5f)
                << "use " << c.use << ", schedule " << c.schedule << ", sample " << c.sample
                << ", season " << s << ": result " << value;
        }
    }
}

TEST_F(GainSeriesTest, InternalGainHarmonicsAreThoseOfTheSmoothedSeries) {
    // Daily means: housing (26 x L3 + 12 x L2 + 10 x L1) / 48, offices (24 x L3 + 10 x L2 +
    // 14 x L1) / 48; ten whole days and four halved weekend days.
    setGainLevels();
    struct Case {
        int use;
        double dayMean;
    };
    const Case cases[] = {{0, (26.0 + 24.0 + 30.0) / 48.0}, {2, (24.0 + 20.0 + 42.0) / 48.0}};
    for (const Case& c : cases) {
        project.buildingUse = c.use;
        buildInternalGainSeries();
        const double mean = c.dayMean * (10.0 + 4.0 * 0.5) / 14.0;
        EXPECT_NEAR(project.internalGainHarmonics[1][0].re, mean, 1e-5) << "use " << c.use;
        // Analysed after the smoothing, each season its own series.
        Harmonic expected[maxHarmonics];
        analyseIntoSpectrum(project.internalGainSeries[1], expected);
        for (int k = 0; k < maxHarmonics; ++k) {
            ASSERT_EQ(project.internalGainHarmonics[1][k].re, expected[k].re)
                << "use " << c.use << ", k " << k;
            ASSERT_EQ(project.internalGainHarmonics[1][k].im, expected[k].im)
                << "use " << c.use << ", k " << k;
        }
    }
}

TEST_F(GainSeriesTest, UnknownPatternsBehaveAsPermanentHousing) {
    setTransmission();
    setGainLevels();
    project.buildingUse = 0;
    buildTransmissionSeries();
    buildInternalGainSeries();
    static float transmission[seasonCount][seriesLength];
    static float gains[seasonCount][seriesLength];
    std::memcpy(transmission, project.transmissionSeries, sizeof transmission);
    std::memcpy(gains, project.internalGainSeries, sizeof gains);
    struct Case {
        int use, schedule;
    };
    const Case cases[] = {{7, 0}, {-1, 0}, {3, 5}};
    for (const Case& c : cases) {
        project.buildingUse = c.use;
        project.insulationSchedule = c.schedule;
        project.gainSchedule = c.schedule;
        buildTransmissionSeries();
        buildInternalGainSeries();
        EXPECT_EQ(std::memcmp(transmission, project.transmissionSeries, sizeof transmission), 0)
            << "use " << c.use << ", schedule " << c.schedule;
        EXPECT_EQ(std::memcmp(gains, project.internalGainSeries, sizeof gains), 0)
            << "use " << c.use << ", schedule " << c.schedule;
    }
}

}  // namespace
