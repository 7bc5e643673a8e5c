// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table "energy and emissions" that the detailed data and the report show: per use
// its carrier, the energy delivered, the primary energy (total and non-renewable), the CO2
// and the cost, per year and per m2 of floor, and their totals. Texts are UTF-8, in the
// three languages (English, Catalan, Spanish).

#include <array>
#include <string>

#include "calc/energy_indicators.h"

inline constexpr const char* carrierNames[energyCarrierCount][3] = {
    {"electricity", "electricitat", "electricidad"},
    {"natural gas", "gas natural", "gas natural"},
    {"heating oil", "gasoil", "gasóleo"},
    {"biomass", "biomassa", "biomasa"},
    {"district heating", "xarxa de calor", "red de calor"},
    {"district cooling", "xarxa de fred", "red de frío"},
};

inline constexpr const char* energyTableTitles[3] = {"energy and emissions", "energia i emissions",
                                                     "energía y emisiones"};
inline constexpr const char* totalNames[3] = {"total", "total", "total"};
inline constexpr const char* estimatedNames[3] = {"estimated", "estimada", "estimada"};

// The columns after the use's name.
inline constexpr int energyTableColumns = 10;
struct EnergyTableHead {
    const char* name[3];
    const char* unit;
};
inline constexpr EnergyTableHead energyTableHeads[energyTableColumns] = {
    {{"carrier", "vector", "vector"}, ""},
    {{"delivered", "final", "final"}, "kWh"},
    {{"delivered", "final", "final"}, "kWh/m²"},
    {{"primary", "primària", "primaria"}, "kWh"},
    {{"primary", "primària", "primaria"}, "kWh/m²"},
    {{"non-ren.", "no renov.", "no renov."}, "kWh/m²"},
    {{"CO2", "CO2", "CO2"}, "kg"},
    {{"CO2", "CO2", "CO2"}, "kg/m²"},
    {{"cost", "cost", "coste"}, "EUR"},
    {{"cost", "cost", "coste"}, "EUR/m²"},
};

// Rows 0..5 are the uses in consumptionByUse's order, row 6 the totals (no carrier).
inline constexpr int energyTableRows = consumptionUseCount + 1;
std::array<std::string, energyTableColumns> energyTableCells(const EnergyIndicators& indicators,
                                                             int row, int language);

// "floor area 200 m² (estimated)", the line under the table's title.
std::string floorAreaLine(const EnergyIndicators& indicators, int language);
