// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "calc/fourier.h"
#include "calc/site_climate.h"
#include "calc/solar_geometry.h"
#include "calc/surroundings_shading.h"
#include "project/project_record.h"

namespace {

// Checks how buildings, trees and water around the site shade it and change its climate. The map
// is a grid of cells with material, height and ground level; rays from the building at cell (100,
// 91) meet it at rings whose distance grows as a power of ten, 100 m at ring 45. From the map come
// horizon profiles by azimuth and area statistics, and these, with the solar geometry, correct the
// day values of each season in place. computeShadingStage runs the whole chain, while other tests
// call single steps and store the inputs of a step by hand. All of this works on the global
// project record, so tests call SetUp again between cases.
double distanceOfRing(double r) {
    return std::pow(10.0, 2.0 * r / 45.0);
}

// Works with the full M_PI, so the expected angles do not depend on the conversion factors of the
// code under test.
double degrees(double radians) {
    return radians * 180.0 / M_PI;
}

class SurroundingsShadingTest : public CalculationFixture {
  protected:
    void SetUp() override {
        CalculationFixture::SetUp();
        project.latitude = 41.4f;
        // Material 4 is empty ground, so a test starts with an open site. Filling by bytes works
        // because a material takes one byte.
        std::memset(project.surroundingsType, 4, sizeof project.surroundingsType);
        for (SeasonClimate& season : project.climate.seasons) {
            for (DayValues* day : {&season.dayA, &season.dayB, &season.dayC}) {
                (*day)[valueR] = 200.0f;
                (*day)[valueT] = 15.0f;
                (*day)[valueDT] = 8.0f;
                (*day)[valueHrel] = 60.0f;
                (*day)[valueVspeed] = 4.0f;
                (*day)[valueE] = 8000.0f;
                (*day)[valueL] = 50.0f;
            }
            // Day C has a quarter of the radiation of the others. A common factor then shows in
            // both values, 180 and 45, whereas a fixed deduction would not.
            season.dayC[valueR] = 50.0f;
            std::memcpy(season.sequence, "ABCABCABCABCAB", 15);
        }
    }

