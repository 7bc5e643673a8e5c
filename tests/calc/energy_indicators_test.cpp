// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "calc/energy_indicators.h"

namespace {

// A hand-made project: 300 m3, one carrier per use and round factors, so that every
// sum can be added up on paper.
class EnergyIndicatorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(record.get(), 0, sizeof(ProjectRecord));
        record->buildingVolume = 300.0f;
        record->pvEnergyCost = 0.25f;
        record->thermalEnergyCost = 0.5f;
        // heating gas, cooling electricity, lighting electricity, hot water biomass,
        // cooking gas, others district heating
        const int carriers[consumptionUseCount] = {1, 0, 0, 3, 1, 4};
        for (int use = 0; use < consumptionUseCount; ++use)
            extras.set(carrierOfUseRow[use], carriers[use]);
        const float factors[energyCarrierCount][4] = {
            {2, 1.5f, 0.5f, -1},     {1, 1, 0.25f, 0.1f},     {1, 1, 1, 1},
            {1.5f, 0.5f, 0, 0.125f}, {1, 0.75f, 0.25f, 0.2f}, {1, 1, 1, 1}};
        for (int k = 0; k < energyCarrierCount; ++k) {
            extras.set(carrierPrimaryTotalRow[k], factors[k][0]);
            extras.set(carrierPrimaryNonRenewableRow[k], factors[k][1]);
            extras.set(carrierCo2Row[k], factors[k][2]);
            extras.set(carrierPriceRow[k], factors[k][3]);
        }
    }

    std::unique_ptr<ProjectRecord> record = std::make_unique<ProjectRecord>();
    ExtraValues extras;
    // kWh per m3 and year: heating, cooling, lighting, hot water, cooking, others.
    const float consumption[consumptionUseCount] = {10, 2, 3, 4, 1, 0.5f};
};

TEST_F(EnergyIndicatorsTest, SumsOfAHandMadeProject) {
    extras.set(floorAreaRow, 100.0f);
    const EnergyIndicators result = energyIndicators(*record, extras, consumption);

    // delivered, kWh: 3000 gas, 600 + 900 electricity, 1200 biomass, 300 gas, 150 district
    const double byUse[consumptionUseCount] = {3000, 600, 900, 1200, 300, 150};
    const double byCarrier[energyCarrierCount] = {1500, 3300, 0, 1200, 150, 0};
    for (int use = 0; use < consumptionUseCount; ++use)
        EXPECT_NEAR(result.deliveredByUse[use], byUse[use], 1e-9) << "use " << use;
    for (int k = 0; k < energyCarrierCount; ++k)
        EXPECT_NEAR(result.deliveredByCarrier[k], byCarrier[k], 1e-9) << "carrier " << k;

    struct Case {
        const char* what;
        double value;
        double expected;
    };
    const EnergyIndicators::PerFloorArea& per = result.perFloorArea;
    // electricity 1500 at the record's price 0.25; gas 3300 at 0.1; biomass 1200 at 0.125;
    // district heat 150 at 0.2
    const Case cases[] = {
        {"delivered", result.delivered, 6150},
        {"primary total", result.primaryTotal, 1500 * 2 + 3300 * 1 + 1200 * 1.5 + 150 * 1},
        {"primary non-renewable", result.primaryNonRenewable,
         1500 * 1.5 + 3300 * 1 + 1200 * 0.5 + 150 * 0.75},
        {"co2", result.co2, 1500 * 0.5 + 3300 * 0.25 + 0 + 150 * 0.25},
        {"cost", result.cost, 1500 * 0.25 + 3300 * 0.1 + 1200 * 0.125 + 150 * 0.2},
        {"delivered per m2", per.delivered, 61.5},
        {"primary total per m2", per.primaryTotal, 82.5},
        {"primary non-renewable per m2", per.primaryNonRenewable, 62.625},
        {"co2 per m2", per.co2, 16.125},
        {"cost per m2", per.cost, 8.85},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-6 * c.expected) << c.what;
    EXPECT_FALSE(result.floorArea.estimated);
}

TEST_F(EnergyIndicatorsTest, NoFloorAreaIsEstimatedFromTheVolume) {
    FloorArea area = floorAreaOf(*record, extras);
    EXPECT_TRUE(area.estimated);
    EXPECT_DOUBLE_EQ(area.area, 100.0);  // 300 m3 over storeys of 3 m
    record->buildingVolume = 0;          // a file may hold it: no figure per m2, no NaN
    const EnergyIndicators result = energyIndicators(*record, extras, consumption);
    EXPECT_EQ(result.perFloorArea.delivered, 0.0);
    EXPECT_EQ(result.perFloorArea.cost, 0.0);
}

// The efficiency dialog's kind decides an automatic carrier; a carrier set by hand stays.
TEST_F(EnergyIndicatorsTest, AutomaticCarriersFollowTheSystemKind) {
    extras = ExtraValues();
    struct Case {
        int heatingKind;
        float heatingEfficiency;
        EnergyCarrier expected;
    };
    const Case cases[] = {{1, 0.95f, carrierElectricity},
                          {2, 0.75f, carrierNaturalGas},
                          {3, 2.2f, carrierElectricity},
                          {0, 0.9f, carrierNaturalGas},
                          {0, 3.5f, carrierElectricity}};
    for (const Case& c : cases) {
        record->heatingKind = c.heatingKind;
        record->heatingEfficiency = c.heatingEfficiency;
        EXPECT_EQ(carrierOf(*record, extras, useHeating), c.expected)
            << "kind " << c.heatingKind << " efficiency " << c.heatingEfficiency;
    }
    record->coolingKind = 1;  // absorption
    EXPECT_EQ(carrierOf(*record, extras, useCooling), carrierNaturalGas);
    record->hotWaterKind = 1;
    EXPECT_EQ(carrierOf(*record, extras, useHotWater), carrierElectricity);
    EXPECT_EQ(carrierOf(*record, extras, useLighting), carrierElectricity);
    EXPECT_EQ(carrierOf(*record, extras, useOthers), carrierElectricity);

    extras.set(carrierOfUseRow[useHeating], carrierBiomass);
    record->heatingKind = 2;
    EXPECT_EQ(carrierOf(*record, extras, useHeating), carrierBiomass);
}

