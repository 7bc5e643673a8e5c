// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_economics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "calc/electricity_balance.h"
#include "calc/energy_carriers.h"
#include "project/extra_values.h"
#include "project/project_record.h"

namespace {

TEST(SolarEconomics, PayBackNeedsASurfaceAndAPositiveReturn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        float area;
        double cost, yearly;
        bool known, never;
        double years;
    } cases[] = {
        {10, 5000, 250, true, false, 20}, {0, 5000, 250, false, false, 0},
        {-1, 5000, 250, false, false, 0}, {10, 5000, 0, false, true, 0},
        {10, 5000, -40, false, true, 0},  {10, 5000, nan, false, false, 0},
        {10, 0, 250, true, false, 0},     {0.5f, 1e300, 1e-300, false, false, 0},
    };
    for (const auto& c : cases) {
        const PayBack payBack = payBackPeriod(c.area, c.cost, c.yearly);
        EXPECT_EQ(payBack.known, c.known)
            << "area " << c.area << " cost " << c.cost << " return " << c.yearly;
        EXPECT_EQ(payBack.never, c.never) << "area " << c.area << " return " << c.yearly;
        EXPECT_DOUBLE_EQ(payBack.years, c.years) << "area " << c.area;
    }
}

TEST(SolarEconomics, NetPresentValueAndLevelisedCostOverTheLifetime) {
    // The annuity factor against the sum of the discounted years it stands for.
    for (const double rate : {0.0, 0.03, 0.1}) {
        for (const int years : {1, 20, 25}) {
            double discounted = 0.0;
            for (int t = 1; t <= years; ++t)
                discounted += 1.0 / std::pow(1.0 + rate, t);
            EXPECT_NEAR(annuityFactor(rate, years), discounted, 1e-12)
                << "rate " << rate << " years " << years;
        }
    }
    const struct {
        double cost, yearly, energy, rate;
        int years;
        double netPresentValue;
        bool levelisedKnown;
        double levelised;
    } cases[] = {
        // 1000 paid back by 100 a year over 20 undiscounted years; 2000 kWh a year.
        {1000, 100, 2000, 0.0, 20, 1000, true, 1000.0 / 40000},
        // One year at 10 %: 110 then is worth 100 now.
        {100, 110, 1000, 0.1, 1, 0, true, 100.0 / (1000 / 1.1)},
        // Without energy there is no cost per kWh; the money still has a value.
        {500, 0, 0, 0.03, 25, -500, false, 0},
    };
    for (const auto& c : cases) {
        const LifetimeEconomics figures =
            lifetimeEconomics(c.cost, c.yearly, c.energy, c.rate, c.years);
        EXPECT_NEAR(figures.netPresentValue, c.netPresentValue, 1e-9) << "cost " << c.cost;
        EXPECT_EQ(figures.levelisedCostKnown, c.levelisedKnown) << "cost " << c.cost;
        EXPECT_NEAR(figures.levelisedCost, c.levelised, 1e-12) << "cost " << c.cost;
    }
}

// A hand-made project of four 100-day seasons of 100 W/m2 (every day of type B) in 1000 m3, with
// the results the balances read written in by hand.
class SolarEconomicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        extras = ExtraValues{};
        project.buildingVolume = 1000.0f;
        for (SeasonClimate& season : project.climate.seasons) {
            season.durationDays = 100.0f;
            season.dayB[valueR] = 100.0f;
            std::memcpy(season.sequence, "BBBBBBBBBBBBBB", sequenceDays);
        }
    }

    ExtraValues extras;
};

