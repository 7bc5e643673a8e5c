// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/energy_table.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* floorAreaNames[3] = {"floor area", "superfície útil", "superficie útil"};

// NaN and infinities become "-", so a failed calculation never prints as "nan" or "inf".
std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// An index outside 0..2 falls back to 0, English, which keeps the lookups in the three-language
// arrays within bounds.
int clampedLanguage(int language) {
    return language >= 0 && language < 3 ? language : 0;
}

}  // namespace

std::array<std::string, energyTableColumns> energyTableCells(const EnergyIndicators& indicators,
                                                             int row, int language) {
    language = clampedLanguage(language);
    const double area = indicators.floorArea.area;
    // A floor area of 0, below 0 or NaN gives 0, shown as "0.0" or "0.00" rather than "-"; 5000
    // kWh on 200 m² gives "25.0".
    const auto perArea = [area](double value) { return area > 0 ? value / area : 0.0; };
    // Every row outside the uses, not just row 6, takes the totals, so the ByUse arrays are never
    // indexed out of range.
    const bool total = row < 0 || row >= consumptionUseCount;
    const double delivered = total ? indicators.delivered : indicators.deliveredByUse[row];
    const double primary = total ? indicators.primaryTotal : indicators.primaryTotalByUse[row];
    const double nonRenewable =
        total ? indicators.primaryNonRenewable : indicators.primaryNonRenewableByUse[row];
    const double co2 = total ? indicators.co2 : indicators.co2ByUse[row];
    const double cost = total ? indicators.cost : indicators.costByUse[row];
    // The cells must keep the order of energyTableHeads, which holds their names and units.
    return {
        total ? std::string() : std::string(carrierNames[indicators.carrierOfUse[row]][language]),
        fixed(delivered, 0),
        fixed(perArea(delivered), 1),
        fixed(primary, 0),
        fixed(perArea(primary), 1),
        fixed(perArea(nonRenewable), 1),
        fixed(co2, 0),
        fixed(perArea(co2), 2),
        fixed(cost, 0),
        fixed(perArea(cost), 2)};
}

std::string floorAreaLine(const EnergyIndicators& indicators, int language) {
    language = clampedLanguage(language);
    // The area is rounded to whole m²: 199.6 reads "200 m²".
    std::string text =
        std::string(floorAreaNames[language]) + " " + fixed(indicators.floorArea.area, 0) + " m²";
    if (indicators.floorArea.estimated) text += std::string(" (") + estimatedNames[language] + ")";
    return text;
}
