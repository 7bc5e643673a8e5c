// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "calc/collector_efficiency.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_record.h"

namespace {

// Checks how sensation temperatures become heating and cooling needs, then seasonal consumption
// and yearly totals, and how collector efficiencies are stored. A season is a series of 672
// half-hour samples, 14 days of 48. computeHeatingNeed and computeCoolingNeed average the occupied
// samples' shortfall or excess over the series and derive the season's consumption;
// computeAnnualTotals then reads the consumption of all four seasons, so it has to come last.
// Everything passes through the global project record, which the tests reset by calling SetUp
// again for each case.
const float heatingSetPoint[seasonCount] = {20.0f, 22.0f, 21.0f, 20.0f};
// Cooling starts right at these values, while heating starts 1 K below its own set points. In
// spring nothing is needed from 19 to 23 degrees.
const float coolingSetPoint[seasonCount] = {23.0f, 25.0f, 24.0f, 23.0f};

class EnergyNeedsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Also clears earlier results and leaves mi at 0, use at 0 and both absence flags off, so
        // a test sets just what it is about.
        std::memset(&project, 0, sizeof project);
        for (int s = 0; s < seasonCount; ++s) {
            // gv + totalConductance = 1; totalConductance + 0.3 = 1.05
            project.seasonVentilation[s].gv = 0.25f;
            project.totalConductance[s] = 0.75f;
            // 91 days are 2184 hours, the factor from a mean need in W/m3 to Wh/m3 for the season.
            project.climate.seasons[s].durationDays = 91.0f;
        }
        project.heatingEfficiency = 1.0f;
        project.coolingEfficiency = 1.0f;
    }

    // Fills the whole season with one temperature. Samples that should differ must be written
    // after this call.
    static void setSensation(int season, float t) {
        for (float& sample : project.sensationTempSeries[season])
            sample = t;
    }
};

