// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "climate/climate_database.h"
#include "climate/epw_climate.h"
#include "climate/epw_file.h"
#include "support/synthetic_weather.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;
constexpr const char* seasonNames[4] = {"spring", "summer", "autumn", "winter"};

int seasonOf(int month) {
    return month == 12 || month <= 2 ? 3 : (month - 3) / 3;
}

// The irradiance on a vertical wall facing south by another route than the import's:
// the sun's direction as a vector, in steps of six seconds through the hour that ends at
// hour.
double wallBySteps(const EpwPlace& place, int n, int hour, double direct, double diffuse,
                   double global) {
    const double phi = place.latitude * degree;
    const double declination = 23.45 * degree * std::sin(2.0 * pi * (284 + n) / 365.0);
    const double b = 2.0 * pi * (n - 81) / 364.0;
    const double equation = 9.87 * std::sin(2 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
    int sunlit = 0;
    double incidence = 0.0;
    for (int step = 0; step < 600; ++step) {
        const double time = hour - 1 + (step + 0.5) / 600.0;
        const double solar =
            time + (4.0 * (place.longitude - 15.0 * place.timeZone) + equation) / 60.0;
        const double omega = (solar - 12.0) * 15.0 * degree;
        const double up = std::sin(declination) * std::sin(phi) +
                          std::cos(declination) * std::cos(phi) * std::cos(omega);
        const double north = std::sin(declination) * std::cos(phi) -
                             std::cos(declination) * std::sin(phi) * std::cos(omega);
        if (up <= 0.0) continue;
        ++sunlit;
        if (-north > 0.0) incidence += -north;
    }
    const double beam = sunlit > 0 ? direct * incidence / sunlit : 0.0;
    return beam + 0.5 * diffuse + 0.1 * global;
}

// The means a season of the synthetic year has, counted here from its hours.
struct KnownMeans {
    double temperature = 0, range = 0, humidity = 0, speed = 0, southWall = 0, global = 0,
           dayLength = 0;
};

KnownMeans knownMeans(const SyntheticYear& year, const EpwPlace& place, int season) {
    KnownMeans known;
    int hours = 0, days = 0;
    const int dayCount = static_cast<int>(year.hours.size()) / 24;
    for (int d = 0; d < dayCount; ++d) {
        if (seasonOf(year.hours[d * 24].month) != season) continue;
        ++days;
        double lowest = 1e9, highest = -1e9, wall = 0.0, global = 0.0;
        for (int h = 0; h < 24; ++h) {
            const SyntheticHour& s = year.hours[d * 24 + h];
            known.temperature += s.dryBulb;
            known.humidity += s.humidity;
            known.speed += s.speed;
            lowest = std::min(lowest, s.dryBulb);
            highest = std::max(highest, s.dryBulb);
            wall += wallBySteps(place, d + 1, h + 1, s.direct, s.diffuse, s.global);
            global += s.global;
            ++hours;
        }
        known.range += highest - lowest;
        known.southWall += wall / 24.0;
        known.global += global;
        const double declination = 23.45 * degree * std::sin(2.0 * pi * (284 + d + 1) / 365.0);
        known.dayLength +=
            24.0 / pi * std::acos(-std::tan(place.latitude * degree) * std::tan(declination));
    }
    known.temperature /= hours;
    known.humidity /= hours;
    known.speed /= hours;
    known.range /= days;
    known.southWall /= days;
    known.global /= days;
    known.dayLength /= days;
    return known;
}

// The mean of a day value over a season's 14-day sequence, each day weighted once.
double sequenceMean(const SeasonClimate& season, int value) {
    double sum = 0.0;
    for (int i = 0; i < 14; ++i)
        sum += dayValuesFor(season, season.sequence[i])[value];
    return sum / 14.0;
}

ClimateRecord noiseRecord() {
    ClimateRecord record{};
    for (SeasonClimate& s : record.seasons) {
        s.dayA[valueL] = 50.0f;
        s.dayB[valueL] = 55.0f;
        s.dayC[valueL] = 60.0f;
    }
    return record;
}

class EpwClimateTest : public ::testing::Test {
  protected:
    void derive(const SyntheticYear& year) {
        std::string error;
        ASSERT_TRUE(parseEpw(epwText(year), "year.epw", file, &error)) << error;
        ASSERT_TRUE(deriveEpwClimate(file, noiseRecord(), climate, &error)) << error;
    }
    EpwFile file;
    EpwClimate climate;
};

// The wall irradiance of the import against the same irradiance step by step: at
// noon and at the hours in which the sun rises or sets, in winter and summer, for a
// site west of its time zone's meridian.
TEST(EpwSouthWall, MatchesTheSunStepByStep) {
    EpwPlace place;
    place.latitude = 41.4;
    place.longitude = -8.7;  // Vigo: an hour and a half behind the clock's sun
    place.timeZone = 1.0;
    const struct {
        int day, hour;
        double direct, diffuse, global;
    } cases[] = {
        {355, 13, 600, 80, 300}, {355, 14, 600, 80, 300},  {355, 10, 300, 50, 80},
        {355, 19, 100, 20, 20},  {172, 14, 800, 100, 850}, {172, 8, 300, 60, 150},
        {172, 22, 50, 10, 10},   {172, 7, 100, 40, 50},    {80, 14, 700, 90, 600},
        {80, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const double got = southWallIrradiance(place, c.day, c.hour, c.direct, c.diffuse, c.global);
        const double expected = wallBySteps(place, c.day, c.hour, c.direct, c.diffuse, c.global);
        EXPECT_NEAR(got, expected, 0.003 * expected + 0.3)
            << "day " << c.day << " hour " << c.hour << " got " << got << " expected " << expected;
    }
    // In midsummer at noon the sun stands high and mostly on the wall's side: some beam.
    EXPECT_GT(southWallIrradiance(place, 172, 14, 800, 0, 0), 100.0);
    // In the early morning of midsummer the sun rises in the north-east, behind the wall.
    EXPECT_EQ(southWallIrradiance(place, 172, 8, 300, 0, 0), 0.0);
}

// The sequence-weighted mean of each value over the 14 days equals the file's own season
// mean, counted here from the hours the file holds.
TEST_F(EpwClimateTest, SequenceMeansEqualTheFileSeasonMeans) {
    const SyntheticYear year = syntheticYear();
    derive(year);
    for (int s = 0; s < 4; ++s) {
        const KnownMeans known = knownMeans(year, file.place, s);
        const SeasonClimate& season = climate.record.seasons[s];
        const EpwSeasonMeans& means = climate.means[s];
        const double daylight = 110.0 * known.global / known.dayLength;
        EXPECT_NEAR(means.temperature, known.temperature, 1e-5) << seasonNames[s];
        EXPECT_NEAR(means.temperatureRange, known.range, 1e-5) << seasonNames[s];
        EXPECT_NEAR(means.southWall, known.southWall, 0.005 * known.southWall) << seasonNames[s];
        const struct {
            int value;
            double expected, tolerance;
        } checks[] = {
            {valueT, known.temperature, 0.1},
            {valueDT, known.range, 0.3},
            {valueHrel, known.humidity, 2.0},
            {valueVspeed, known.speed, 0.2},
            {valueR, known.southWall, 0.03 * known.southWall},
            {valueE, daylight, 0.03 * daylight},
        };
        for (const auto& c : checks) {
            const double got = sequenceMean(season, c.value);
            EXPECT_NEAR(got, c.expected, c.tolerance)
                << seasonNames[s] << " " << c.value << ": sequence mean " << got << ", file mean "
                << c.expected;
        }
    }
}

// The day types keep the meaning of the program's own data: A the clear days, C the
// overcast ones, every value within the climate data window's ranges, the seasons'
// lengths by month and sequences of 14 letters.
TEST_F(EpwClimateTest, DayTypesRunFromClearToOvercast) {
    derive(syntheticYear());
    const float durations[4] = {92, 92, 91, 90};
    for (int s = 0; s < 4; ++s) {
        const SeasonClimate& season = climate.record.seasons[s];
        EXPECT_EQ(season.durationDays, durations[s]) << seasonNames[s];
        EXPECT_EQ(std::strlen(season.sequence), 14u) << seasonNames[s];
        const DayTypeCounts counts = countDayTypes(climate.record, s);
        EXPECT_EQ(counts.countA + counts.countB + counts.countC, 14) << seasonNames[s];
        EXPECT_GE(counts.countB, 1) << seasonNames[s];
        EXPECT_GT(season.dayA[valueR], season.dayB[valueR]) << seasonNames[s];
        EXPECT_GT(season.dayB[valueR], season.dayC[valueR]) << seasonNames[s];
        EXPECT_GT(season.dayA[valueE], season.dayC[valueE]) << seasonNames[s];
        EXPECT_GT(season.dayA[valueDT], season.dayC[valueDT]) << seasonNames[s];
        EXPECT_LT(season.dayA[valueHrel], season.dayC[valueHrel]) << seasonNames[s];
        EXPECT_LT(season.dayA[valueVspeed], season.dayC[valueVspeed]) << seasonNames[s];
        // The synthetic winds blow from the north-west but on clear days.
        EXPECT_NEAR(season.dayB[valueDV], 315.0, 15.0) << seasonNames[s];
        EXPECT_EQ(season.dayA[valueDV], season.dayC[valueDV]) << seasonNames[s];
        EXPECT_EQ(season.dayA[valueL], 50.0f) << "the noise is the zone's";
        EXPECT_EQ(season.dayC[valueL], 60.0f);
        for (const DayValues* day : {&season.dayA, &season.dayB, &season.dayC})
            for (int v = 0; v < dayValueCount; ++v)
                EXPECT_TRUE(std::isfinite((*day)[v])) << seasonNames[s] << " " << v;
    }
    EXPECT_EQ(clampClimateRecord(climate.record), 0) << "every value lies within its range";
    // Clear days are warmer in summer and colder in winter, as in the synthetic year.
    EXPECT_GT(climate.record.seasons[1].dayA[valueT], climate.record.seasons[1].dayC[valueT]);
    EXPECT_LT(climate.record.seasons[3].dayA[valueT], climate.record.seasons[3].dayC[valueT]);
}

TEST_F(EpwClimateTest, LeapDayCountsInWinter) {
    const SyntheticYear year = syntheticYear(true);
    derive(year);
    EXPECT_EQ(climate.record.seasons[3].durationDays, 91.0f);
    EXPECT_EQ(climate.record.seasons[0].durationDays, 92.0f);
    EXPECT_EQ(climate.means[3].days, 91);
    EXPECT_NEAR(climate.means[3].temperature, knownMeans(year, file.place, 3).temperature, 1e-5);
    EXPECT_NEAR(climate.means[0].temperature, knownMeans(year, file.place, 0).temperature, 1e-5);
}

// Missing values are left out of every mean; a code averaged in as a number would move
// the winter mean by degrees.
TEST_F(EpwClimateTest, MissingValuesAreLeftOutNotAveraged) {
    SyntheticYear year = syntheticYear();
    std::vector<std::string> lines = epwLines(year);
    auto setField = [&](int hour, int field, const char* value) {
        std::string& row = lines[8 + hour];
        std::size_t start = 0;
        for (int f = 1; f < field; ++f)
            start = row.find(',', start) + 1;
        row.replace(start, row.find(',', start) - start, value);
    };
    double temperature = 0.0, humidity = 0.0, speed = 0.0;
    int temperatures = 0, humidities = 0, speeds = 0;
    for (int hour = 0; hour < 59 * 24; ++hour) {  // January and February
        const bool dropTemperature = hour % 7 == 0, dropHumidity = hour % 5 == 0,
                   dropSpeed = hour % 3 == 0;
        if (dropTemperature) setField(hour, 7, "99.9");
        if (dropHumidity) setField(hour, 9, "999");
        if (dropSpeed) setField(hour, 22, "999");
        const SyntheticHour& h = year.hours[hour];
        if (!dropTemperature) temperature += h.dryBulb, ++temperatures;
        if (!dropHumidity) humidity += h.humidity, ++humidities;
        if (!dropSpeed) speed += h.speed, ++speeds;
    }
    for (int hour = 334 * 24; hour < 365 * 24; ++hour) {  // December
        const SyntheticHour& h = year.hours[hour];
        temperature += h.dryBulb, ++temperatures;
        humidity += h.humidity, ++humidities;
        speed += h.speed, ++speeds;
    }
    // A direct normal irradiance missing at noon of ten winter days leaves those days out
    // of the irradiance means.
    std::vector<bool> complete(365, true);
    for (int d = 0; d < 10; ++d) {
        setField(d * 3 * 24 + 12, 15, "9999");
        complete[d * 3] = false;
    }
    std::string error;
    ASSERT_TRUE(parseEpw(joinedLines(lines), "gaps.epw", file, &error)) << error;
    ASSERT_TRUE(deriveEpwClimate(file, noiseRecord(), climate, &error)) << error;
    const EpwSeasonMeans& winter = climate.means[3];
    EXPECT_NEAR(winter.temperature, temperature / temperatures, 1e-5);
    EXPECT_NEAR(winter.humidity, humidity / humidities, 1e-5);
    EXPECT_NEAR(winter.windSpeed, speed / speeds, 1e-5);
    double wall = 0.0;
    int days = 0;
    for (int d = 0; d < 365; ++d) {
        if (seasonOf(year.hours[d * 24].month) != 3 || !complete[d]) continue;
        for (int h = 0; h < 24; ++h) {
            const SyntheticHour& s = year.hours[d * 24 + h];
            wall += southWallIrradiance(file.place, d + 1, h + 1, s.direct, s.diffuse, s.global);
        }
        ++days;
    }
    EXPECT_NEAR(winter.southWall, wall / days / 24.0, 1e-5);
    EXPECT_NEAR(sequenceMean(climate.record.seasons[3], valueT), temperature / temperatures, 0.1);
}

// A year without wind was once refused as if its values were missing: calm is a value. No
// direction prevails then, so the direction is north and its variability that of any.
TEST_F(EpwClimateTest, CalmAllYearIsAClimateWithoutWind) {
    SyntheticYear year = syntheticYear();
    for (SyntheticHour& h : year.hours) {
        h.speed = 0.0;
        h.direction = 0.0;
    }
    derive(year);
    for (int s = 0; s < 4; ++s)
        for (const DayValues* day :
             {&climate.record.seasons[s].dayA, &climate.record.seasons[s].dayB,
              &climate.record.seasons[s].dayC}) {
            EXPECT_EQ((*day)[valueVspeed], 0.0f) << seasonNames[s];
            EXPECT_EQ((*day)[valueDV], 0.0f) << seasonNames[s];
            EXPECT_EQ((*day)[valueDDV], 5.0f) << seasonNames[s];
        }
    EXPECT_TRUE(climate.clamped.empty());
}

// Clear days on a south wall reach well above 150 W/m2 in a temperate winter, which the
// import once clipped without a word; a value still outside its range is named.
TEST_F(EpwClimateTest, ClearDaysKeepTheirRadiationAndClampedValuesAreNamed) {
    derive(syntheticYear());
    EXPECT_GT(climate.record.seasons[3].dayA[valueR], 150.0f);
    EXPECT_TRUE(climate.clamped.empty()) << climate.clamped.front();

    SyntheticYear frozen = syntheticYear();
    for (SyntheticHour& h : frozen.hours)
        if (h.month <= 2 || h.month == 12) h.dryBulb -= 35.0;
    derive(frozen);
    ASSERT_FALSE(climate.clamped.empty());
    for (const std::string& line : climate.clamped) {
        EXPECT_EQ(line.rfind("winter day type ", 0), 0u) << line;
        EXPECT_NE(line.find(" T -"), std::string::npos) << line;
        EXPECT_NE(line.find("taken as -20.0 (-20..40)"), std::string::npos) << line;
    }
    EXPECT_EQ(climate.record.seasons[3].dayB[valueT], -20.0f);
}

// A season without any value of a quantity cannot be described: refused, naming both.
TEST_F(EpwClimateTest, ASeasonWithoutValuesIsRefused) {
    const SyntheticYear year = syntheticYear();
    std::vector<std::string> lines = epwLines(year);
    for (int hour = 151 * 24; hour < 243 * 24; ++hour) {  // June to August
        std::string& row = lines[8 + hour];
        std::size_t start = 0;
        for (int f = 1; f < 7; ++f)
            start = row.find(',', start) + 1;
        row.replace(start, row.find(',', start) - start, "99.9");
    }
    std::string error;
    ASSERT_TRUE(parseEpw(joinedLines(lines), "summerless.epw", file, &error)) << error;
    EpwClimate untouched;
    untouched.means[1].temperature = 42.0;
    EXPECT_FALSE(deriveEpwClimate(file, noiseRecord(), untouched, &error));
    EXPECT_NE(error.find("dry-bulb temperature in summer"), std::string::npos) << error;
    EXPECT_EQ(untouched.means[1].temperature, 42.0);
}

}  // namespace