    // Height and ground are levels above the same zero. Vegetation of 10 m on ground of 5 m is
    // therefore stored as 15 and 5.
    static void setCell(int d, int e, int type, int height, int ground) {
        project.surroundingsType[d][e] = static_cast<std::uint8_t>(type);
        project.surroundingsHeight[d][e] = height;
        project.surroundingsGround[d][e] = ground;
    }
    // Every cell a ray can reach (the border rows and columns excluded).
    static void fillMap(int type, int height, int ground) {
        for (int d = 1; d < surroundingsColumns; ++d)
            for (int e = 1; e < surroundingsRows; ++e)
                setCell(d, e, type, height, ground);
    }
    // Reaches all twelve days, three types in four seasons, so the result does not depend on the
    // sequence.
    static void setDayValue(int index, float value) {
        for (SeasonClimate& season : project.climate.seasons)
            for (DayValues* day : {&season.dayA, &season.dayB, &season.dayC})
                (*day)[index] = value;
    }
};

TEST(RingAreaTest, GroundAreaOfOneCellPerRing) {
    // (x(r) - x(r - 1)) x 2 pi x(r) / (2 pi r) with x(r) = 10^(2r/45).
    const struct {
        int r;
        double expected;
    } cases[] = {{9, 0.0681958}, {22, 0.3991474}, {45, 21.616627}, {90, 108083.1356}};
    // For r = 45, x is 100 and the ring before it lies at 90.27, so the area is 9.73 x 100 / 45 =
    // 21.62.
    for (const auto& c : cases) {
        const double result = ringArea(c.r);
        EXPECT_NEAR(result, c.expected, 1e-5 * c.expected)
            << "r " << c.r << ": " << result << ", expected " << c.expected;
    }
    // Ring 0 would divide by its own number, so it is defined as 0.
    EXPECT_EQ(ringArea(0), 0.0f);
}

TEST_F(SurroundingsShadingTest, WithoutSurroundingsOnlyTheTenPercentRadiationLossRemains) {
    // At 75 degrees the summer sun never sets: the whole range of 359 steps is day.
    for (float latitude : {41.4f, 75.0f}) {
        // The stage lowers the day values in place; without a new start the second latitude would
        // find 180 instead of 200.
        SetUp();
        project.latitude = latitude;
        computeShadingStage();
        for (int i = 0; i < azimuthSteps; ++i) {
            ASSERT_EQ(project.horizonSolid[i], 0.0f);
            ASSERT_EQ(project.horizonEvergreen[i], 0.0f);
            ASSERT_EQ(project.horizonDeciduous[i], 0.0f);
        }
        const float statistics[] = {project.solidArea,       project.waterArea,
                                    project.deciduousArea,   project.evergreenArea,
                                    project.waterWeight,     project.evergreenWeight,
                                    project.deciduousWeight, project.solidElevation};
        for (float value : statistics)
            EXPECT_EQ(value, 0.0f);
        // k falls with latitude: 0.586 at 41.4 degrees and 0.25 at 75. The ten percent loss acts
        // on this share of E only, so 8000 becomes 7531.2 and 7800.
        const double k = 0.65 - (latitude - 35) * 0.01;
        for (int s = 0; s < seasonCount; ++s) {
            EXPECT_EQ(project.horizonSum[s], 0.0f);
            for (int sector = 0; sector < obstructionSectors; ++sector)
                EXPECT_EQ(project.sectorObstruction[s][sector], 0.0f);
            const SeasonClimate& season = project.climate.seasons[s];
            EXPECT_EQ(season.dayB[valueVspeed], 4.0f);
            EXPECT_EQ(season.dayB[valueL], 50.0f);
            EXPECT_EQ(project.obstructedSolarSteps[s], 0.0f) << "latitude " << latitude;
            EXPECT_FLOAT_EQ(season.dayA[valueR], 180.0f)
                << "latitude " << latitude << " season " << s;
            EXPECT_FLOAT_EQ(season.dayC[valueR], 45.0f)
                << "latitude " << latitude << " season " << s;
            EXPECT_NEAR(season.dayB[valueE], 8000 * (1 - k + 0.9 * k), 1e-2);
        }
    }
    // The record still holds the results of the last latitude, 75 degrees.
    EXPECT_EQ(project.dayLengthSteps[summer], 359.0f);
}

TEST_F(SurroundingsShadingTest, PolarNightIsNotObstructed) {
    // A sun that never rises has the altitude -1 at every step: nothing obstructs it, so
    // the season keeps its radiation like an open site (f = 0.9).
    project.latitude = 75.0f;
    computeShadingStage();
    // The steps are the same as for a polar day. Only the altitudes tell the two apart, so the
    // range alone must not be taken as daylight.
    EXPECT_EQ(project.firstDayStep[winter], 0.0f);
    EXPECT_EQ(project.lastDayStep[winter], 359.0f);
    EXPECT_EQ(project.dayLengthSteps[winter], 359.0f);
    EXPECT_EQ(project.obstructedSolarSteps[winter], 0.0f);
    const SeasonClimate& season = project.climate.seasons[winter];
    EXPECT_FLOAT_EQ(season.dayA[valueR], 180.0f);
    EXPECT_FLOAT_EQ(season.dayC[valueR], 45.0f);
    // Gives k = 0.25 and E = 8000 x 0.975 = 7800, as for an open site at this latitude.
    const double k = 0.65 - (75 - 35) * 0.01;
    EXPECT_NEAR(season.dayB[valueE], 8000 * (1 - k + 0.9 * k), 1e-2);
}

TEST_F(SurroundingsShadingTest, OneCellEastRaisesTheProfileOfItsMaterial) {
    struct Case {
        const char* name;
        int type, height, ground;
        double solid, evergreen, deciduous;  // profiles at azimuth 90, degrees
    };
    // Cell (145, 91) is 45 cells east of the building: 100 m away.
    const double rise = degrees(std::atan2(130, 100)) - degrees(std::atan2(30, 100));
    // A solid is seen from the zero level up, so 100 m at 100 m gives 45 degrees whatever its
    // ground. Vegetation counts only above its ground: 52.43 - 16.70 = 35.73 degrees. Water, empty
    // and unknown cells add nothing, even with a height.
    const Case cases[] = {
        {"solid", 0, 100, 100, 45, 0, 0},
        {"evergreen on raised ground", 1, 130, 30, 0, rise, 0},
        {"deciduous on raised ground", 2, 130, 30, 0, 0, rise},
        {"water casts no shade", 3, 100, 0, 0, 0, 0},
        {"empty", 4, 100, 0, 0, 0, 0},
        {"unknown material", 7, 100, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        setCell(145, 91, c.type, c.height, c.ground);
        computeHorizonProfiles();
        EXPECT_NEAR(project.horizonSolid[90], c.solid, 1e-4) << c.name;
        EXPECT_NEAR(project.horizonEvergreen[90], c.evergreen, 1e-4) << c.name;
        EXPECT_NEAR(project.horizonDeciduous[90], c.deciduous, 1e-4) << c.name;
        // The next ray outward meets the same cell one ring farther, at azimuth 91.
        if (c.type == 0) {
            // Ring 46 lies at 110.8 m, so the same 100 m appear under 42.1 degrees.
            EXPECT_NEAR(project.horizonSolid[91], degrees(std::atan2(100, distanceOfRing(46))),
                        1e-4);
        }
        // One cell must not leak into the other azimuths; 90 and 91 are the two rays that meet it.
        for (int i = 0; i < azimuthSteps; ++i) {
            if (i == 90 || i == 91) continue;
            ASSERT_EQ(
                project.horizonSolid[i] + project.horizonEvergreen[i] + project.horizonDeciduous[i],
                0.0f)
                << c.name << " azimuth " << i;
        }
    }
}

TEST_F(SurroundingsShadingTest, FastProfilesAndStatisticsGiveTheReferenceBits) {
    struct Case {
        const char* name;
        int lowHeight, highHeight, lowGround, highGround;
        int materials;  // materials drawn from 0 .. materials - 1 (4 empty, above unknown)
        int blockSize;  // cells of one square share a cell, as a brush paints them
    };
    // With six materials 4 and 5 occur as well, one empty and one unknown. In the last case height
    // minus ground can leave the range of int, as INT_MIN - INT_MAX does.
    const Case cases[] = {
        {"random heights", -50, 500, 0, 60, 6, 1},
        {"painted blocks", 0, 60, 0, 20, 5, 6},
        {"hills and towers", 0, 3000, 0, 3000, 4, 3},
        {"vegetation on sunken ground", -100, 100, -200, 50, 3, 1},
        {"vegetation on flat ground", 0, 500, 0, 0, 3, 1},
        {"extreme heights", INT_MIN, INT_MAX, INT_MIN, INT_MAX, 4, 1},
    };
    // A fixed seed draws the same maps on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(20261218);
    for (const Case& c : cases) {
        std::uniform_int_distribution<int> height(c.lowHeight, c.highHeight);
        std::uniform_int_distribution<int> ground(c.lowGround, c.highGround);
        std::uniform_int_distribution<int> material(0, c.materials - 1);
        // One draw fills a whole square. The inner loops also stop at the edge of the map, because
        // its size need not be a multiple of the block.
        for (int d0 = 0; d0 < surroundingsColumns; d0 += c.blockSize) {
            for (int e0 = 0; e0 < surroundingsRows; e0 += c.blockSize) {
                const int t = material(random);
                const int h = height(random);
                const int g = ground(random);
                for (int d = d0; d < d0 + c.blockSize && d < surroundingsColumns; ++d)
                    for (int e = e0; e < e0 + c.blockSize && e < surroundingsRows; ++e)
                        setCell(d, e, t, h, g);
            }
        }
        computeHorizonProfilesReference();
        computeSurroundingsStatisticsReference();
        // Both versions write to the same fields, so the reference results have to be copied
        // before the fast version runs.
        const ProjectRecord reference = project;
        // Overwrites what the reference left behind. A fast version that skipped a field would
        // otherwise pass with the reference's own values.
        std::memset(project.horizonSolid, 0x7F, sizeof project.horizonSolid);
        project.solidElevation = -7.0f;
        computeHorizonProfiles();
        computeSurroundingsStatistics();
        // Compares bytes, which is stricter than == on floats: 0 and -0 count as different.
        const auto same = [&](const auto& field, const auto& referenceField) {
            return std::memcmp(&field, &referenceField, sizeof field) == 0;
        };
        EXPECT_TRUE(same(project.horizonSolid, reference.horizonSolid)) << c.name;
        EXPECT_TRUE(same(project.horizonEvergreen, reference.horizonEvergreen)) << c.name;
        EXPECT_TRUE(same(project.horizonDeciduous, reference.horizonDeciduous)) << c.name;
        // Walks through eight floats from solidArea on. They have to stay next to each other in
        // the record, with solidArea first.
        const float* statistics = &project.solidArea;
        const float* expected = &reference.solidArea;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(statistics[i], expected[i]) << c.name << ": statistic " << i;
        // Two empty results would be equal as well; these checks make sure that the map did cast
        // shade and cover ground.
        EXPECT_GT(reference.solidArea, 0.0f) << c.name;
        EXPECT_GT(reference.horizonSolid[200] + reference.horizonEvergreen[200], 0.0f) << c.name;
    }
}

// The stage takes the profiles and statistics again while the grids are unchanged: each
// grid painted anew (material, height, ground) is computed afresh, and what a variant left
// in the record's profiles never stands for the grids' own.
TEST_F(SurroundingsShadingTest, StageComputesTheSurroundingsAgainOnlyWhenAGridChanged) {
    // Keeps what the stage left, computes the profiles and statistics directly from the grids and
    // compares the two. Afterwards the record holds the direct results, so the checks that follow
    // a call read those.
    const auto expectFresh = [](const char* what) {
        const ProjectRecord taken = project;
        computeHorizonProfiles();
        computeSurroundingsStatistics();
        EXPECT_EQ(
            std::memcmp(taken.horizonSolid, project.horizonSolid, sizeof project.horizonSolid), 0)
            << what;
        EXPECT_EQ(std::memcmp(taken.horizonEvergreen, project.horizonEvergreen,
                              sizeof project.horizonEvergreen),
                  0)
            << what;
        EXPECT_EQ(std::memcmp(&taken.solidArea, &project.solidArea, 8 * sizeof(float)), 0) << what;
    };
    setCell(145, 91, 0, 100, 0);
    computeShadingStage();
    expectFresh("first");
    EXPECT_GT(project.horizonSolid[90], 0.0f);

    // The grids stay as they were, but the results in the record are spoiled. The stage has to put
    // the right values back, not merely skip the work.
    std::memset(project.horizonSolid, 0, sizeof project.horizonSolid);
    project.solidArea = -1.0f;
    computeShadingStage();
    expectFresh("the same grids, their results overwritten");
    EXPECT_GT(project.horizonSolid[90], 0.0f);

    const struct {
        const char* what;
        int type, height, ground;
    } paintings[] = {
        {"a higher solid", 0, 200, 0},
        {"evergreen instead", 1, 200, 0},
        {"on raised ground", 1, 200, 50},
    };
    for (const auto& p : paintings) {
        // There is no SetUp here on purpose of the comparison: a painting must follow the one
        // before it.
        setCell(145, 91, p.type, p.height, p.ground);
        computeShadingStage();
        expectFresh(p.what);
    }
    EXPECT_EQ(project.horizonSolid[90], 0.0f) << "the solid was painted over";
    // The last painting leaves atan(200 / 100) - atan(50 / 100) = 63.43 - 26.57 = 36.87 degrees.
    EXPECT_GT(project.horizonEvergreen[90], 0.0f);
}

TEST_F(SurroundingsShadingTest, EffectiveHorizonCountsLeavesBySeason) {
    struct Case {
        int season;
        float solid, evergreen, deciduous;
        double expected;
    };
    // Evergreen counts 0.8 of its angle in all seasons, deciduous 0.8 in summer and autumn but
    // 0.24 in winter and spring: 0.8 x 5 + 0.24 x 10 = 6.4. Vegetation matters only if its
    // weighted angle exceeds the solid. In summer 0.8 x 30 = 24 is above 10, which gives 10 + 0.8
    // x (30 - 10) = 26; in winter 0.24 x 30 = 7.2 is not, so 10 remains.
    const Case cases[] = {
        {summer, 0, 0, 10, 8},   {autumn, 0, 5, 10, 12},  {spring, 0, 0, 10, 2.4},
        {winter, 0, 5, 10, 6.4}, {summer, 20, 0, 10, 20}, {summer, 10, 0, 30, 26},
        {winter, 10, 0, 30, 10},
    };
    for (const Case& c : cases) {
        // All three profiles are set in each case, so nothing is left over from the case before.
        project.horizonSolid[17] = c.solid;
        project.horizonEvergreen[17] = c.evergreen;
        project.horizonDeciduous[17] = c.deciduous;
        const float result = effectiveHorizon(c.season, 17);
        EXPECT_NEAR(result, c.expected, 1e-5)
            << "season " << c.season << " solid " << c.solid << " evergreen " << c.evergreen
            << " deciduous " << c.deciduous << ": " << result << ", expected " << c.expected;
    }
}

TEST_F(SurroundingsShadingTest, SectorObstructionSectorBoundaries) {
    // 54 degrees at one azimuth index is 54 / 60 of a one-degree share of its sector.
    const struct {
        int index, sector;
        double expected;
    } cases[] = {{0, 0, 0.01},    {44, 0, 0.01},   {315, 0, 0.01},  {359, 0, 0.01}, {45, 1, 0.015},
                 {104, 1, 0.015}, {105, 2, 0.015}, {164, 2, 0.015}, {165, 3, 0.03}, {194, 3, 0.03},
                 {195, 4, 0.015}, {254, 4, 0.015}, {255, 5, 0.015}, {314, 5, 0.015}};
    // The sectors differ in width: sector 0 spans 90 degrees across north, sector 3 only 30 and
    // the others 60. The same 0.9 therefore gives 0.9 / 90 = 0.01, 0.9 / 30 = 0.03 and 0.9 / 60 =
    // 0.015.
    for (const auto& c : cases) {
        SetUp();
        project.horizonSolid[c.index] = 54.0f;
        for (int sector = 0; sector < obstructionSectors; ++sector) {
            computeSectorObstruction(summer, sector);
            const double expected = sector == c.sector ? c.expected : 0.0;
            EXPECT_NEAR(project.sectorObstruction[summer][sector], expected, 1e-7)
                << "index " << c.index << " sector " << sector;
        }
    }
    // An angle of 90 would be 90 / 60 = 1.5 of a share, but the obstruction ends at 1.
    for (int i = 0; i < azimuthSteps; ++i)
        project.horizonSolid[i] = 90.0f;
    for (int sector = 0; sector < obstructionSectors; ++sector) {
        computeSectorObstruction(winter, sector);
        EXPECT_EQ(project.sectorObstruction[winter][sector], 1.0f) << "sector " << sector;
    }
}

TEST_F(SurroundingsShadingTest, MapFilledWithOneMaterialGivesItsFullWeight) {
    struct Case {
        const char* name;
        int type, height, ground;
        double water, evergreen, deciduous;
    };
    // The weights are normalised over all cells, so a full map gives the whole weight:
    // 1 for water, (own height / 45 + 0.1) / 40 for vegetation.
    const Case cases[] = {
        {"water", 3, 0, 0, 1, 0, 0},
        {"evergreen 40 m", 1, 40, 0, 0, (40.0 / 45 + 0.1) / 40, 0},
        {"deciduous 10 m on 5 m ground", 2, 15, 5, 0, 0, (10.0 / 45 + 0.1) / 40},
    };
    for (const Case& c : cases) {
        SetUp();
        fillMap(c.type, c.height, c.ground);
        computeSurroundingsStatistics();
        // The fixed 1e-9 is the margin for the two weights expected to be 0, where the relative
        // part vanishes.
        EXPECT_NEAR(project.waterWeight, c.water, 1e-4 * c.water + 1e-9) << c.name;
        EXPECT_NEAR(project.evergreenWeight, c.evergreen, 1e-4 * c.evergreen + 1e-9) << c.name;
        EXPECT_NEAR(project.deciduousWeight, c.deciduous, 1e-4 * c.deciduous + 1e-9) << c.name;
        // Picks the area of the material painted in this case.
        const float covered = c.type == 3   ? project.waterArea
                              : c.type == 1 ? project.evergreenArea
                                            : project.deciduousArea;
        EXPECT_GT(covered, 0.0f) << c.name;
        EXPECT_EQ(project.solidArea, 0.0f) << c.name;
        EXPECT_EQ(project.solidElevation, 0.0f) << c.name;
    }
}

TEST_F(SurroundingsShadingTest,
       SolidsOfAtLeastFortyFiveDegreesGiveFullElevationAndCoolByHalfADegree) {
    // Solids in the southern half only, each high enough to rise at least 45 degrees
    // from every ring that reaches it; the open north keeps the wind, which removes the
    // radiation and humidity terms from the temperature.
    for (int d = 1; d < surroundingsColumns; ++d) {
        for (int e = 92; e < surroundingsRows; ++e) {
            // A ray may count a cell as lying a little farther out than its centre, hence 1.5
            // cells of margin. A cell 45 rows south is built up to the distance of ring 46.5, 117
            // m, and still rises above 45 degrees from ring 46.
            const double distance = std::hypot(d - 100, e - 91);
            setCell(d, e, 0, static_cast<int>(std::ceil(distanceOfRing(distance + 1.5))), 0);
        }
    }
    setDayValue(valueVspeed, 20.0f);
    computeShadingStage();
    EXPECT_EQ(project.solidElevation, 1.0f);
    EXPECT_GT(project.solidArea, 0.0f);
    for (int s = 0; s < seasonCount; ++s) {
        // Sector 0 looks north, where the map is empty.
        EXPECT_EQ(project.sectorObstruction[s][0], 0.0f);
        EXPECT_GT(project.obstructedSolarSteps[s], 0.0f) << "season " << s;
        // Day A has four times the radiation of day C. That both cool from 15 to 14.5 shows that
        // no radiation term is left.
        for (const DayValues* day :
             {&project.climate.seasons[s].dayA, &project.climate.seasons[s].dayC})
            EXPECT_NEAR((*day)[valueT], 14.5f, 1e-5) << "season " << s;
    }
}

TEST_F(SurroundingsShadingTest, DeciduousLeavesCountFullyOnlyInSummerAndAutumn) {
    // The correction reads the day steps of the season, so the geometry has to be there first.
    computeSolarGeometry();
    // Stored by hand, and the correction is called directly, because the full stage would compute
    // the weight anew from the empty map.
    project.deciduousWeight = 0.5f;
    setDayValue(valueVspeed, 20.0f);  // removes the radiation term from the swing
    // In the order spring, summer, autumn, winter. Without leaves 0.3 of the weight counts, 0.3 x
    // 0.5 = 0.15, so the swing of 8 becomes 7.88 instead of 7.6.
    const double swingFactor[seasonCount] = {1 - 0.15 * 0.1, 1 - 0.5 * 0.1, 1 - 0.5 * 0.1,
                                             1 - 0.15 * 0.1};
    for (int s = 0; s < seasonCount; ++s) {
        correctClimateForSurroundings(s);
        const DayValues& b = project.climate.seasons[s].dayB;
        EXPECT_NEAR(b[valueDT], 8 * swingFactor[s], 1e-5) << "season " << s;
        // L takes the full weight in all seasons: 50 x 0.97 = 48.5.
        EXPECT_NEAR(b[valueL], 50 * (1 - 0.5 * 0.06), 1e-5) << "season " << s;
    }
}

TEST_F(SurroundingsShadingTest, DegenerateInputsStoreOnlyFiniteValues) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    // In the all-zero record each cell is a solid of height 0, since 0 is the material of solids.
    // The border case paints only cells that no ray reaches, so it must act like an open site.
    const Case cases[] = {
        {"all-zero record", [] { std::memset(&project, 0, sizeof project); }},
        {"extreme heights",
         [] {
             fillMap(0, INT_MAX, INT_MIN);
             // Every second column becomes evergreen, deciduous or water far below its own ground,
             // next to solids of the greatest height.
             for (int d = 1; d < surroundingsColumns; d += 2)
                 for (int e = 1; e < surroundingsRows; ++e)
                     setCell(d, e, 1 + e % 3, INT_MIN, INT_MAX);
         }},
        {"only the border rows and columns painted",
         [] {
             for (int d = 0; d < surroundingsColumns; ++d)
                 setCell(d, 0, 0, 5000, 0);
             for (int e = 0; e < surroundingsRows; ++e)
                 setCell(0, e, 0, 5000, 0);
         }},
        {"no radiation, no wind, latitude 90",
         [] {
             project.latitude = 90.0f;
             setDayValue(valueR, 0.0f);
             setDayValue(valueVspeed, 0.0f);
             fillMap(0, 100000, 0);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Runs after the fixture's SetUp, which would otherwise undo it.
        c.setUp();
        // Both corrections come before the series are built, because the series are computed from
        // the day values.
        for (int s = 0; s < seasonCount; ++s)
            correctSiteClimate(s);
        computeShadingStage();
        buildExteriorTemperature();
        buildRadiation();
        // Reads the record as one run of floats from horizonSolid up to shapeCompactness. A member
        // of another type placed between the two would be read as a float too; the number in the
        // message counts from horizonSolid.
        const float* first = reinterpret_cast<const float*>(&project.horizonSolid);
        const float* end = reinterpret_cast<const float*>(&project.shapeCompactness);
        for (const float* v = first; v < end; ++v)
            ASSERT_TRUE(std::isfinite(*v)) << c.name << ": shading value " << (v - first);
        for (const SeasonClimate& season : project.climate.seasons)
            for (const DayValues* day : {&season.dayA, &season.dayB, &season.dayC})
                for (float v : day->value)
                    ASSERT_TRUE(std::isfinite(v)) << c.name << ": climate value";
        for (int s = 0; s < seasonCount; ++s) {
            for (int i = 0; i < seriesLength; ++i) {
                ASSERT_TRUE(std::isfinite(project.exteriorTempSeries[s][i])) << c.name;
                ASSERT_TRUE(std::isfinite(project.radiationSeries[s][i])) << c.name;
            }
            for (int k = 0; k < maxHarmonics; ++k)
                ASSERT_TRUE(std::isfinite(project.radiationHarmonics[s][k].re) &&
                            std::isfinite(project.exteriorTempHarmonics[s][k].im))
                    << c.name;
        }
        // Found by its name, so the text here has to match the one in the table.
        if (std::strcmp(c.name, "only the border rows and columns painted") == 0) {
            EXPECT_EQ(project.solidArea, 0.0f);
            EXPECT_EQ(project.horizonSum[summer], 0.0f);
        }
    }
}

TEST_F(SurroundingsShadingTest, SunTouchingTheHorizonAtOneStepKeepsTheUnobstructedLoss) {
    computeSolarGeometry();
    // Set after computeSolarGeometry, which would overwrite it. The day has one step and the
    // length 0, so a share of obstructed steps over that length would be 0 / 0.
    project.firstDayStep[winter] = 180.0f;
    project.lastDayStep[winter] = 180.0f;
    project.dayLengthSteps[winter] = 0.0f;
    correctClimateForSurroundings(winter);
    const DayValues& a = project.climate.seasons[winter].dayA;
    // The loss of an open site, 200 x 0.9.
    EXPECT_FLOAT_EQ(a[valueR], 180.0f);
    for (float v : a.value)
        EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