TEST_F(SolarEconomicsTest, UsefulHeatIsAtMostEachSeasonsDemand) {
    // 4800 kWh of demand a year, 1200 in each season; the collectors give twice that in
    // summer, half of it in winter and exactly it in spring and autumn.
    project.hotWaterDemand = static_cast<float>(4800.0 / (24 * 1000 * 0.3285));
    project.solarThermalArea = 20.0f;
    // 240 kWh/m2 a season x 20 m2 x the efficiency
    const float efficiency[seasonCount] = {0.25f, 0.5f, 0.25f, 0.125f};
    double collected = 0.0;
    for (int s = 0; s < seasonCount; ++s) {
        project.collectorEfficiency[s] = efficiency[s];
        collected += 100 * 100.0 * double(0.002739726f) * efficiency[s] * 20 * 8.76;
    }
    project.solarThermalProduction = static_cast<float>(collected);
    project.thermalCostPerM2 = 100.0f;
    project.thermalEnergyCost = 0.1f;
    extras.set(carrierOfUseRow[useHotWater], carrierNaturalGas);
    extras.set(thermalLifetimeRow, 20);
    extras.set(discountRateRow, 0.0f);

    const ThermalEconomics figures = thermalEconomics(project, extras);
    EXPECT_NEAR(figures.hotWaterDemand, 4800.0, 1e-3);
    EXPECT_NEAR(figures.collected, 5400.0, 0.01) << "as the calculation collects it";
    const double useful[seasonCount] = {1200, 1200, 1200, 600};
    for (int s = 0; s < seasonCount; ++s) {
        EXPECT_NEAR(figures.seasonDemand[s], 1200.0, 1e-3) << "season " << s;
        EXPECT_NEAR(figures.seasonUseful[s], useful[s], 0.01) << "season " << s;
    }
    EXPECT_NEAR(figures.useful, 4200.0, 0.01) << "the summer's surplus saves nothing";
    EXPECT_NEAR(figures.fraction, 0.875, 1e-5);
    EXPECT_NEAR(figures.saving, 420.0, 1e-3) << "the useful heat at the gas price";
    EXPECT_NEAR(figures.equipmentCost, 2000.0, 1e-9);
    ASSERT_TRUE(figures.payBack.known);
    EXPECT_NEAR(figures.payBack.years, 2000.0 / 420, 1e-5);
    EXPECT_NEAR(figures.overLifetime.netPresentValue, -2000 + 420 * 20, 0.01);
    EXPECT_NEAR(figures.overLifetime.levelisedCost, 2000.0 / (4200 * 20), 1e-8);

    // Without a demand nothing is useful and nothing is saved: it never pays back.
    project.hotWaterDemand = 0.0f;
    const ThermalEconomics idle = thermalEconomics(project, extras);
    EXPECT_EQ(idle.useful, 0.0);
    EXPECT_EQ(idle.fraction, 0.0);
    EXPECT_TRUE(idle.payBack.never);
}

