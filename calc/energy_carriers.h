// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy carriers that supply the uses of the building (electricity, natural gas,
// heating oil, biomass, district heating, district cooling), each with its primary
// energy and CO2 factors and its price, and the carrier of each use. These are project
// values beyond the record (project/extra_value_table.h); the functions below resolve
// their automatic settings.
//
// The price of electricity is the photovoltaic dialog's energy cost (`pvEnergyCost`) and
// the price of the hot-water carrier the collectors' energy cost (`thermalEnergyCost`):
// those record fields, which every project file holds, are where these two prices live
// while the carrier's own price row is automatic (-1). A price set by name is kept in
// the row, and the setters below write the record field with it, so the two dialogs and
// the carriers dialog always show one value.

#include "calc/energy_needs.h"
#include "project/extra_values.h"
#include "project/project_record.h"

enum EnergyCarrier : int {
    carrierElectricity = 0,
    carrierNaturalGas,
    carrierHeatingOil,
    carrierBiomass,
    carrierDistrictHeating,
    carrierDistrictCooling,
    energyCarrierCount
};

// The value of a carrier row that follows its default.
inline constexpr int automaticCarrier = -1;
inline constexpr float automaticPrice = -1.0f;

// The factors of a carrier, per kWh delivered.
struct CarrierFactors {
    double primaryTotal = 0;         // kWh of primary energy, total
    double primaryNonRenewable = 0;  // kWh of non-renewable primary energy
    double co2 = 0;                  // kg of CO2
    double price = 0;                // EUR
};

// The defaults, with their sources: the primary energy and CO2 factors of EN ISO
// 52000-1:2017, Annex B, Table B.16; typical European household prices (Eurostat's
// household prices, EU-27, second half of 2023, all taxes included, for electricity and
// gas; the Weekly Oil Bulletin's heating gas oil of 2023 at 10 kWh per litre; typical
// European pellet and district heat and cold prices of 2023).
const CarrierFactors& carrierDefaultFactors(EnergyCarrier carrier);

// The carrier rows of the extra values, by carrier and by use (in consumptionByUse's
// order: heating, cooling, lighting, hot water, cooking, others).
inline constexpr ExtraInteger carrierOfUseRow[consumptionUseCount] = {
    extraInteger("carrierHeating"),  extraInteger("carrierCooling"),
    extraInteger("carrierLighting"), extraInteger("carrierHotWater"),
    extraInteger("carrierCooking"),  extraInteger("carrierOther")};
inline constexpr ExtraReal carrierPrimaryTotalRow[energyCarrierCount] = {
    extraReal("carrierFactors[0].primaryTotal"), extraReal("carrierFactors[1].primaryTotal"),
    extraReal("carrierFactors[2].primaryTotal"), extraReal("carrierFactors[3].primaryTotal"),
    extraReal("carrierFactors[4].primaryTotal"), extraReal("carrierFactors[5].primaryTotal")};
inline constexpr ExtraReal carrierPrimaryNonRenewableRow[energyCarrierCount] = {
    extraReal("carrierFactors[0].primaryNonRenewable"),
    extraReal("carrierFactors[1].primaryNonRenewable"),
    extraReal("carrierFactors[2].primaryNonRenewable"),
    extraReal("carrierFactors[3].primaryNonRenewable"),
    extraReal("carrierFactors[4].primaryNonRenewable"),
    extraReal("carrierFactors[5].primaryNonRenewable")};
inline constexpr ExtraReal carrierCo2Row[energyCarrierCount] = {
    extraReal("carrierFactors[0].co2"), extraReal("carrierFactors[1].co2"),
    extraReal("carrierFactors[2].co2"), extraReal("carrierFactors[3].co2"),
    extraReal("carrierFactors[4].co2"), extraReal("carrierFactors[5].co2")};
inline constexpr ExtraReal carrierPriceRow[energyCarrierCount] = {
    extraReal("carrierFactors[0].price"), extraReal("carrierFactors[1].price"),
    extraReal("carrierFactors[2].price"), extraReal("carrierFactors[3].price"),
    extraReal("carrierFactors[4].price"), extraReal("carrierFactors[5].price")};

// The carrier that an automatic use takes: the efficiency dialog's kind for heating,
// cooling and hot water (gas: natural gas; electricity and heat pump: electricity; the
// absorption system: natural gas; a custom efficiency below 1 a boiler on natural gas, of
// 1 or more electricity), electricity for lighting, cooking and the other uses.
EnergyCarrier automaticCarrierOf(const ProjectRecord& record, ConsumptionUse use);

// The carrier in effect of a use: its row, or the automatic one.
EnergyCarrier carrierOf(const ProjectRecord& record, const ExtraValues& extras, ConsumptionUse use);

// The price in EUR per kWh in effect of a carrier: its row when set; else, for
// electricity, `pvEnergyCost`; for the carrier of the hot water, `thermalEnergyCost`;
// for the others, the default price.
double carrierPrice(const ProjectRecord& record, const ExtraValues& extras, EnergyCarrier carrier);

// The price of bought electricity, EUR per kWh (the photovoltaic savings).
double electricityPrice(const ProjectRecord& record, const ExtraValues& extras);
// The price of the carrier that heats the hot water, EUR per kWh (the collectors'
// savings).
double hotWaterCarrierPrice(const ProjectRecord& record, const ExtraValues& extras);

// Sets a carrier's price (EUR per kWh, at least 0), and keeps the two record fields that
// hold the prices of electricity and of the hot-water carrier in step with it.
void setCarrierPrice(ProjectRecord& record, ExtraValues& extras, EnergyCarrier carrier,
                     double price);
void setElectricityPrice(ProjectRecord& record, ExtraValues& extras, double price);
void setHotWaterCarrierPrice(ProjectRecord& record, ExtraValues& extras, double price);

// After a carrier's price row or the hot-water carrier changed by name: the record's
// `pvEnergyCost` and `thermalEnergyCost` take the prices in effect again.
void keepEnergyCostsInStep(ProjectRecord& record, const ExtraValues& extras);

// The factors in effect of a carrier (its rows, and its price in effect).
CarrierFactors carrierFactors(const ProjectRecord& record, const ExtraValues& extras,
                              EnergyCarrier carrier);

// Every carrier row back at its default: the uses automatic, the factors of the standard,
// the prices the defaults (and the two record prices with them).
void restoreCarrierDefaults(ProjectRecord& record, ExtraValues& extras);
