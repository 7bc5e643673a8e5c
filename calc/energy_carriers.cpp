// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/energy_carriers.h"

#include <algorithm>
#include <array>

namespace {

// Kinds of the efficiency dialog (services/conventional_systems.h) that name a carrier.
constexpr int heatingElectricity = 1;
constexpr int heatingGas = 2;
constexpr int heatingHeatPump = 3;
// Kind numbers belong to one dialog each: 1 means electricity for heating and hot water but
// absorption for cooling, so a kind is compared only with the constants of its own use.
constexpr int coolingAbsorption = 1;
constexpr int hotWaterElectricity = 1;

// EN ISO 52000-1:2017 Table B.16 for the factors (the rows' defaults in
// project/extra_value_table.h); the prices: Eurostat nrg_pc_204 and nrg_pc_202, EU-27,
// 2023 S2, bands DC and D2; Weekly Oil Bulletin 2023 for heating oil; typical 2023
// European prices of wood pellets and of district heat and cold.
constexpr double defaultPrices[energyCarrierCount] = {0.29, 0.11, 0.12, 0.08, 0.11, 0.10};

// A custom efficiency below 1 is a boiler's; from 1 up, a heat pump's or a resistance's.
EnergyCarrier customCarrier(float efficiency) {
    // An efficiency of exactly 1 gives electricity, and so does one that is no number, because the
    // comparison is then false.
    return efficiency < 1.0f ? carrierNaturalGas : carrierElectricity;
}

}  // namespace

const CarrierFactors& carrierDefaultFactors(EnergyCarrier carrier) {
    // The table is built on the first call and lives until the program ends, so the reference
    // returned stays valid and callers need no copy.
    static const auto table = [] {
        std::array<CarrierFactors, energyCarrierCount> factors{};
        for (int k = 0; k < energyCarrierCount; ++k)
            factors[k] = {extraValueRow(carrierPrimaryTotalRow[k]).defaultValue,
                          extraValueRow(carrierPrimaryNonRenewableRow[k]).defaultValue,
                          extraValueRow(carrierCo2Row[k]).defaultValue, defaultPrices[k]};
        return factors;
    }();
    // A carrier out of range gets the nearest entry instead of reading outside the table: -1 gives
    // electricity, 6 gives district cooling.
    return table[std::clamp<int>(carrier, 0, energyCarrierCount - 1)];
}

EnergyCarrier automaticCarrierOf(const ProjectRecord& record, ConsumptionUse use) {
    switch (use) {
        case useHeating:
            if (record.heatingKind == heatingGas) return carrierNaturalGas;
            if (record.heatingKind == heatingElectricity || record.heatingKind == heatingHeatPump)
                return carrierElectricity;
            // Reached by every heating kind other than the three named ones; 0.9 gives natural
            // gas, 3.0 electricity.
            return customCarrier(record.heatingEfficiency);
        case useCooling:
            if (record.coolingKind == coolingAbsorption) return carrierNaturalGas;
            // Every cooling kind except absorption is judged by its efficiency alone, so a system
            // with 0.7 counts as running on gas.
            return customCarrier(record.coolingEfficiency);
        case useHotWater:
            if (record.hotWaterKind == hotWaterElectricity) return carrierElectricity;
            return customCarrier(record.hotWaterEfficiency);
        default:
            return carrierElectricity;
    }
}

EnergyCarrier carrierOf(const ProjectRecord& record, const ExtraValues& extras,
                        ConsumptionUse use) {
    const int chosen = extras.get(carrierOfUseRow[use]);
    // Besides -1, any number that is no carrier, such as 7, also falls back to the automatic
    // choice, so the result can index the carrier arrays. The use itself is not checked and must
    // be below consumptionUseCount.
    if (chosen >= 0 && chosen < energyCarrierCount) return static_cast<EnergyCarrier>(chosen);
    return automaticCarrierOf(record, use);
}

double carrierPrice(const ProjectRecord& record, const ExtraValues& extras, EnergyCarrier carrier) {
    const float set = extras.get(carrierPriceRow[carrier]);
    // A price of 0 counts as set; only a negative row is automatic.
    if (set >= 0) return set;
    // Tested before the hot water: when electricity heats it too, pvEnergyCost decides the price
    // and thermalEnergyCost is not read.
    if (carrier == carrierElectricity) return record.pvEnergyCost;
    if (carrier == carrierOf(record, extras, useHotWater)) return record.thermalEnergyCost;
    return defaultPrices[carrier];
}

