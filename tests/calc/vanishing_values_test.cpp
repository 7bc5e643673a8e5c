// SPDX-License-Identifier: GPL-3.0-or-later
// Guards of divisors that vanish and of values that are no number: a result is a real
// number or clearly absent, never a believable figure made from a NaN or 1/1e-40.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "project/record_check.h"
#include "support/calculation_fixture.h"

namespace {

class VanishingValuesTest : public CalculationFixture {
  protected:
    // The default project that comes with the program, as loaded.
    void loadDefaultImage() {
        std::ifstream in(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(bytes.size(), sizeof project);
        std::memcpy(&project, bytes.data(), sizeof project);
        shapeChanged = false;
    }
};

TEST_F(VanishingValuesTest, VanishingDivisorsGiveNoInfiniteResult) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"heating efficiency 1e-40", [] { project.heatingEfficiency = 1e-40f; }},
        {"cooling efficiency -1e-38", [] { project.coolingEfficiency = -1e-38f; }},
        {"hot-water efficiency 1e-40", [] { project.hotWaterEfficiency = 1e-40f; }},
        {"volume 1e-40", [] { project.buildingVolume = 1e-40f; }},
        {"volume -1e-30", [] { project.buildingVolume = -1e-30f; }},
        {"compactness 1e-40",
         [] {
             project.shapeCompactness = 1e-40f;
             shapeChanged = true;
         }},
    };
    for (const Case& c : cases) {
        loadDefaultImage();
        c.change();
        runCalculation();
        EXPECT_EQ(firstNonFiniteResult(), "") << c.what;
    }
}

// A tiny efficiency counts as no system, as 0 did before.
TEST_F(VanishingValuesTest, VanishingEfficiencyConsumesNothing) {
    loadDefaultImage();
    project.heatingEfficiency = 1e-40f;
    runCalculation();
    for (int s = 0; s < seasonCount; ++s)
        EXPECT_EQ(project.heatingConsumption[s], 0.0f) << s;
    EXPECT_EQ(consumptionByUse[useHeating], 0.0f);
    EXPECT_GT(project.heatingNeed[winter], 0.0f) << "the need itself is still computed";
}

// Protects the fault where a NaN sensation temperature compared false with the set
// point and so counted as no shortfall: heating and cooling 0, a believable result.
TEST_F(VanishingValuesTest, NanSensationTemperatureIsNoNeedRatherThanZero) {
    loadDefaultImage();
    runCalculation();
    project.sensationTempSeries[winter][100] = std::numeric_limits<float>::quiet_NaN();
    project.sensationTempSeries[summer][300] = std::numeric_limits<float>::quiet_NaN();
    computeHeatingNeed(winter);
    computeCoolingNeed(summer);
    EXPECT_TRUE(std::isnan(project.heatingNeed[winter])) << project.heatingNeed[winter];
    EXPECT_TRUE(std::isnan(project.coolingNeed[summer])) << project.coolingNeed[summer];
    computeAnnualTotals();
    EXPECT_TRUE(std::isnan(consumptionByUse[useHeating])) << "not clamped to 0 as a negative";
    EXPECT_EQ(firstNonFiniteResult(), "heatingNeed[3]") << "the first in record order";
}

}  // namespace
