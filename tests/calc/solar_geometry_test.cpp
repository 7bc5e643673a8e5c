// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/solar_geometry.h"
#include "project/project_record.h"

namespace {

// Checks the angle conversions and the path of the sun that the shading calculation builds on. The
// conversions are plain functions, while computeSolarGeometry reads project.latitude and writes,
// for each season, the altitude at 360 steps of the day and the first, last and number of daylight
// steps. A step is one degree of hour angle, with noon at 180. The fixture clears the record, so
// latitude is the only input a test sets.
TEST(AngleConversionTest, ReferenceAngles) {
    // The factors are written to ten digits, so a conversion may be off by about 1e-8.
    struct Case {
        const char* name;
        // The conversion runs while the table is being filled; the loop below only compares.
        double result, expected, tolerance;
    };
    const Case cases[] = {
        {"180 degrees", degreesToRadians(180), M_PI, 1e-9},
        {"-90 degrees", degreesToRadians(-90), -M_PI / 2, 1e-9},
        {"pi / 2 radians", radiansToDegrees(M_PI / 2), 90, 1e-7},
        {"1 radian", radiansToDegrees(1), 57.29577951308232, 1e-7},
        {"23 deg 27 min", dmsToRadians(23, 27, 0), 23.45 * M_PI / 180, 1e-6},
        {"0 deg 0 min 3600 s", dmsToRadians(0, 0, 3600), M_PI / 180, 1e-6},
        {"round trip of 41.4 degrees", radiansToDegrees(degreesToRadians(41.4)), 41.4, 1e-7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.result, c.expected, c.tolerance)
            << c.name << ": " << c.result << ", expected " << c.expected;
}

class SolarGeometryTest : public ::testing::Test {
  protected:
    // Clearing by bytes is allowed only as long as the record stays trivially copyable.
    void SetUp() override { std::memset(&project, 0, sizeof project); }
};

TEST_F(SolarGeometryTest, DaytimeStepsByLatitudeAndSeason) {
    struct Case {
        float latitude;
        int season;
        int first, last;
    };
    // The hour angle 90 degrees lies a hair beyond a right angle, so the equinox sun is
    // below the horizon at j = 90 and j = 270. Near the poles a season without sunrise,
    // or without sunset, keeps the whole range 0..359.
    const Case cases[] = {
        {29, spring, 91, 269},     {41.4f, autumn, 91, 269}, {75, spring, 91, 269},
        {29, summer, 77, 283},     {29, winter, 104, 256},   {41.4f, summer, 68, 292},
        {41.4f, winter, 113, 247}, {60, summer, 42, 318},    {60, winter, 139, 221},
        {75, summer, 0, 359},      {75, winter, 0, 359},
    };
    // The record is not cleared between cases, so each call has to replace the steps of the
    // latitude before it.
    for (const Case& c : cases) {
        project.latitude = c.latitude;
        computeSolarGeometry();
        const int s = c.season;
        // At latitude 60 in summer the sun rises where cos H = -tan 60 x tan 23.45 = -0.751, so H
        // = 138.7 degrees. That is step 41.3, and the first whole step of daylight is 42; the last
        // is its mirror, 360 - 42 = 318.
        EXPECT_EQ(project.firstDayStep[s], c.first) << "latitude " << c.latitude << " season " << s;
        EXPECT_EQ(project.lastDayStep[s], c.last) << "latitude " << c.latitude << " season " << s;
        // The length is the difference of the two steps, not their count: 91 to 269 gives 178.
        EXPECT_EQ(project.dayLengthSteps[s], c.last - c.first)
            << "latitude " << c.latitude << " season " << s;
    }
}

TEST_F(SolarGeometryTest, AltitudePeaksAtNoonSymmetricallyAndIsMinusOneAtNight) {
    const float latitudes[] = {29, 41.4f, 60, 75};
    const double declination[seasonCount] = {0, 23.45, 0, -23.45};
    for (float latitude : latitudes) {
        project.latitude = latitude;
        computeSolarGeometry();
        for (int s = 0; s < seasonCount; ++s) {
            const float* altitude = project.solarAltitude[s];
            // For latitude 75 in winter this gives 90 - 75 - 23.45 = -8.45, a sun below the
            // horizon even at noon.
            const double noon = 90.0 - latitude + declination[s];
            if (noon >= 0)
                EXPECT_NEAR(altitude[180], noon, 1e-4)
                    << "latitude " << latitude << " season " << s;
            else
                EXPECT_EQ(altitude[180], -1.0f) << "latitude " << latitude << " season " << s;
            for (int k = 1; k < 180; ++k) {
                // Morning and afternoon must agree exactly. Step 0 has no partner, since 360 is
                // outside the array.
                ASSERT_EQ(altitude[180 - k], altitude[180 + k])
                    << "latitude " << latitude << " season " << s << " step " << k;
                // Towards noon the altitude may stay level, as it does during the night, but must
                // not fall.
                ASSERT_LE(altitude[180 - k], altitude[181 - k]);
            }
            // Because no other negative value occurs, -1 can serve as the mark for night.
            for (int j = 0; j < 360; ++j)
                ASSERT_TRUE(altitude[j] == -1.0f || altitude[j] >= 0.0f)
                    << "latitude " << latitude << " season " << s << " step " << j << ": "
                    << altitude[j];
        }
    }
}

}  // namespace
