// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/collector_efficiency.h"
#include "project/project_record.h"

namespace {

// Checks the factors that make up the seasonal efficiency of a solar collector against fixed
// values. The tilt and orientation factors depend on their arguments alone, while the irradiance
// and the efficiency read the latitude, the climate and the collector type from the global
// project. The fixture therefore zeroes that record before each test, and the tests with a table
// of cases that use it zero it again before each case. After that the latitude and climate have to
// be set before the function is called.
class CollectorEfficiencyTest : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(&project, 0, sizeof project); }

    // All three day types get the same values, so the season's mean is the value passed in,
    // whatever the sequence of days.
    static void setClimate(int season, float t, float radiation) {
        SeasonClimate& climate = project.climate.seasons[season];
        for (DayValues* day : {&climate.dayA, &climate.dayB, &climate.dayC}) {
            (*day)[valueT] = t;
            (*day)[valueR] = radiation;
        }
        // Fourteen day letters and the end of the string.
        std::memcpy(climate.sequence, "ABCABCABCABCAB", 15);
    }
};

TEST_F(CollectorEfficiencyTest, TiltFactorInterpolatesBetweenTabulatedInclinations) {
    struct Case {
        int season;
        float inclination;
        double expected;
    };
    // 50 and 50.9 expect the same factor, since the inclination counts in whole degrees.
    const Case cases[] = {
        {summer, 50.0f, 1.7966667}, {summer, 50.9f, 1.7966667}, {spring, 37.0f, 1.6213333},
        {spring, 30.0f, 1.64},      {winter, 76.0f, 1.084},     {autumn, 90.0f, 1.0},
        {summer, 100.0f, 1.0},  // looked up as 90
        {winter, 29.0f, 0.97},  // looked up as 30
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(tiltFactor(c.season, c.inclination), c.expected, 1e-6)
            << "season " << c.season << " inclination " << c.inclination << ": "
            << tiltFactor(c.season, c.inclination) << " expected " << c.expected;
    }
}

TEST_F(CollectorEfficiencyTest, OrientationFactorFallsAwayFromSouth) {
    struct Case {
        float orientation;
        double expected;
    };
    // 167 and 193 lie 13 degrees to either side of south and expect the same factor.
    const Case cases[] = {
        {180.0f, 1.0},   {167.0f, 0.968}, {193.0f, 0.968}, {177.9f, 0.994},
        {156.0f, 0.908}, {205.0f, 0.9},   {140.0f, 0.9},  // looked up as 155
        {230.0f, 0.9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(orientationFactor(c.orientation), c.expected, 1e-6)
            << "orientation " << c.orientation << ": " << orientationFactor(c.orientation)
            << " expected " << c.expected;
    }
}

TEST_F(CollectorEfficiencyTest, DaylightIrradianceSpreadsTheRadiationOverTheDaylightHours) {
    struct Case {
        int season;
        float latitude;
        double expected;  // W/m2 for a mean radiation of 100 W/m2
    };
    // In the first case the day has 9.94 - 0.04 x 0.4 = 9.924 hours of light, and a mean of 100
    // W/m2 over 24 hours becomes 100 x 24 / 9.924 = 241.838.
    const Case cases[] = {
        {spring, 42.7f, 241.83798},  // 9.94 + (9.9 - 9.94) x 0.4 hours
        {autumn, 67.0f, 658.25562},
        {winter, 30.0f, 364.18816},  // south of the table: the row of 35 degrees
        {summer, 75.0f, 171.18402},  // north of the table: the row of 70 degrees
    };
    for (const Case& c : cases) {
        // The framework calls this only once per test, so each case clears the record itself.
        SetUp();
        project.latitude = c.latitude;
        setClimate(c.season, 10.0f, 100.0f);
        EXPECT_NEAR(daylightIrradiance(c.season), c.expected, 1e-6 * c.expected)
            << "season " << c.season << " latitude " << c.latitude << ": "
            << daylightIrradiance(c.season) << " expected " << c.expected;
    }
}

TEST_F(CollectorEfficiencyTest, SeasonEfficiencyByCollectorAndClimate) {
    struct Case {
        const char* name;
        int type, season;
        float latitude, t, radiation;
        double expected;
    };
    // At 45 degC only the optical value counts; at 15 degC the same glazing falls from 0.8 to
    // 0.427. A loss greater than the gain gives 0 and not a negative efficiency, and so do zero
    // radiation and a type beyond 6.
    const Case cases[] = {
        {"at 45 degC the optical value, single glazing", 0, spring, 40.0f, 45.0f, 100.0f, 0.8},
        {"at 45 degC the optical value, without covering", 5, summer, 40.0f, 45.0f, 100.0f, 0.9},
        {"single glazing in a mild spring", 0, spring, 40.0f, 15.0f, 100.0f, 0.42725001},
        {"vacuum in winter", 4, winter, 50.0f, 5.0f, 60.0f, 0.58333332},
        {"plastic in a cold winter cannot gain", 6, winter, 50.0f, -10.0f, 60.0f, 0.0},
        {"no radiation collects nothing", 0, spring, 40.0f, 45.0f, 0.0f, 0.0},
        {"unknown collector type", 7, spring, 40.0f, 15.0f, 100.0f, 0.0},
    };
    for (const Case& c : cases) {
        SetUp();
        project.collectorType = c.type;
        project.latitude = c.latitude;
        setClimate(c.season, c.t, c.radiation);
        const float result = collectorSeasonEfficiency(c.season);
        EXPECT_NEAR(result, c.expected, 1e-6)
            << c.name << ": " << result << " expected " << c.expected;
    }
}

}  // namespace
