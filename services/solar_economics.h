// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures the two solar design dialogs show: what the thermal collectors and the
// photovoltaic panels produce per year, what they cost, what they save or earn, and how
// long they take to pay back. Reads the project record; the update functions store the
// seasonal efficiencies and the annual totals the calculation also stores.

// The building use in the words the solar dialogs show in every language.
const char* solarBuildingUseName(int use);

// Years until the equipment has paid for itself; unknown without a surface, and when the
// yearly return is not positive (it never pays back) or not a number.
struct PayBack {
    bool known = false;
    double years = 0.0;
};
PayBack payBackPeriod(float area, double equipmentCost, double yearlyReturn);

struct ThermalEconomics {
    double hotWaterDemand;  // hot-water demand of the year, kWh/year
    double collected;       // kWh per year
    double equipmentCost;   // currency
    double saving;          // currency per year
    PayBack payBack;
};
ThermalEconomics thermalEconomics();

struct PhotovoltaicEconomics {
    double produced;       // kWh per year
    double saving;         // currency per year, the energy not bought
    double equipmentCost;  // currency
    double sale;           // currency per year, the energy sold
    PayBack payBack;       // the cost over the sale less the saving
};
PhotovoltaicEconomics photovoltaicEconomics();

// collectorEfficiency with the collectors' orientation and tilt, then the collectors'
// mean efficiency, production and share of the hot-water load.
void updateThermalDesign();
// pvSeasonEfficiency from the cell type, orientation and tilt, then the panels' mean
// efficiency, production and mean power.
void updatePhotovoltaicDesign();