double electricityPrice(const ProjectRecord& record, const ExtraValues& extras) {
    return carrierPrice(record, extras, carrierElectricity);
}

double hotWaterCarrierPrice(const ProjectRecord& record, const ExtraValues& extras) {
    return carrierPrice(record, extras, carrierOf(record, extras, useHotWater));
}

void setCarrierPrice(ProjectRecord& record, ExtraValues& extras, EnergyCarrier carrier,
                     double price) {
    // The row reads a negative price as automatic, so -0.05 is stored as 0, a real price.
    const float value = static_cast<float>(std::max(price, 0.0));
    const bool heldByRecord =
        carrier == carrierElectricity || carrier == carrierOf(record, extras, useHotWater);
    // A price the record holds stays there (a project that changes nothing else keeps
    // its plain file); a row set by name keeps its own value too.
    if (!heldByRecord || extras.get(carrierPriceRow[carrier]) >= 0)
        extras.set(carrierPriceRow[carrier], value);
    // Must come before the two writes below. With an automatic row, the price in effect is read
    // from the record, which still holds the old value here; called last, it could copy an old
    // pvEnergyCost over a new price.
    keepEnergyCostsInStep(record, extras);
    if (carrier == carrierElectricity) record.pvEnergyCost = value;
    // Both fields take the value when electricity heats the water: setting 0.25 leaves 0.25 in
    // each.
    if (carrier == carrierOf(record, extras, useHotWater)) record.thermalEnergyCost = value;
}

void setElectricityPrice(ProjectRecord& record, ExtraValues& extras, double price) {
    setCarrierPrice(record, extras, carrierElectricity, price);
}

void setHotWaterCarrierPrice(ProjectRecord& record, ExtraValues& extras, double price) {
    setCarrierPrice(record, extras, carrierOf(record, extras, useHotWater), price);
}

void keepEnergyCostsInStep(ProjectRecord& record, const ExtraValues& extras) {
    // A price row that is set overwrites its field; an automatic electricity row just gives
    // pvEnergyCost back. With hot water on electricity, both fields end up equal.
    const float electricity = static_cast<float>(electricityPrice(record, extras));
    const float hotWater = static_cast<float>(hotWaterCarrierPrice(record, extras));
    record.pvEnergyCost = electricity;
    record.thermalEnergyCost = hotWater;
}

CarrierFactors carrierFactors(const ProjectRecord& record, const ExtraValues& extras,
                              EnergyCarrier carrier) {
    // The primary energy and CO2 rows are used as they stand, while the price goes through
    // carrierPrice because its row may hold -1.
    return {extras.get(carrierPrimaryTotalRow[carrier]),
            extras.get(carrierPrimaryNonRenewableRow[carrier]), extras.get(carrierCo2Row[carrier]),
            carrierPrice(record, extras, carrier)};
}

void restoreCarrierDefaults(ProjectRecord& record, ExtraValues& extras) {
    for (ExtraInteger row : carrierOfUseRow)
        extras.set(row, automaticCarrier);
    for (int k = 0; k < energyCarrierCount; ++k) {
        const CarrierFactors& defaults = carrierDefaultFactors(static_cast<EnergyCarrier>(k));
        extras.set(carrierPrimaryTotalRow[k], static_cast<float>(defaults.primaryTotal));
        extras.set(carrierPrimaryNonRenewableRow[k],
                   static_cast<float>(defaults.primaryNonRenewable));
        extras.set(carrierCo2Row[k], static_cast<float>(defaults.co2));
        // The row returns to automatic instead of holding the default figure, so the two record
        // fields can hold their prices again.
        extras.set(carrierPriceRow[k], automaticPrice);
    }
    // These fields need their own reset, since automatic rows read them and would otherwise bring
    // the old prices back.
    record.pvEnergyCost = static_cast<float>(defaultPrices[carrierElectricity]);
    // Read after the use rows are automatic again, so the price belongs to the carrier that the
    // hot-water kind or efficiency gives, not to one chosen earlier: 0.11 for natural gas.
    record.thermalEnergyCost =
        static_cast<float>(defaultPrices[carrierOf(record, extras, useHotWater)]);
}