TEST_F(EnergyNeedsTest, OnlyOccupiedSamplesCount) {
    // Every sample 1 K below the heating limit and 2 K above the cooling set point.
    struct Case {
        // samples is the number of occupied half hours out of 672.
        int use, gainSchedule, season, samples;
    };
    // Weekend use gives 4 x 48 = 192 samples and weekday use 10 x 48 = 480. Use 1 counts the whole
    // series in summer. Use 3 follows gainSchedule, and the unknown pattern 7 counts no sample at
    // all.
    const Case cases[] = {
        {0, 0, spring, 672}, {1, 0, spring, 192}, {1, 0, summer, 672}, {2, 0, winter, 480},
        {3, 1, autumn, 192}, {3, 2, summer, 480}, {3, 1, summer, 672}, {3, 7, spring, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        project.buildingUse = c.use;
        project.gainSchedule = c.gainSchedule;
        setSensation(c.season, heatingSetPoint[c.season] - 2.0f);
        computeHeatingNeed(c.season);
        // The divisor stays 672 however few samples are occupied, so 192 samples at 1 K give
        // 0.2857 and not 1.
        const double heating = c.samples * 1.0 / 672;
        EXPECT_NEAR(project.heatingNeed[c.season], heating, 1e-6)
            << "use " << c.use << " pattern " << c.gainSchedule << " season " << c.season << ": "
            << project.heatingNeed[c.season] << " expected " << heating;

        setSensation(c.season, coolingSetPoint[c.season] + 2.0f);
        computeCoolingNeed(c.season);
        // One kelvin of excess costs 0.75 + 0.3 = 1.05 W/m3 in cooling, against 0.25 + 0.75 = 1
        // W/m3 per kelvin in heating.
        const double cooling = c.samples * 2.0 * 1.05 / 672;
        EXPECT_NEAR(project.coolingNeed[c.season], cooling, 1e-6)
            << "use " << c.use << " pattern " << c.gainSchedule << " season " << c.season << ": "
            << project.coolingNeed[c.season] << " expected " << cooling;
    }
}

TEST_F(EnergyNeedsTest, WeekendDaysAreThirdFourthTenthAndEleventh) {
    // One cold day in an otherwise warm season: it counts for occasional housing on a
    // weekend day and for administrative use on a weekday.
    struct Case {
        // Days count from 0, so day 3 starts at sample 144. The weekend days are 3, 4, 10 and 11.
        int coldDay, use, samples;
    };
    const Case cases[] = {{3, 1, 48}, {3, 2, 0},   {4, 1, 48},  {5, 1, 0}, {5, 2, 48},
                          {10, 2, 0}, {11, 1, 48}, {12, 2, 48}, {2, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        project.buildingUse = c.use;
        // 25 degrees lies above the heating limit of 19, so the warm days add nothing and the
        // result comes from the cold day alone.
        setSensation(spring, 25.0f);
        // 18 degrees is 1 K below the limit, which makes each occupied half hour of the day count
        // as 1: 48 / 672 = 0.0714.
        for (int n = c.coldDay * 48; n < c.coldDay * 48 + 48; ++n)
            project.sensationTempSeries[spring][n] = 18.0f;
        computeHeatingNeed(spring);
        EXPECT_NEAR(project.heatingNeed[spring], c.samples / 672.0, 1e-6)
            << "cold day " << c.coldDay << " use " << c.use;
    }
}

TEST_F(EnergyNeedsTest, SetPointsBySeason) {
    // Heating acts below the set point minus 1 K, cooling above the set point.
    struct Case {
        int season;
        float sensation;
        double heating, cooling;
    };
    // The values on a limit itself, such as 19 and 23 in spring, must give 0 on both sides. Use 0
    // occupies all samples, so the mean equals the need of a single one: 23.5 in winter gives 0.5
    // x 1.05 = 0.525.
    const Case cases[] = {
        {spring, 19.0f, 0.0, 0.0},   {spring, 19.5f, 0.0, 0.0}, {spring, 18.5f, 0.5, 0.0},
        {summer, 21.0f, 0.0, 0.0},   {summer, 20.0f, 1.0, 0.0}, {autumn, 20.0f, 0.0, 0.0},
        {winter, 18.0f, 1.0, 0.0},   {spring, 23.0f, 0.0, 0.0}, {spring, 22.5f, 0.0, 0.0},
        {spring, 24.0f, 0.0, 1.05},  {summer, 25.0f, 0.0, 0.0}, {autumn, 25.0f, 0.0, 1.05},
        {winter, 23.5f, 0.0, 0.525},
    };
    for (const Case& c : cases) {
        SetUp();
        setSensation(c.season, c.sensation);
        computeHeatingNeed(c.season);
        computeCoolingNeed(c.season);
        EXPECT_NEAR(project.heatingNeed[c.season], c.heating, 1e-6)
            << "season " << c.season << " T=" << c.sensation;
        EXPECT_NEAR(project.coolingNeed[c.season], c.cooling, 1e-6)
            << "season " << c.season << " T=" << c.sensation;
    }
}

// A mass above the set point needs no warming: a warm-up term below 0 once made a season's
// heating need negative.
TEST_F(EnergyNeedsTest, WarmUpTermsCountOnlyWhenTheyAddHeating) {
    struct Sample {
        // Samples 143 and 479 are the last half hours before the two weekends; 240 and 576 are the
        // first ones after them.
        int n;
        float delta;  // sensation minus the heating limit
    };
    struct Case {
        const char* name;
        int use, season;
        float mi;
        float everywhere;  // sensation minus the heating limit elsewhere
        // Applied over the uniform series. For use 1 in spring these samples fall on unoccupied
        // weekdays, so they can add to the need through the warm-up alone.
        Sample special[2];
        double expected;
    };
    // The warm-up energy is mi times the shortfall, divided by 3600 and spread over 672 samples.
    // With this mi, shortfalls of 3 K and 1 K add 3 + 1 = 4 W/m3.
    const float miPerSample = 3600.0f * 672.0f;  // 1 K of warm-up adds 1 W/m3
    // A warm sample must not offset a cold one: -3 K at one and +2 K at the other gives 3, not 1.
    // For use 2 each cold Monday adds 48 t per kelvin, t being 0.632, plus its own occupied half
    // hour: (48 x 0.632 x 3 + 3) / 672 = 0.1399. With mi at 0 just the half hours remain, and no
    // division by mi may spoil the result.
    const Case cases[] = {
        {"occasional house, warm: no warm-up",
         1,
         spring,
         miPerSample,
         2.0f,
         {{143, 2.0f}, {479, 2.0f}},
         0.0},
        {"occasional house, one warm-up term below 0",
         1,
         spring,
         miPerSample,
         2.0f,
         {{143, -3.0f}, {479, 2.0f}},
         3.0},
        {"occasional house, samples 143 and 479",
         1,
         spring,
         miPerSample,
         2.0f,
         {{143, -3.0f}, {479, -1.0f}},
         4.0},
        {"occasional house, cold",
         1,
         spring,
         miPerSample,
         -1.0f,
         {{143, -1.0f}, {479, -1.0f}},
         (192.0 + 2 * 672.0) / 672},
        {"occasional house in summer has no warm-up",
         1,
         summer,
         miPerSample,
         2.0f,
         {{143, 2.0f}, {479, 2.0f}},
         0.0},
        // t = 1 - exp(-1 / 172800 x 172800); samples 240 and 576 are also occupied
        {"administrative, samples 240 and 576",
         2,
         winter,
         172800.0f,
         2.0f,
         {{240, -1.0f}, {576, -2.0f}},
         0.13991869},
        // only the cold Monday warms up: 48 t, and its half hour adds 1
        {"administrative, one warm-up term below 0",
         2,
         winter,
         172800.0f,
         2.0f,
         {{240, -1.0f}, {576, 2.0f}},
         (48.0 * (1.0 - std::exp(-1.0)) + 1.0) / 672},
        {"administrative without interior mass",
         2,
         winter,
         0.0f,
         2.0f,
         {{240, -1.0f}, {576, -2.0f}},
         3.0 / 672},
    };
    for (const Case& c : cases) {
        SetUp();
        project.buildingUse = c.use;
        project.mi = c.mi;
        // The deltas of a case are relative to this limit, not to the set point.
        const float limit = heatingSetPoint[c.season] - 1.0f;
        setSensation(c.season, limit + c.everywhere);
        // Has to follow setSensation, which would overwrite these two samples.
        for (const Sample& sample : c.special)
            project.sensationTempSeries[c.season][sample.n] = limit + sample.delta;
        computeHeatingNeed(c.season);
        EXPECT_NEAR(project.heatingNeed[c.season], c.expected, 1e-5)
            << c.name << ": " << project.heatingNeed[c.season] << " expected " << c.expected;
    }
}

TEST_F(EnergyNeedsTest, ConsumptionDividesByTheSystemEfficiency) {
    struct Case {
        float efficiency;
        double expected;  // Wh/m3 of a season of 91 days with a need of 1 W/m3
    };
    // 1 W/m3 over 2184 hours, divided by the efficiency: 2184 / 0.75 = 2912. An efficiency of 0
    // must give 0 rather than infinity.
    const Case cases[] = {{1.0f, 2184.0}, {0.75f, 2912.0}, {2.2f, 992.72727}, {0.0f, 0.0}};
    for (const Case& c : cases) {
        SetUp();
        project.heatingEfficiency = c.efficiency;
        project.coolingEfficiency = c.efficiency;
        setSensation(winter, 18.0f);
        computeHeatingNeed(winter);
        // An excess of 1 / 1.05 K cancels the 1.05 W/m3 per kelvin, so the cooling need is 1 W/m3
        // like the heating need.
        setSensation(spring, coolingSetPoint[spring] + 1.0f / 1.05f);
        computeCoolingNeed(spring);
        // The added 1e-6 keeps the tolerance above 0 when the expected value is 0.
        EXPECT_NEAR(project.heatingConsumption[winter], c.expected, 1e-5 * c.expected + 1e-6)
            << "efficiency " << c.efficiency;
        EXPECT_NEAR(project.coolingConsumption[spring], c.expected, 1e-4 * c.expected + 1e-6)
            << "efficiency " << c.efficiency;
    }
}

TEST_F(EnergyNeedsTest, WinterHeatingAndSummerCoolingBlendWithTheirNeighbours) {
    struct Case {
        float heating[seasonCount];
        double winterHeating;
    };
    // Winter keeps 0.66518519 of its own value and takes 0.1674074 from spring and from autumn:
    // 665.185 + 0.1674074 x (100 + 300) = 732.148. The weights add up to 1, so equal seasons stay
    // at 750.
    const Case cases[] = {
        {{750.0f, 750.0f, 750.0f, 750.0f}, 750.0},
        {{0.0f, 0.0f, 0.0f, 1000.0f}, 665.18519},
        {{100.0f, 0.0f, 300.0f, 1000.0f}, 732.14815},
    };
    for (const Case& c : cases) {
        SetUp();
        // Writes the consumption directly, without the need functions, so that the blend is tested
        // alone.
        std::memcpy(project.heatingConsumption, c.heating, sizeof c.heating);
        // The cooling blocks are the heating ones turned by two seasons.
        for (int s = 0; s < seasonCount; ++s)
            project.coolingConsumption[s] = c.heating[(s + 2) % seasonCount];
        computeAnnualTotals();
        EXPECT_NEAR(project.heatingConsumption[winter], c.winterHeating, 2e-4)
            << "winter heating " << project.heatingConsumption[winter] << " expected "
            << c.winterHeating;
        // The turn also swaps the two neighbours of the peak season. The same result is expected
        // because both have the same weight.
        EXPECT_NEAR(project.coolingConsumption[summer], c.winterHeating, 2e-4)
            << "summer cooling " << project.coolingConsumption[summer];
        // Just winter is replaced for heating; the other seasons keep their exact bits.
        for (int s : {spring, summer, autumn})
            EXPECT_EQ(project.heatingConsumption[s], c.heating[s]) << "season " << s;
        const double total = c.heating[0] + c.heating[1] + c.heating[2] + c.winterHeating;
        // The yearly total takes the blended winter, not the original one, and 0.001 turns Wh into
        // kWh.
        EXPECT_NEAR(consumptionByUse[useHeating], total * 0.001, 1e-6);
    }
}

TEST_F(EnergyNeedsTest, BlendGivesTheBitsOfTheCircularSmoothing) {
    // A fixed seed repeats the same values on each run, so a failing trial can be reproduced.
    std::mt19937 random(61);
    std::uniform_real_distribution<float> value(-50.0f, 9000.0f);
    for (int trial = 0; trial < 20; ++trial) {
        SetUp();
        float heating[seasonCount];
        float cooling[seasonCount];
        for (int s = 0; s < seasonCount; ++s) {
            // Copies are kept because computeAnnualTotals overwrites winter heating and summer
            // cooling in place, and the reference needs the values from before.
            heating[s] = project.heatingConsumption[s] = value(random);
            // The smaller scale tries the rounding at another magnitude.
            cooling[s] = project.coolingConsumption[s] = value(random) * 1e-3f;
        }
        computeAnnualTotals();

        // The plain evaluation: four blocks of 168, smoothCircular, the mean of one block.
        auto reference = [](const float* values, int season) {
            float blocks[seriesLength];
            float smoothed[seriesLength];
            for (int n = 0; n < seriesLength; ++n)
                blocks[n] = values[n / 168];
            // The smoothing wraps around the ends of the series, which is how spring, the first
            // block, reaches winter, the last.
            smoothCircular(blocks, smoothed, 112);
            double sum = 0.0;
            for (int n = season * 168; n < season * 168 + 168; ++n)
                sum += smoothed[n];
            // A rounded 1 / 168, multiplied in double and cast once at the end. Dividing by 168
            // instead could change the last bit.
            return static_cast<float>(sum * 0.005952381);
        };
        EXPECT_EQ(project.heatingConsumption[winter], reference(heating, winter)) << trial;
        EXPECT_EQ(project.coolingConsumption[summer], reference(cooling, summer)) << trial;
    }
}

TEST_F(EnergyNeedsTest, AnnualConsumptionByUse) {
    struct Case {
        const char* name;
        float heating, cooling;  // Wh/m3 in every season
        int heatingAbsent, coolingAbsent;
        float expected[consumptionUseCount];
    };
    // Four equal seasons pass the blend unchanged: 4 x 500 x 0.001 = 2 kWh/m3. Hot water at 1 W/m3
    // gives 24 x 0.3285 = 7.884, and cooking at half that load 3.942.
    const Case cases[] = {
        {"every use", 500.0f, 250.0f, 0, 0, {2.0f, 1.0f, 3.0f, 7.884f, 3.942f, 5.0f}},
        {"negative heating is reported as 0",
         -10.0f,
         250.0f,
         0,
         0,
         {0.0f, 1.0f, 3.0f, 7.884f, 3.942f, 5.0f}},
        {"absent systems consume nothing",
         500.0f,
         250.0f,
         1,
         1,
         {0.0f, 0.0f, 3.0f, 7.884f, 3.942f, 5.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int s = 0; s < seasonCount; ++s) {
            project.heatingConsumption[s] = c.heating;
            project.coolingConsumption[s] = c.cooling;
        }
        project.heatingSystemAbsent = c.heatingAbsent;
        project.coolingSystemAbsent = c.coolingAbsent;
        project.lightingConsumption = 3000.0f;
        project.hotWaterLoad = 1.0f;  // W/m3: 24 x 0.3285 kWh/m3 year per W/m3
        project.cookingLoad = 0.5f;
        project.othersConsumption = 5000.0f;
        computeAnnualTotals();
        for (int use = 0; use < consumptionUseCount; ++use) {
            EXPECT_NEAR(consumptionByUse[use], c.expected[use], 1e-5)
                << c.name << " use " << use << ": " << consumptionByUse[use] << " expected "
                << c.expected[use];
        }
        // Cutting a negative value to 0 and dropping an absent system affect consumptionByUse
        // alone; the record still holds -10 or 500.
        EXPECT_EQ(project.heatingConsumption[spring], c.heating) << c.name << ": kept as computed";
    }
}

TEST_F(EnergyNeedsTest, StoredCollectorEfficiencyCarriesOrientationAndTilt) {
    project.latitude = 40.0f;
    project.collectorType = 2;
    for (SeasonClimate& climate : project.climate.seasons) {
        // The three kinds of day are filled alike, and the sequence uses kind A throughout, so the
        // season efficiency rests on a single set of weather values.
        for (DayValues* day : {&climate.dayA, &climate.dayB, &climate.dayC}) {
            (*day)[valueT] = 12.0f;
            (*day)[valueR] = 150.0f;
        }
        std::memcpy(climate.sequence, "AAAAAAAAAAAAAA", 15);
    }
    project.thermalOrientation = 167.0f;
    project.thermalInclination = 50.0f;
    storeCollectorEfficiencies();
    // The stored value is the season's efficiency times one factor for the orientation of 167 and
    // one for the tilt of 50. collectorSeasonEfficiency itself contains neither of them.
    const double expected = 0.968 * 1.7966667 * collectorSeasonEfficiency(summer);
    EXPECT_NEAR(project.collectorEfficiency[summer], expected, 1e-6)
        << project.collectorEfficiency[summer] << " expected " << expected;

    // At 180 and 90 both factors are 1, so the stored values must match the plain season
    // efficiency in all four seasons.
    project.thermalOrientation = 180.0f;
    project.thermalInclination = 90.0f;
    storeCollectorEfficiencies();
    for (int s = 0; s < seasonCount; ++s)
        EXPECT_FLOAT_EQ(project.collectorEfficiency[s], collectorSeasonEfficiency(s)) << s;
}

}  // namespace