// Electric heating that the sensation temperature asks for flat all day, or only at
// night, against panels that give all of a day's output in the noon half hour.
TEST_F(SolarEconomicsTest, SelfConsumptionOfPanelsAtNoonAgainstAUseAtNight) {
    extras.set(carrierOfUseRow[useHeating], carrierElectricity);
    project.pvArea = 10.0f;
    project.pvCellType = 0;  // 0.15 at 1 kW/m2: 1.5 kWp
    for (int s = 0; s < seasonCount; ++s) {
        project.pvSeasonEfficiency[s] = 0.1f;
        project.totalConductance[s] = 1.0f;
        // 2 W/m3 over the season's 2400 hours.
        project.heatingConsumption[s] = 2.0f * 2400;
        for (int n = 0; n < seriesLength; ++n)
            project.radiationSeries[s][n] = n % samplesPerDay == 24 ? 4800.0f : 0.0f;
    }
    // 10 m2 x 0.1 x 100 W/m2 over 2400 hours a season, four seasons.
    project.pvProduction = 960.0f;
    project.pvEnergyCost = 0.25f;
    project.pvSellPrice = 0.05f;
    project.pvCostPerM2 = 128.0f;
    extras.set(discountRateRow, 0.0f);
    extras.set(pvLifetimeRow, 25);

    const struct {
        const char* heated;  // the half hours below the set point
        bool (*cold)(int halfHour);
        double selfConsumed;  // kWh a year
    } cases[] = {
        {"all day", [](int) { return true; }, 400},  // 2 W/m3 in the 14 noons: 2/48 of the use
        {"at night", [](int n) { return n < 12 || n >= 40; }, 0},
    };
    for (const auto& c : cases) {
        for (int s = 0; s < seasonCount; ++s)
            for (int n = 0; n < seriesLength; ++n)
                project.sensationTempSeries[s][n] = c.cold(n % samplesPerDay) ? 10.0f : 30.0f;
        SeasonElectricity series;
        seasonElectricity(project, extras, winter, series);
        EXPECT_NEAR(series.pvOutput[24], 4.8f, 1e-5f) << c.heated << ": 10 x 0.1 x 4800 / 1000";
        EXPECT_EQ(series.pvOutput[23], 0.0f) << c.heated;
        EXPECT_EQ(series.pvSelfConsumed[24], c.cold(24) ? series.electricityUse[24] : 0.0f)
            << c.heated;

        const ElectricityBalance balance = electricityBalance(project, extras);
        const ElectricitySums& year = balance.year;
        EXPECT_NEAR(year.electricityUse, 4 * 4800.0, 0.05) << c.heated;
        EXPECT_NEAR(year.production, 960.0, 1e-9) << c.heated;
        EXPECT_NEAR(balance.seasons[winter].production, 240.0, 0.01) << c.heated;
        EXPECT_NEAR(year.selfConsumed, c.selfConsumed, 0.01) << c.heated;
        EXPECT_NEAR(year.exported, 960 - c.selfConsumed, 0.01) << c.heated;
        EXPECT_NEAR(year.bought, 19200 - c.selfConsumed, 0.05) << c.heated;
    }

    // All day: 400 kWh at 0.25 and 560 kWh sold at 0.05 pay 1280 back in 10 years.
    for (int s = 0; s < seasonCount; ++s)
        for (float& temperature : project.sensationTempSeries[s])
            temperature = 10.0f;
    const PhotovoltaicEconomics figures = photovoltaicEconomics(project, extras);
    EXPECT_NEAR(figures.peakPower, 1.5, 1e-6);
    ASSERT_TRUE(figures.specificYieldKnown);
    EXPECT_NEAR(figures.specificYield, 640.0, 1e-3);
    EXPECT_NEAR(figures.saving, 100.0, 1e-3);
    EXPECT_NEAR(figures.income, 28.0, 1e-3);
    EXPECT_NEAR(figures.equipmentCost, 1280.0, 1e-9);
    ASSERT_TRUE(figures.payBack.known);
    EXPECT_NEAR(figures.payBack.years, 10.0, 1e-4);
    EXPECT_NEAR(figures.overLifetime.netPresentValue, -1280 + 128 * 25, 0.01);
    EXPECT_NEAR(figures.overLifetime.levelisedCost, 1280.0 / (960 * 25), 1e-7);

    // The same panels with nothing electric to supply export everything.
    extras.set(carrierOfUseRow[useHeating], carrierNaturalGas);
    const ElectricitySums idle = electricityBalance(project, extras).year;
    EXPECT_EQ(idle.electricityUse, 0.0);
    EXPECT_EQ(idle.selfConsumed, 0.0);
    EXPECT_NEAR(idle.exported, 960.0, 1e-9);
}

TEST_F(SolarEconomicsTest, BuildingUseNames) {
    const char* names[] = {"Permanent house", "Ocassional house", "Administrative", "Other"};
    for (int use = 0; use < 4; ++use)
        EXPECT_STREQ(solarBuildingUseName(use), names[use]);
    EXPECT_STREQ(solarBuildingUseName(17), "Other");
}

}  // namespace