// The photovoltaic dialog's energy cost is the price of electricity and the collectors'
// the price of the hot-water carrier: one value each, whoever writes it.
TEST_F(EnergyIndicatorsTest, TheSolarEnergyCostsAreTheCarriersPrices) {
    extras = ExtraValues();
    record->hotWaterKind = 0;
    record->hotWaterEfficiency = 0.8f;  // a gas boiler
    EXPECT_DOUBLE_EQ(electricityPrice(*record, extras), 0.25);
    EXPECT_DOUBLE_EQ(hotWaterCarrierPrice(*record, extras), 0.5);
    EXPECT_DOUBLE_EQ(carrierPrice(*record, extras, carrierNaturalGas), 0.5);
    EXPECT_NEAR(carrierPrice(*record, extras, carrierHeatingOil),
                carrierDefaultFactors(carrierHeatingOil).price, 1e-12);

    // The carriers dialog writes the record's field while the row is automatic, so an
    // otherwise unchanged project keeps its plain file.
    setCarrierPrice(*record, extras, carrierElectricity, 0.3);
    EXPECT_FLOAT_EQ(record->pvEnergyCost, 0.3f);
    EXPECT_TRUE(extras.isDefault(carrierPriceRow[carrierElectricity].index));
    setHotWaterCarrierPrice(*record, extras, 0.125);
    EXPECT_FLOAT_EQ(record->thermalEnergyCost, 0.125f);
    EXPECT_DOUBLE_EQ(carrierPrice(*record, extras, carrierNaturalGas), 0.125);

    // A row set by name wins, and the record's field follows it.
    extras.set(carrierPriceRow[carrierElectricity], 0.4f);
    keepEnergyCostsInStep(*record, extras);
    EXPECT_FLOAT_EQ(record->pvEnergyCost, 0.4f);
    setElectricityPrice(*record, extras, 0.35);
    EXPECT_FLOAT_EQ(extras.get(carrierPriceRow[carrierElectricity]), 0.35f);
    EXPECT_FLOAT_EQ(record->pvEnergyCost, 0.35f);

    // Electric hot water: its collectors save electricity at the price of electricity.
    record->hotWaterKind = 1;
    EXPECT_DOUBLE_EQ(hotWaterCarrierPrice(*record, extras), electricityPrice(*record, extras));
    setHotWaterCarrierPrice(*record, extras, 0.3);
    EXPECT_FLOAT_EQ(record->pvEnergyCost, 0.3f);
    EXPECT_FLOAT_EQ(record->thermalEnergyCost, 0.3f);

    restoreCarrierDefaults(*record, extras);
    for (std::size_t i = 0; i < extraValueCount; ++i)
        EXPECT_TRUE(extras.isDefault(i)) << extraValueTable[i].name;
    EXPECT_NEAR(record->pvEnergyCost, carrierDefaultFactors(carrierElectricity).price, 1e-6);
}

// The defaults are those of their cited sources: EN ISO 52000-1:2017 Table B.16 (primary
// energy total and non-renewable, kg CO2 per kWh delivered) and the 2023 European prices.
TEST(EnergyCarrierDefaults, AreThoseOfTheirSources) {
    struct Case {
        EnergyCarrier carrier;
        const char* name;
        double primaryTotal, primaryNonRenewable, co2, price;
    };
    const Case cases[] = {
        {carrierElectricity, "electricity, grid", 2.5, 1.9, 0.42, 0.29},
        {carrierNaturalGas, "gaseous fossil fuel", 1.1, 1.1, 0.22, 0.11},
        {carrierHeatingOil, "liquid fossil fuel", 1.1, 1.1, 0.28, 0.12},
        {carrierBiomass, "solid biofuel", 1.2, 0.2, 0.04, 0.08},
        {carrierDistrictHeating, "district heating", 1.3, 1.3, 0.26, 0.11},
        {carrierDistrictCooling, "district cooling", 1.3, 1.3, 0.26, 0.10},
    };
    const ExtraValues defaults;
    for (const Case& c : cases) {
        const CarrierFactors& f = carrierDefaultFactors(c.carrier);
        EXPECT_NEAR(f.primaryTotal, c.primaryTotal, 1e-6) << c.name;
        EXPECT_NEAR(f.primaryNonRenewable, c.primaryNonRenewable, 1e-6) << c.name;
        EXPECT_NEAR(f.co2, c.co2, 1e-6) << c.name;
        EXPECT_NEAR(f.price, c.price, 1e-9) << c.name;
        EXPECT_NEAR(defaults.get(carrierCo2Row[c.carrier]), c.co2, 1e-6) << c.name;
        EXPECT_EQ(defaults.get(carrierPriceRow[c.carrier]), automaticPrice) << c.name;
    }
    for (ExtraInteger row : carrierOfUseRow)
        EXPECT_EQ(defaults.get(row), automaticCarrier);
}

}  // namespace
