// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures of the energy-performance regulations: the energy delivered to the building
// per use and per carrier, the primary energy (total and non-renewable), the CO2 and the
// running cost it brings, per year and per m2 of conditioned floor area.

#include "calc/energy_carriers.h"

// Storey height that turns the volume into a floor area when none is given, m.
inline constexpr double estimatedStoreyHeight = 3.0;
inline constexpr ExtraReal floorAreaRow = extraReal("floorArea");

// The conditioned floor area, m2: the project's, or the volume over a storey of 3 m
// when the project gives none (estimated).
struct FloorArea {
    double area = 0;
    bool estimated = false;
};
FloorArea floorAreaOf(const ProjectRecord& record, const ExtraValues& extras);

struct EnergyIndicators {
    FloorArea floorArea;
    // kWh per year, by use in consumptionByUse's order and by carrier.
    double deliveredByUse[consumptionUseCount] = {};
    double deliveredByCarrier[energyCarrierCount] = {};
    EnergyCarrier carrierOfUse[consumptionUseCount] = {};
    // Per use: kWh of primary energy, total and non-renewable, kg of CO2, EUR, per year.
    double primaryTotalByUse[consumptionUseCount] = {};
    double primaryNonRenewableByUse[consumptionUseCount] = {};
    double co2ByUse[consumptionUseCount] = {};
    double costByUse[consumptionUseCount] = {};
    // The year's sums.
    double delivered = 0;            // kWh
    double primaryTotal = 0;         // kWh
    double primaryNonRenewable = 0;  // kWh
    double co2 = 0;                  // kg
    double cost = 0;                 // EUR
    // The same per m2 of floor area (0 when the area is 0).
    struct PerFloorArea {
        double delivered = 0;            // kWh/m2 year
        double primaryTotal = 0;         // kWh/m2 year
        double primaryNonRenewable = 0;  // kWh/m2 year
        double co2 = 0;                  // kg/m2 year
        double cost = 0;                 // EUR/m2 year
    } perFloorArea;
};

// The indicators of a project from its annual consumption by use (kWh per m3 of volume
// and year, after the photovoltaic share, as the calculation gives it): delivered =
// consumption x volume; primary energy, CO2 and cost = delivered x the factors of the
// use's carrier.
EnergyIndicators energyIndicators(const ProjectRecord& record, const ExtraValues& extras,
                                  const float (&consumptionByUse)[consumptionUseCount]);
