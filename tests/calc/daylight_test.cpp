// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <cstring>

#include "calc/daylight.h"
#include "calc/fourier.h"
#include "project/project_record.h"

namespace {

// Checks the lighting calculation from the daylight factor up to the yearly electricity. The
// fixture writes one simple building into the global project record; a test changes a few fields,
// calls a compute function and reads the results back from the same record. computeSeasonLighting
// fills fln and lightingPower for one season, computeElectricity nets yearly energies against
// photovoltaic power, and computeDaylightStage yields the results of both for the whole year.
// Because inputs and results share one record, inputs must be set before the call, and a loop over
// cases must overwrite or reset what the previous case left.
const float referenceDaylight[seasonCount] = {25000.0f, 37000.0f, 14000.0f, 11000.0f};

// A 1000 m3 building with 500 m2 of skin above its footprint, 40 m2 of effective glazing and a
// 2 m2 light duct: fln = (40 x 6 + 2 x 20) / 1000 = 0.28 when the exterior daylight equals the
// season's reference.
class DaylightTest : public CalculationFixture {
  protected:
    void SetUp() override {
        CalculationFixture::SetUp();
        project.buildingVolume = 1000.0f;
        project.skinArea = 700.0f;
        project.footprintArea = 200.0f;
        project.solarDuctArea = 2.0f;
        // The glazing is split over two orientations and two categories, so the sum has to reach
        // both: 40 x 0.8 + 10 x 0.8 = 40 m2 effective.
        SurfaceCategory& fixed =
            project.skinOrientations[orientationS].categories[categoryTransparentFixed];
        fixed.area = 40.0f;
        fixed.transparence = 0.8f;
        SurfaceCategory& operable =
            project.skinOrientations[orientationE].categories[categoryTransparentOperable];
        operable.area = 10.0f;
        operable.transparence = 0.8f;
        for (int s = 0; s < seasonCount; ++s) {
            SeasonClimate& season = project.climate.seasons[s];
            // Copies 14 letters and the closing zero. With every day of kind A, dayA alone sets
            // the season's exterior daylight.
            std::memcpy(season.sequence, "AAAAAAAAAAAAAA", 15);
            season.dayA[valueE] = referenceDaylight[s];
            season.durationDays = 91.25f;
        }
    }
};

TEST_F(DaylightTest, NightIlluminanceByUse) {
    // Use 3 takes the typed value cut to a whole number, 321.9 to 321. Use 7 falls back to the 150
    // of uses 0 and 1.
    const struct {
        int use;
        float expected;
    } cases[] = {{0, 150.0f}, {1, 150.0f}, {2, 500.0f}, {3, 321.0f}, {7, 150.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(nightIlluminance(c.use, 321.9f), c.expected) << "use=" << c.use;
    // A negative value tells truncation from rounding down, which would give -6.
    EXPECT_EQ(nightIlluminance(3, -5.5f), -5.0f) << "truncated toward zero";
}

TEST_F(DaylightTest, LightingPowerByUseAndOccupancyPattern) {
    project.lightingSueDay = 0.1f;
    project.lightingSueNight = 0.1f;
    project.lightingFtDay = 0.5f;
    project.lightingFtNight = 0.2f;
    project.lightingEnDay = 300.0f;
    // The fraction must be dropped before use: 250 gives the 0.632 below, while 250.9 would give
    // 0.6327, far outside the tolerance.
    project.lightingEnNight = 250.9f;
    project.lightingEfficacy = 50.0f;
    project.lightingU = 0.5f;
    struct Case {
        int use;
        // Matters for use 3, which takes its seasonal reduction from here: 0 reduces like use 0, 1
        // like use 1 and 2 like use 2.
        int gainSchedule;
        int season;
        float expected;  // W/m3
    };
    // base(use 0, 1) = (200 x 0.15 x 0.03 x 0.72 + 150 x 0.2 x 0.1) / (0.35 x 22) = 0.4737662
    // base(use 2) = (540 x 0.27 x 0.2 x 0.72 + 500 x 0.08 x 0.22) / (0.62 x 47) = 1.0224846
    // base(use 3) = (300 x 0.5 x 0.1 x 0.72 + 250 x 0.1 x 0.2) / (0.5 x 50) = 0.632
    const Case cases[] = {
        {0, 0, spring, 0.4737662f},        {0, 0, summer, 0.4737662f * 0.8f},
        {1, 0, spring, 0.4737662f * 0.3f}, {1, 0, summer, 0.4737662f * 0.9f},
        {1, 0, winter, 0.4737662f * 0.3f}, {2, 0, winter, 1.0224846f},
        {2, 0, summer, 1.0224846f * 0.7f}, {3, 2, summer, 0.632f * 0.7f},
        {3, 1, autumn, 0.632f * 0.3f},     {3, 0, summer, 0.632f * 0.8f},
    };
    for (const Case& c : cases) {
        project.buildingUse = c.use;
        project.gainSchedule = c.gainSchedule;
        computeSeasonLighting(c.season);
        // Checked first because lightingPower depends on it: 1 - 0.28 = 0.72 scales the day part
        // of the power, while the night part is unaffected.
        EXPECT_NEAR(project.fln[c.season], 0.28f, 1e-6f) << "season=" << c.season;
        EXPECT_NEAR(project.lightingPower[c.season], c.expected, 1e-5f * c.expected)
            << "use=" << c.use << " schedule=" << c.gainSchedule << " season=" << c.season
            << " result=" << project.lightingPower[c.season] << " expected=" << c.expected;
    }
}

TEST_F(DaylightTest, WithoutGlazingOrDuctTheFullBasePowerIsNeeded) {
    std::memset(project.skinOrientations, 0, sizeof project.skinOrientations);
    project.solarDuctArea = 0.0f;
    computeSeasonLighting(spring);
    EXPECT_EQ(project.fln[spring], 0.0f);
    // With fln at 0 the day part counts in full: 200 x 0.15 x 0.03 = 0.9, plus 3 for the night,
    // over 0.35 x 22 = 7.7.
    EXPECT_NEAR(project.lightingPower[spring], 3.9f / 7.7f, 1e-6f);
}

TEST_F(DaylightTest, StageGivesYearlyEnergyAndMeanDaylight) {
    // Exterior daylight as a share of the reference. fln follows it in proportion, so a share of 2
    // gives 0.56 and a share of 0 gives 0.
    const float share[seasonCount] = {1.0f, 0.5f, 2.0f, 0.0f};
    for (int s = 0; s < seasonCount; ++s)
        project.climate.seasons[s].dayA[valueE] = referenceDaylight[s] * share[s];
    computeDaylightStage();
    const float fln[seasonCount] = {0.28f, 0.14f, 0.56f, 0.0f};
    double energy = 0.0;
    for (int s = 0; s < seasonCount; ++s) {
        EXPECT_NEAR(project.fln[s], fln[s], 1e-6f) << "season=" << s;
        const double occupancy = s == summer ? 0.8 : 1.0;
        // Power times occupancy times 2190 hours; spring gives 0.4737662 x 2190 = 1037.5 Wh/m3.
        energy += (0.9 * (1.0 - fln[s]) + 3.0) / 7.7 * occupancy * 91.25 * 24.0;
    }
    // The plain mean of the four seasons: (0.28 + 0.14 + 0.56 + 0) / 4.
    EXPECT_NEAR(project.interiorDaylight, 0.245f, 1e-6f);
    EXPECT_NEAR(project.lightingEnergy, energy, 1e-5 * energy)
        << "result=" << project.lightingEnergy << " expected=" << energy;
    EXPECT_EQ(project.lightingConsumption, project.lightingEnergy) << "no panels";
}

TEST_F(DaylightTest, PhotovoltaicProductionIsSharedInProportionToTheEnergies) {
    struct Case {
        float lighting;    // Wh/m3 per year
        // Enters only the split of the production. The others' consumption starts from the load
        // instead: 0.6 x 8760 x 0.9 = 4730.4 in the first case, not 5000.
        float appliances;  // Wh/m3 per year
        float load;        // W/m3
        float pv;          // W/m3
        float lightingConsumption;
        float othersConsumption;
    };
    // In the second case 0.1 W/m3 makes 876 Wh/m3 a year: lighting loses 0.75 x 876 = 657 and the
    // others 0.25 x 876 x 0.9 = 197.1. The third case shows that a surplus stays negative instead
    // of being cut at 0.
    const Case cases[] = {
        {3000.0f, 5000.0f, 0.6f, 0.0f, 3000.0f, 4730.4f},
        {3000.0f, 1000.0f, 0.6f, 0.1f, 2343.0f, 4533.3f},  // shares 0.75 and 0.25
        {0.0f, 0.0f, 0.0f, 0.2f, -876.0f, -788.4f},        // nothing to share with: halves
    };
    for (const Case& c : cases) {
        project.lightingEnergy = c.lighting;
        project.applianceEnergy = c.appliances;
        project.applianceLoad = c.load;
        project.pvPower = c.pv;
        computeElectricity();
        EXPECT_NEAR(project.lightingConsumption, c.lightingConsumption, 1e-3f)
            << "El=" << c.lighting << " Ea=" << c.appliances << " pv=" << c.pv;
        EXPECT_NEAR(project.othersConsumption, c.othersConsumption, 1e-3f)
            << "El=" << c.lighting << " Ea=" << c.appliances << " pv=" << c.pv;
    }
}

TEST_F(DaylightTest, SkinEqualToFootprintUsesTheLimitOfTheGlazingTerm) {
    // The skin above the footprint becomes 0 m2 while the glazing stays. fln must still be 0.28,
    // so this area may not end up as a zero divisor.
    project.skinArea = project.footprintArea;
    computeSeasonLighting(spring);
    EXPECT_NEAR(project.fln[spring], 0.28f, 1e-6f);
}

TEST_F(DaylightTest, DegenerateInputsGiveFiniteResults) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and reach project
        // as a global.
        void (*prepare)();
    };
    const Case cases[] = {
        {"zero record", [] { std::memset(&project, 0, sizeof project); }},
        {"use 3 without efficacy",
         [] {
             project.buildingUse = 3;
             project.lightingEnDay = 500.0f;
         }},
        {"use 3 with huge typed values",
         [] {
             project.buildingUse = 3;
             // Close to the largest float, so a product of two such values already overflows
             // unless it is computed in double.
             project.lightingEnDay = 3e38f;
             project.lightingEnNight = 3e38f;
             project.lightingSueDay = 3e38f;
             project.lightingSueNight = 3e38f;
             project.lightingFtDay = 3e38f;
             project.lightingFtNight = 3e38f;
             // The product of U and efficacy, 1e-60, would underflow to 0 in float and turn the
             // division into infinity or NaN.
             project.lightingU = 1e-30f;
             project.lightingEfficacy = 1e-30f;
             project.applianceLoad = 3e38f;
         }},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, not per case. Without this call a case would
        // inherit the zeroed or huge fields of the one before.
        SetUp();
        c.prepare();
        computeDaylightStage();
        // Pointers rather than values, so that a failure can report the field's offset in the
        // record.
        const float* results[] = {&project.fln[0],
                                  &project.fln[1],
                                  &project.fln[2],
                                  &project.fln[3],
                                  &project.lightingPower[0],
                                  &project.lightingPower[1],
                                  &project.lightingPower[2],
                                  &project.lightingPower[3],
                                  &project.lightingEnergy,
                                  &project.pvMeanEfficiency,
                                  &project.pvProduction,
                                  &project.pvPower,
                                  &project.lightingConsumption,
                                  &project.othersConsumption,
                                  &project.interiorDaylight};
        for (const float* r : results)
            EXPECT_TRUE(std::isfinite(*r))
                << c.name << ": field at offset "
                << (reinterpret_cast<const char*>(r) - reinterpret_cast<const char*>(&project))
                << " holds " << *r;
    }
}

}  // namespace
