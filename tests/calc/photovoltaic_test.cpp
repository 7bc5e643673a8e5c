// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <cstring>

#include "calc/fourier.h"
#include "calc/photovoltaic.h"
#include "project/project_record.h"

namespace {

// Checks the photovoltaic calculation from the tilt factor and the cell efficiency, through the
// efficiency of a season, to the annual yield. The functions read and write the global project
// record, so a test stores its inputs there, calls the computation and reads the results back. The
// yield tests store pvSeasonEfficiency by hand and so do not depend on
// computePvSeasonEfficiencies. The fixture makes all days of the sequence type A, so that dayA
// alone sets a season's radiation.
class PhotovoltaicTest : public CalculationFixture {
  protected:
    void SetUp() override {
        CalculationFixture::SetUp();
        // Fifteen bytes are the 14 day letters and the terminating zero.
        for (SeasonClimate& season : project.climate.seasons)
            std::memcpy(season.sequence, "AAAAAAAAAAAAAA", 15);
    }
};

TEST_F(PhotovoltaicTest, TiltFactorInterpolatesWithinBandsAndLimitsTheInclination) {
    struct Case {
        int season;
        float inclination;
        float expected;
    };
    const Case cases[] = {
        {summer, 50.0f, 1.7967f},  // 1.87 + (1.65 - 1.87) x 0.06666667 x 5
        {summer, 30.0f, 2.0f},    {spring, 0.0f, 1.64f}, {winter, 90.0f, 1.0f},
        {winter, 52.7f, 1.0887f},  // truncated to 52: 1.07 + 0.04 x 7 / 15
        {autumn, 15.0f, 1.11f},    // shared bound of the first two bands
        {autumn, 100.0f, 1.0f},    // looked up as 90
        {spring, -10.0f, 1.64f},   // looked up as 0
        {spring, NAN, 1.64f},
    };
    // The tolerance is tight enough to show the truncation: 52.7 used as it stands would give 1.07
    // + 0.04 x 7.7 / 15 = 1.0905, not 1.0887.
    for (const Case& c : cases) {
        const float result = pvTiltFactor(c.season, c.inclination);
        EXPECT_NEAR(result, c.expected, 1e-4f)
            << "season=" << c.season << " inclination=" << c.inclination << " result=" << result
            << " expected=" << c.expected;
    }
}

TEST_F(PhotovoltaicTest, CellEfficiencyByType) {
    // Types 3 and -1 lie outside 0 to 2 and fall back to the 0.15 of type 0.
    const struct {
        int type;
        float expected;
    } cases[] = {{0, 0.15f}, {1, 0.12f}, {2, 0.08f}, {3, 0.15f}, {-1, 0.15f}};
    for (const auto& c : cases)
        EXPECT_EQ(pvCellEfficiency(c.type), c.expected) << "type=" << c.type;
}

TEST_F(PhotovoltaicTest, SeasonEfficienciesCombineCellOrientationAndTilt) {
    // At orientation 180 and inclination 90 both factors are 1 in all four seasons, which leaves
    // the bare 0.12 of cell type 1.
    project.pvCellType = 1;
    project.pvOrientation = 180.0f;
    project.pvInclination = 90.0f;
    computePvSeasonEfficiencies();
    for (int s = 0; s < seasonCount; ++s)
        EXPECT_NEAR(project.pvSeasonEfficiency[s], 0.12f, 1e-6f) << "season=" << s;

    project.pvCellType = 0;
    project.pvOrientation = 200.0f;
    project.pvInclination = 30.0f;
    computePvSeasonEfficiencies();
    EXPECT_NEAR(project.pvSeasonEfficiency[summer], 0.282f, 1e-5f)
        << "0.15 x tilt 2 x orientation 0.94, result=" << project.pvSeasonEfficiency[summer];
    // Winter differs from summer only in its tilt factor at 30 degrees, 0.97 against 2.
    EXPECT_NEAR(project.pvSeasonEfficiency[winter], 0.15f * 0.97f * 0.94f, 1e-5f);
}

TEST_F(PhotovoltaicTest, AnnualYieldWeightsSeasonsByRadiationAndDuration) {
    struct Case {
        float days[4];
        float radiation[4];
        float efficiency[4];
        float area;
        float volume;
        float meanEfficiency;
        float production;  // kWh per year
        float power;       // W/m3
    };
    // A season's weight is days / 365 x radiation. In the first case 25 + 50 + 25 + 12.5 = 112.5
    // W; this over 500 m3 is 0.225, times 8.76 is 985.5 kWh, and over 100 x 10 m2 is the mean
    // 0.1125. In the second, the efficiencies of 0.9 belong to seasons without days or without
    // radiation and must not show.
    const Case cases[] = {
        // equal weights of 25: g = 25, 50, 25, 12.5
        {{91.25f, 91.25f, 91.25f, 91.25f},
         {100.0f, 100.0f, 100.0f, 100.0f},
         {0.1f, 0.2f, 0.1f, 0.05f},
         10.0f,
         500.0f,
         0.1125f,
         985.5f,
         0.225f},
        // only spring and summer carry weight (36.5 / 109.5): mean = (0.1 + 3 x 0.2) / 4
        {{36.5f, 36.5f, 0.0f, 40.0f},
         {100.0f, 300.0f, 80.0f, 0.0f},
         {0.1f, 0.2f, 0.9f, 0.9f},
         2.0f,
         100.0f,
         0.175f,
         122.64f,  // (10 x 0.1 + 30 x 0.2) x 2 m2 x 8.76
         0.14f},
    };
    for (const Case& c : cases) {
        for (int s = 0; s < seasonCount; ++s) {
            project.climate.seasons[s].durationDays = c.days[s];
            project.climate.seasons[s].dayA[valueR] = c.radiation[s];
            project.pvSeasonEfficiency[s] = c.efficiency[s];
        }
        project.pvArea = c.area;
        project.buildingVolume = c.volume;
        computePhotovoltaics();
        EXPECT_NEAR(project.pvMeanEfficiency, c.meanEfficiency, 1e-5f * c.meanEfficiency)
            << "mean efficiency " << project.pvMeanEfficiency << " expected " << c.meanEfficiency;
        EXPECT_NEAR(project.pvProduction, c.production, 1e-5f * c.production)
            << "production " << project.pvProduction << " expected " << c.production;
        EXPECT_NEAR(project.pvPower, c.power, 1e-5f * c.power)
            << "power " << project.pvPower << " expected " << c.power;
    }
}

TEST_F(PhotovoltaicTest, NoRadiationOrNoVolumeStillGiveFiniteFigures) {
    // With all weights 0 a weighted mean would be 0 / 0, so the plain mean is expected: (0.1 + 0.2
    // + 0.3 + 0.2) / 4 = 0.2.
    const float efficiency[4] = {0.1f, 0.2f, 0.3f, 0.2f};
    for (int s = 0; s < seasonCount; ++s)
        project.pvSeasonEfficiency[s] = efficiency[s];
    project.pvArea = 5.0f;
    computePhotovoltaics();
    EXPECT_NEAR(project.pvMeanEfficiency, 0.2f, 1e-6f) << "plain mean of the four seasons";
    EXPECT_EQ(project.pvProduction, 0.0f);
    EXPECT_EQ(project.pvPower, 0.0f);

    // Now there is a yield to divide by the zero volume.
    project.climate.seasons[summer].durationDays = 90.0f;
    project.climate.seasons[summer].dayA[valueR] = 200.0f;
    computePhotovoltaics();  // the volume is still 0
    EXPECT_TRUE(std::isfinite(project.pvPower)) << project.pvPower;
    EXPECT_GT(project.pvPower, 0.0f);
}

}  // namespace
