// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_economics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "project/project_record.h"

namespace {

TEST(SolarEconomics, PayBackNeedsASurfaceAndAPositiveReturn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        float area;
        double cost, yearly;
        bool known;
        double years;
    } cases[] = {
        {10, 5000, 250, true, 20}, {0, 5000, 250, false, 0},        {-1, 5000, 250, false, 0},
        {10, 5000, 0, false, 0},   {10, 5000, -40, false, 0},       {10, 5000, nan, false, 0},
        {10, 0, 250, true, 0},     {0.5f, 1e300, 1e-300, false, 0},
    };
    for (const auto& c : cases) {
        const PayBack payBack = payBackPeriod(c.area, c.cost, c.yearly);
        EXPECT_EQ(payBack.known, c.known)
            << "area " << c.area << " cost " << c.cost << " return " << c.yearly;
        EXPECT_DOUBLE_EQ(payBack.years, c.years) << "area " << c.area;
    }
}

class SolarEconomicsTest : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(&project, 0, sizeof project); }
};

TEST_F(SolarEconomicsTest, ThermalFiguresFromTheRecord) {
    project.hotWaterDemand = 2.0f;
    project.buildingVolume = 500.0f;
    project.solarThermalProduction = 1200.0f;
    project.solarThermalArea = 8.0f;
    project.thermalCostPerM2 = 400.0f;
    project.thermalEnergyCost = 0.15f;
    const ThermalEconomics figures = thermalEconomics();
    EXPECT_NEAR(figures.hotWaterDemand, 2.0 * 24 * 500 * 0.3285, 1e-9);
    EXPECT_DOUBLE_EQ(figures.equipmentCost, 3200.0);
    EXPECT_NEAR(figures.saving, 180.0, 1e-4);
    ASSERT_TRUE(figures.payBack.known);
    EXPECT_NEAR(figures.payBack.years, 3200.0 / 180.0, 1e-4);
    project.thermalEnergyCost = 0.0f;
    EXPECT_FALSE(thermalEconomics().payBack.known) << "a zero saving never pays back";
}

TEST_F(SolarEconomicsTest, PhotovoltaicPayBackDividesByTheSaleLessTheSaving) {
    project.pvProduction = 1000.0f;
    project.pvArea = 10.0f;
    project.pvCostPerM2 = 300.0f;
    project.pvEnergyCost = 0.1f;
    project.pvSellPrice = 0.4f;
    PhotovoltaicEconomics figures = photovoltaicEconomics();
    EXPECT_NEAR(figures.saving, 100.0, 1e-4);
    EXPECT_NEAR(figures.sale, 400.0, 1e-4);
    EXPECT_DOUBLE_EQ(figures.equipmentCost, 3000.0);
    ASSERT_TRUE(figures.payBack.known);
    EXPECT_NEAR(figures.payBack.years, 10.0, 1e-5);
    for (float price : {0.1f, 0.05f}) {
        project.pvSellPrice = price;
        EXPECT_FALSE(photovoltaicEconomics().payBack.known) << "sell price " << price;
    }
}

TEST_F(SolarEconomicsTest, BuildingUseNames) {
    const char* names[] = {"Permanent house", "Ocassional house", "Administrative", "Other"};
    for (int use = 0; use < 4; ++use)
        EXPECT_STREQ(solarBuildingUseName(use), names[use]);
    EXPECT_STREQ(solarBuildingUseName(17), "Other");
}

}  // namespace
