// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures the two solar design dialogs and the report show: what the thermal
// collectors collect and how much of it the hot water uses, what the photovoltaic panels
// produce and how much of it the building uses at the moment, what both cost, save or
// earn, how long they take to pay back, and their net present value and levelised cost
// over their lifetime. Reads the project record and its extra values; the update
// functions store the seasonal efficiencies and the annual totals the calculation also
// stores.

#include "calc/electricity_balance.h"
#include "calc/time_base.h"
#include "project/extra_value_table.h"

class ExtraValues;
struct ProjectRecord;

// The economics' extra values: the panels' and the collectors' lifetime (years) and the
// discount rate (% a year).
inline constexpr ExtraInteger pvLifetimeRow = extraInteger("pvLifetime");
inline constexpr ExtraInteger thermalLifetimeRow = extraInteger("thermalLifetime");
inline constexpr ExtraReal discountRateRow = extraReal("discountRate");

// The building use in the words the solar dialogs show in every language.
const char* solarBuildingUseName(int use);

// Years until the equipment has paid for itself: unknown without a surface (or when the
// figures are no number); never when the yearly return is not positive.
struct PayBack {
    bool known = false;
    bool never = false;
    double years = 0.0;
};
PayBack payBackPeriod(float area, double equipmentCost, double yearlyReturn);

// Over a lifetime of n years at a discount rate r (a fraction), with the annuity factor
// A = (1 - (1 + r)^-n) / r (n when r = 0):
//   net present value = -cost + yearly return x A;
//   levelised cost = cost / (yearly energy x A), currency per kWh; unknown without energy.
struct LifetimeEconomics {
    double netPresentValue = 0.0;
    bool levelisedCostKnown = false;
    double levelisedCost = 0.0;
};
double annuityFactor(double rate, int years);
LifetimeEconomics lifetimeEconomics(double equipmentCost, double yearlyReturn, double yearlyEnergy,
                                    double rate, int years);

struct ThermalEconomics {
    double hotWaterDemand = 0;  // kWh per year, as the dialog has always shown it
    double collected = 0;       // kWh per year (solarThermalProduction)
    double useful = 0;          // kWh per year: in each season at most the season's demand
    double fraction = 0;        // useful / demand (0 without a demand)
    double seasonDemand[seasonCount] = {};     // kWh, the year's demand by the seasons' days
    double seasonCollected[seasonCount] = {};  // kWh
    double seasonUseful[seasonCount] = {};     // kWh
    double price = 0;                          // currency per kWh of the carrier the heat replaces
    double equipmentCost = 0;                  // currency
    double saving = 0;                         // currency per year, the useful heat at the price
    PayBack payBack;                           // the cost over the saving
    int lifetime = 0;                          // years
    LifetimeEconomics overLifetime;            // the levelised cost of the useful heat
};
ThermalEconomics thermalEconomics(const ProjectRecord& record, const ExtraValues& extras);

struct PhotovoltaicEconomics {
    ElectricityBalance balance;  // kWh
    double peakPower = 0;        // kWp: the panels' area x the cells' efficiency x 1 kW/m2
    bool specificYieldKnown = false;
    double specificYield = 0;        // kWh per kWp and year
    double price = 0;                // currency per kWh of bought electricity
    double equipmentCost = 0;        // currency
    double saving = 0;               // currency per year: the self-consumed energy not bought
    double income = 0;               // currency per year: the exported energy sold
    PayBack payBack;                 // the cost over the saving plus the income
    int lifetime = 0;                // years
    LifetimeEconomics overLifetime;  // the levelised cost of the produced energy
};
PhotovoltaicEconomics photovoltaicEconomics(const ProjectRecord& record, const ExtraValues& extras);

// collectorEfficiency with the collectors' orientation and tilt, then the collectors'
// mean efficiency, production and share of the hot-water load.
void updateThermalDesign();
// pvSeasonEfficiency from the cell type, orientation and tilt, then the panels' mean
// efficiency, production and mean power.
void updatePhotovoltaicDesign();
