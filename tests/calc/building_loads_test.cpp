// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/building_loads.h"

#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <cstring>

#include "calc/fourier.h"
#include "calc/gain_series.h"
#include "project/project_record.h"

namespace {

// Checks the loads of a building against values worked out by hand. Each test fills the shared
// project record, calls the functions under test and compares the fields they wrote or the values
// they returned. The helpers write into that same record, so clearing it also discards the climate
// and surfaces set before. Order matters where one load feeds another: hot water comes before its
// solar share, and cooking before the gain levels.
class BuildingLoadsTest : public CalculationFixture {
  protected:
    // One value for every day type of a season whose days are all of type B.
    static void setSeasonValue(int season, int valueIndex, float value) {
        SeasonClimate& c = project.climate.seasons[season];
        // Fifteen bytes are the fourteen day letters and the terminating zero.
        std::memcpy(c.sequence, "BBBBBBBBBBBBBB", 15);
        // Four seasons of 91 days weigh alike but make 364 days, so a sum weighted by days over
        // 365 falls a little short of the value: 100 gives 99.73.
        c.durationDays = 91.0f;
        c.dayA[valueIndex] = value;
        c.dayB[valueIndex] = value;
        c.dayC[valueIndex] = value;
    }
    // Overwrites the day sequence and length of every season too, but leaves their other climate
    // values as they were, so calls for different values add up. A later setSeasonValue can then
    // change one season alone.
    static void setClimateValue(int valueIndex, float value) {
        for (int s = 0; s < seasonCount; ++s)
            setSeasonValue(s, valueIndex, value);
    }
    static SurfaceCategory& surface(int orientation, int category) {
        return project.skinOrientations[orientation].categories[category];
    }
};

// The tolerance is a fraction of the expected value: 57600 at 1e-6 may be off by 0.0576. The added
// 1e-12 keeps it above zero when the expected value is 0.
void expectRelative(double result, double expected, double tolerance, const char* what) {
    EXPECT_NEAR(result, expected, std::fabs(expected) * tolerance + 1e-12)
        << what << ": result " << result << ", expected " << expected;
}

TEST_F(BuildingLoadsTest, HeatCapacitiesOfAReferenceBuilding) {
    ProjectRecord& p = project;
    p.buildingVolume = 1000.0f;
    p.buildingHeight = 9.0f;
    p.footprintArea = 100.0f;
    p.facadeArea = 400.0f;
    p.skinOrientations[orientationRoof].area = 100.0f;
    p.skinOrientations[orientationGround].area = 100.0f;
    p.interiorVDivisions = 0.5f;
    p.interiorHDivisions = 0.5f;
    p.interiorWeight = 300.0f;  // e = 0.5
    // Clearing the whole category first keeps any other property of this surface from entering the
    // expected sums.
    surface(orientationN, categoryOpaqueFixed) = {};
    surface(orientationN, categoryOpaqueFixed).area = 100.0f;
    surface(orientationN, categoryOpaqueFixed).weight = 200.0f;
    // The position divides the wall's heat capacity of 0.9 x 200 x 100 = 18000 between the two
    // results: 0.9 of it (16200) counts in mi and 0.1 (1800) in mp.
    surface(orientationN, categoryOpaqueFixed).insulationPosition = 0.1f;

    expectRelative(floorPartitionArea(), 150.0, 1e-6, "floor partitions, m2");
    expectRelative(wallPartitionArea(), 11.818182, 1e-6, "wall partitions, m2");
    // Both functions run before either result is checked, as the expected mi holds a skin term
    // besides those of the partitions and the volume.
    computeInteriorCapacity();
    computeSkinCapacity();
    // 0.9 x (150 x 280 + 11.818 x 220 + 0.9 x 200 x 100 + 1000 x 1.4)
    expectRelative(p.mi, 57600.0, 1e-6, "mi, J/(K m3)");
    // 0.9 x 200 x 0.1 x 100
    expectRelative(p.mp, 1800.0, 1e-6, "mp, J/(K m3)");
}

TEST_F(BuildingLoadsTest, WallPartitionArea) {
    struct Case {
        float footprint, hDivisions, hConnections, facade;
        double expected;
    };
    // Without divisions the result is 0.15 of half the facade area: 0.15 x 200 = 30 and 0.15 x 50
    // = 7.5. The negative area is expected as it comes, not held at 0.
    const Case cases[] = {
        {100.0f, 0.0f, 0.0f, 400.0f, 30.0},        // no walls: (1 - 0.85) x 200
        {100.0f, 1.0f, 0.5f, 400.0f, -1.6666667},  // small plan, every wall: below 0
        {0.0f, 0.0f, 0.0f, 100.0f, 7.5},           // no footprint, no walls: 0/0 taken as 1
        {-4.0f, 0.0f, 0.0f, 100.0f, 7.5},          // negative footprint counts as none
    };
    for (const Case& c : cases) {
        // All four inputs are set for each case, so none carries over from the case before.
        project.footprintArea = c.footprint;
        project.interiorHDivisions = c.hDivisions;
        project.interiorHConnections = c.hConnections;
        project.facadeArea = c.facade;
        const float area = wallPartitionArea();
        EXPECT_NEAR(area, c.expected, 1e-5)
            << "footprint " << c.footprint << ", divisions " << c.hDivisions << ": result " << area;
    }
}

TEST_F(BuildingLoadsTest, InteriorNoiseOfAReferenceEnvelope) {
    ProjectRecord& p = project;
    p.buildingVolume = 1000.0f;
    p.footprintArea = 100.0f;  // no divisions: no partitions, k = 1.0001
    // A level of 60 dB over the reference 1e-12 is an intensity of 1e-6, the first factor of the
    // expected value below.
    setClimateValue(valueL, 60.0f);
    surface(orientationN, categoryOpaqueFixed).area = 100.0f;
    surface(orientationS, categoryTransparentFixed).area = 10.0f;
    computeInteriorNoise();
    // 10 log10(1e-6 x (100 x 0.0001 + 10 x 0.01) / 39.7 x 1.0001 / 1e-12): below 50 dB, since
    // only an intensity of 0 is raised to 1e-7
    EXPECT_NEAR(p.interiorNoiseLevel, 34.426456, 1e-4);
}

// With no surface to let sound in, the intensity is 0 and is raised to 1e-7, which is 10
// log10(1e-7 / 1e-12) = 50 dB whatever the volume. The 70 dB outside must not show in the yearly
// or the seasonal level.
TEST_F(BuildingLoadsTest, NoiseWithoutExteriorSurfacesIsFiftyDecibels) {
    const float volumes[] = {1000.0f, 0.0f};  // 0 also makes the absorption 0
    for (float v : volumes) {
        // The record has to be cleared before the climate is set, since this wipes the climate as
        // well.
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = v;
        setClimateValue(valueL, 70.0f);
        computeInteriorNoise();
        EXPECT_FLOAT_EQ(project.interiorNoiseLevel, 50.0f) << "volume " << v;
        for (int s = 0; s < seasonCount; ++s)
            EXPECT_FLOAT_EQ(seasonInteriorNoise(s), 50.0f) << "volume " << v << ", season " << s;
    }
}

TEST_F(BuildingLoadsTest, SeasonNoiseCountsOperableWindowsByTemperature) {
    ProjectRecord& p = project;
    p.buildingVolume = 1000.0f;
    p.footprintArea = 100.0f;
    setClimateValue(valueL, 60.0f);
    setClimateValue(valueT, 30.0f);  // the other seasons would open the windows
    surface(orientationS, categoryTransparentOperable).area = 10.0f;
    // The day-type mean of 14 days of 23.999998 is exactly 24 in single precision, that of
    // 24 just above it.
    struct Case {
        float t;
        double expected;  // 10 log10(1e-6 x 10 r / 37.7 x 1.0001 / 1e-12)
    };
    // The factor r steps at 18, which already belongs to the middle range, and just above 24,
    // which still does. Each step is tenfold and so adds 10 dB: at r = 0.1, 1e-6 x 1 / 37.7 x
    // 1.0001 / 1e-12 is about 26528, or 44.24 dB.
    const Case cases[] = {
        {17.999998f, 34.237021},  // r = 0.01
        {18.0f, 44.237021},       // r = 0.1
        {23.999998f, 44.237021},  // mean exactly 24: still 0.1
        {24.0f, 54.237021},       // r = 1
    };
    for (const Case& c : cases) {
        // Only autumn's temperature changes; its 60 dB from before the loop stays. A level taken
        // from the yearly mean would be drawn up by the other seasons' 30 degrees.
        setSeasonValue(autumn, valueT, c.t);
        const float level = seasonInteriorNoise(autumn);
        EXPECT_NEAR(level, c.expected, 1e-4) << "T " << c.t << ": result " << level;
    }
}

TEST_F(BuildingLoadsTest, HotWaterLoad) {
    struct Case {
        int use;
        float annualT, efficiency;
        int absent;
        double expected;  // W/m3 for 4 people in 400 m3
    };
    // Water is heated to 45 degrees, so 15 leaves 30 K. One person then needs 30 x 40 x 4180 =
    // 5016000 J a day, or 61.11 W at an efficiency of 0.95; 0.01 people per m3 and an occupancy of
    // 0.95 make 0.5806 W/m3.
    const Case cases[] = {
        // 30 K x 40 l x 4180 / (0.95 x 86400) x 0.01 x 0.95
        {0, 15.0f, 0.95f, 0, 0.58055554},
        {2, 15.0f, 0.95f, 0, 0.058055554 * 0.65 / 0.95},  // 4 l, occupancy 0.65
        {0, 45.0f, 0.95f, 0, 0.0},                        // water needs no heating
        {0, 15.0f, 0.95f, 1, 0.0},                        // no hot-water system
        {0, 15.0f, 0.0f, 0, 0.58055554 * 0.95},           // no efficiency: counts as 1
    };
    for (const Case& c : cases) {
        project.buildingUse = c.use;
        project.buildingVolume = 400.0f;
        project.occupants = 4.0f;
        project.hotWaterEfficiency = c.efficiency;
        project.hotWaterSystemAbsent = c.absent;
        setClimateValue(valueT, c.annualT);
        computeHotWater();
        EXPECT_NEAR(project.hotWaterLoad, c.expected, 1e-6)
            << "use " << c.use << ", T " << c.annualT << ", efficiency " << c.efficiency
            << ", absent " << c.absent << ": result " << project.hotWaterLoad;
        // Demand and load are equal only until computeSolarHotWater takes the solar share off the
        // load; the demand keeps the full amount.
        EXPECT_EQ(project.hotWaterDemand, project.hotWaterLoad);
    }
}

// The efficiencies sum to 1.4, so 10 m2 yield 24.93 x 1.4 x 10 = 349 W, which is 0.349 W/m3 in
// 1000 m3 and, over 8760 hours, 3057.6 kWh.
TEST_F(BuildingLoadsTest, SolarHotWaterShare) {
    struct Case {
        float area;
        int absent;
        double remaining;  // hotWaterLoad after the solar share
    };
    // Equal seasons: w = 91 x 100 / 365 = 24.93 W/m2 in each; g = w x c x area.
    const Case cases[] = {
        {10.0f, 0, 0.58055554 - 0.34904111},
        {100.0f, 0, 0.0},  // collectors cover more than the demand
        {10.0f, 1, 0.0},   // no system: the share is still computed
    };
    for (const Case& c : cases) {
        ProjectRecord& p = project;
        p.buildingVolume = 1000.0f;
        p.occupants = 10.0f;  // the same 0.58 W/m3 as 4 people in 400 m3
        p.hotWaterEfficiency = 0.95f;
        p.hotWaterSystemAbsent = c.absent;
        p.solarThermalArea = c.area;
        const float efficiency[seasonCount] = {0.3f, 0.4f, 0.5f, 0.2f};
        std::memcpy(p.collectorEfficiency, efficiency, sizeof efficiency);
        setClimateValue(valueT, 15.0f);
        setClimateValue(valueR, 100.0f);
        computeHotWater();
        // Twice, as the solar hot-water dialog runs it again after the calculation did.
        computeSolarHotWater();
        // The second run must leave the same remainder. Taking the share off the already reduced
        // load would bring the first case from 0.2315 down to 0.
        computeSolarHotWater();
        // The share is not capped at the demand: 100 m2 give 3.49 W/m3 against a demand of 0.58,
        // and only the remaining load stops at 0.
        const double share = 0.34904111 * c.area / 10.0;
        expectRelative(p.meanCollectorEfficiency, 0.35, 1e-6, "mean collector efficiency");
        expectRelative(p.solarThermalProduction, 3057.6001 * c.area / 10.0, 1e-6,
                       "production, kWh");
        expectRelative(p.solarHotWaterLoad, share, 1e-6, "solar share, W/m3");
        EXPECT_NEAR(p.hotWaterLoad, c.remaining, 1e-6)
            << "area " << c.area << ", absent " << c.absent << ": result " << p.hotWaterLoad;
        EXPECT_NEAR(p.hotWaterDemand, c.absent ? 0.0 : 0.58055554, 1e-6);
    }
}

TEST_F(BuildingLoadsTest, SpecialEquipmentPowerSwitchesAtTenMetres) {
    struct Case {
        int use;
        float height, footprint;
        double expected;  // applianceLoad, W/m3, in 1000 m3
    };
    // For uses 0 and 2 the special equipment draws 1 W per m2 of footprint below 10 m, at least
    // 200 W, and 7.5 W from 10 m on, at least 1500 W. The second case gives 0.15 + 1500 x 0.06 /
    // 1000 = 0.24 W/m3.
    const Case cases[] = {
        {0, 9.9f, 100.0f, 0.15 + 200.0 * 0.06 / 1000.0},    // 100 W raised to 200
        {0, 10.0f, 100.0f, 0.15 + 1500.0 * 0.06 / 1000.0},  // 750 W raised to 1500
        {0, 9.9f, 1000.0f, 0.15 + 1000.0 * 0.06 / 1000.0},
        {0, 10.0f, 1000.0f, 0.15 + 7500.0 * 0.06 / 1000.0},
        {2, 10.0f, 100.0f, 1.5 + 1500.0 * 0.1 / 1000.0},
        {3, 10.0f, 100.0f, 0.2 * 8.0 + 2000.0 * 0.25 / 1000.0},  // custom: 2 kW
    };
    for (const Case& c : cases) {
        ProjectRecord& p = project;
        p.buildingUse = c.use;
        p.buildingVolume = 1000.0f;
        p.buildingHeight = c.height;
        p.footprintArea = c.footprint;
        // The custom values are set for every case, so the fixed uses also show that they ignore
        // them; only use 3 reads them.
        p.applianceTimeFraction = 0.2f;
        p.applianceDensity = 8.0f;
        p.extraAppliancePower = 2.0f;
        p.extraApplianceTimeFraction = 0.25f;
        p.gainSchedule = 1;
        computeAppliances();
        EXPECT_NEAR(p.applianceLoad, c.expected, 1e-6)
            << "use " << c.use << ", height " << c.height << ", footprint " << c.footprint
            << ": result " << p.applianceLoad;
        // Schedule 1 gives use 3 its 0.5. The energy is checked against the computed load, so a
        // wrong load fails only the check above: 0.24 W/m3 at 0.95 makes 1997 Wh/m3.
        const double occupancy = c.use == 0 ? 0.95 : c.use == 2 ? 0.65 : 0.5;
        expectRelative(p.applianceEnergy, occupancy * p.applianceLoad * 8760.0, 1e-6,
                       "appliance energy, Wh/m3");
    }
}

TEST_F(BuildingLoadsTest, CookingAndGainLevelsByUse) {
    struct Case {
        int use;
        double cooking, level1, level2, level3;
    };
    // 10 people in 1000 m3; solar 0.1, hot water 0.2, appliances 1.0, lighting term 0.5;
    // use 3: ftus 0.4, met 100, cooking 20 W per person, gain pattern 2 (occupancy 0.65).
    const Case cases[] = {
        {0, 0.57, 0.6 + 0.06 + 0.114 + 1.3, 1.2 + 0.12 + 0.8 + 1.5 + 0.285, 0.03 + 0.15 + 0.6},
        {1, 0.075, 0.13 + 0.06 + 0.015 + 1.3, 1.3 + 0.12 + 0.8 + 1.5 + 0.0375, 0.78},
        {2, 0.0, 0.42 + 0.06 + 1.3, 1.4 + 0.12 + 0.8 + 1.5, 0.78},
        {3, 0.13, 0.4 + 0.06 + 0.026 + 1.3, 1.3 + 0.12 + 0.8 + 1.5 + 0.065, 0.78},
    };
    for (const Case& c : cases) {
        ProjectRecord& p = project;
        p.buildingUse = c.use;
        p.buildingVolume = 1000.0f;
        p.occupants = 10.0f;
        p.usageFactor = 0.4f;
        p.gainDensity = 100.0f;
        p.cookingPower = 20.0f;
        p.gainSchedule = 2;
        // These loads are set by hand rather than computed, so that an error in the hot-water or
        // appliance functions cannot show up here.
        p.solarHotWaterLoad = 0.1f;
        p.hotWaterLoad = 0.2f;
        p.applianceLoad = 1.0f;
        p.lightingGainTerm = 0.5f;
        // Cooking comes first because the gain levels include it; the other way round they would
        // hold the load of the case before.
        computeCooking();
        computeGainLevels();
        const auto message = [&](const char* what, double result) {
            return ::testing::Message() << "use " << c.use << ", " << what << ": result " << result;
        };
        EXPECT_NEAR(p.cookingLoad, c.cooking, 1e-6) << message("cooking", p.cookingLoad);
        EXPECT_NEAR(p.gainLevel1, c.level1, 1e-5) << message("level 1", p.gainLevel1);
        EXPECT_NEAR(p.gainLevel2, c.level2, 1e-5) << message("level 2", p.gainLevel2);
        EXPECT_NEAR(p.gainLevel3, c.level3, 1e-5) << message("level 3", p.gainLevel3);
    }
}

bool finite(float v) {
    return std::isfinite(v);
}

TEST_F(BuildingLoadsTest, DegenerateRecordsGiveFiniteLoads) {
    // An empty record, and one with people but no volume, no efficiency, no footprint and
    // an unreadable lighting term.
    for (int variant = 0; variant < 2; ++variant) {
        std::memset(&project, 0, sizeof project);
        // Nonzero amounts over a volume, footprint and efficiency of 0 would give infinities,
        // where the empty record would give 0/0.
        if (variant == 1) {
            project.occupants = 10.0f;
            project.facadeArea = 100.0f;
            project.solarThermalArea = 5.0f;
            project.collectorEfficiency[0] = 0.4f;
            // A use outside the 0 to 3 of the other tests must still give finite loads.
            project.buildingUse = 7;
            // NAN spreads through any sum it enters, so finite gain levels show that it was kept
            // out.
            project.lightingGainTerm = NAN;
            setClimateValue(valueL, 60.0f);
            setClimateValue(valueT, 15.0f);
        }
        computeUseLoads();
        computeGainLevels();
        const ProjectRecord& p = project;
        // A failure names only the position in this list, counted from 0: result 0 is mi and
        // result 16 the wall partition area. Negative values pass, as only finiteness is asked.
        const float results[] = {p.mi,
                                 p.mp,
                                 p.interiorNoiseLevel,
                                 p.hotWaterLoad,
                                 p.hotWaterDemand,
                                 p.solarHotWaterLoad,
                                 p.meanCollectorEfficiency,
                                 p.solarThermalProduction,
                                 p.cookingLoad,
                                 p.applianceLoad,
                                 p.applianceEnergy,
                                 p.gainLevel1,
                                 p.gainLevel2,
                                 p.gainLevel3,
                                 seasonInteriorNoise(spring),
                                 floorPartitionArea(),
                                 wallPartitionArea()};
        // The thermal response and the heating warm-up divide by it.
        EXPECT_GT(p.mi, 0.0f) << "variant " << variant;
        for (std::size_t i = 0; i < sizeof results / sizeof results[0]; ++i)
            EXPECT_TRUE(finite(results[i]))
                << "variant " << variant << ", result " << i << ": " << results[i];
    }
}

}  // namespace
