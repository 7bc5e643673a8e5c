// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_economics.h"

#include <algorithm>
#include <cmath>

#include "calc/building_loads.h"
#include "calc/energy_carriers.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "calc/photovoltaic.h"
#include "project/extra_values.h"
#include "project/project_record.h"

// Turns the project record into the money and energy figures of the two solar systems. The update
// functions work on the current project and store seasonal efficiencies and yearly totals;
// thermalEconomics and photovoltaicEconomics then read a record and return figures without
// changing it. Both feed their cost and yearly return to payBackPeriod and lifetimeEconomics,
// which share no state. A caller that has changed a design input must run the matching update
// first, or the figures rest on the previous totals. A building use outside 0 to 3 is named like
// the last one.
const char* solarBuildingUseName(int use) {
    static const char* const names[4] = {"Permanent house", "Ocassional house", "Administrative",
                                         "Other"};
    return use >= 0 && use < 4 ? names[use] : names[3];
}

// A cost of 5000 with a return of 400 a year gives 12.5 years. The negated comparison also turns
// away a NaN area, which a plain area <= 0 test would let through.
PayBack payBackPeriod(float area, double equipmentCost, double yearlyReturn) {
    if (!(area > 0.0f) || std::isnan(yearlyReturn)) return {};
    // guard: no return, or a negative one, never pays back.
    if (!(yearlyReturn > 0.0)) return {.known = false, .never = true};
    const double years = equipmentCost / yearlyReturn;
    // A cost that is not finite, or a quotient that overflows, is reported as unknown rather than
    // as never.
    if (!std::isfinite(years)) return {};
    return {.known = true, .never = false, .years = years};
}

// The present worth of 1 received at the end of each year: at a rate of 0.05 over 20 years it is
// about 12.46. The rate is a fraction, not a percentage.
double annuityFactor(double rate, int years) {
    if (years <= 0) return 0.0;
    // The formula below would divide 0 by 0 here; its limit is the number of years.
    if (rate == 0.0) return years;
    return (1.0 - std::pow(1.0 + rate, -years)) / rate;
}

// With a cost of 1000, a return of 100 and 500 kWh a year at 0.05 over 20 years, the net present
// value is about 246 and the levelised cost about 0.16 per kWh.
LifetimeEconomics lifetimeEconomics(double equipmentCost, double yearlyReturn, double yearlyEnergy,
                                    double rate, int years) {
    const double annuity = annuityFactor(rate, years);
    LifetimeEconomics figures;
    figures.netPresentValue = -equipmentCost + yearlyReturn * annuity;
    const double discountedEnergy = yearlyEnergy * annuity;
    // guard: without energy there is no cost per kWh.
    if (discountedEnergy > 0.0 && std::isfinite(equipmentCost / discountedEnergy)) {
        figures.levelisedCostKnown = true;
        figures.levelisedCost = equipmentCost / discountedEnergy;
    }
    return figures;
}

namespace {

// The value is kept in percent: 3 becomes 0.03.
double discountRateOf(const ExtraValues& extras) {
    return extras.get(discountRateRow) * 0.01;
}

}  // namespace

// Reads collectorEfficiency and solarThermalProduction as stored, so updateThermalDesign has to
// come first after a design change.
ThermalEconomics thermalEconomics(const ProjectRecord& record, const ExtraValues& extras) {
    const ProjectRecord& p = record;
    ThermalEconomics figures;
    figures.hotWaterDemand = static_cast<double>(p.hotWaterDemand) * 24 * p.buildingVolume * 0.3285;
    figures.collected = p.solarThermalProduction;
    // The year's demand shared among the seasons by their days; the heat collected in a
    // season beyond its demand is not stored for the next and saves nothing.
    double days = 0.0;
    // Summed before the main loop, because a season's share of the demand needs the whole year's
    // days.
    for (const SeasonClimate& season : p.climate.seasons)
        days += season.durationDays;
    double useful = 0.0;
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& season = p.climate.seasons[s];
        const double radiation = dayTypeAverage(season.sequence, season.dayA[valueR],
                                                season.dayB[valueR], season.dayC[valueR]);
        const double weight = season.durationDays * radiation * static_cast<double>(0.002739726f);
        figures.seasonCollected[s] = weight * p.collectorEfficiency[s] * p.solarThermalArea * 8.76;
        // guard: a year without days shares its demand evenly
        figures.seasonDemand[s] = days > 0.0 ? figures.hotWaterDemand * season.durationDays / days
                                             : figures.hotWaterDemand * 0.25;
        // With 300 collected against a demand of 200, the season counts 200; another with 100
        // against 200 counts 100. The year then has 300 useful, not 400.
        figures.seasonUseful[s] =
            std::max(0.0, std::min(figures.seasonCollected[s], figures.seasonDemand[s]));
        useful += figures.seasonUseful[s];
    }
    // The seasonal sums are worked out separately from the stored yearly production, so the total
    // is capped to keep useful heat from exceeding what is shown as collected.
    figures.useful = std::min(useful, std::max(0.0, figures.collected));
    // guard: a demand of 0 has nothing to cover; its solar share is 0.
    figures.fraction = figures.hotWaterDemand > 0.0 ? figures.useful / figures.hotWaterDemand : 0.0;
    figures.price = hotWaterCarrierPrice(p, extras);
    figures.equipmentCost = static_cast<double>(p.thermalCostPerM2) * p.solarThermalArea;
    figures.saving = figures.useful * figures.price;
    figures.payBack = payBackPeriod(p.solarThermalArea, figures.equipmentCost, figures.saving);
    figures.lifetime = extras.get(thermalLifetimeRow);
    // The energy passed is the useful heat, so surplus summer heat does not lower the levelised
    // cost.
    figures.overLifetime = lifetimeEconomics(figures.equipmentCost, figures.saving, figures.useful,
                                             discountRateOf(extras), figures.lifetime);
    return figures;
}

PhotovoltaicEconomics photovoltaicEconomics(const ProjectRecord& record,
                                            const ExtraValues& extras) {
    const ProjectRecord& p = record;
    PhotovoltaicEconomics figures;
    figures.balance = electricityBalance(p, extras);
    // A negative area counts as 0, which leaves the specific yield unknown instead of dividing by
    // zero. For 10 m2 at an efficiency of 0.15 the peak is 1.5 kWp, and 1950 kWh a year then yield
    // 1300 per kWp.
    figures.peakPower =
        std::max(0.0f, p.pvArea) * static_cast<double>(pvCellEfficiency(p.pvCellType));
    if (figures.peakPower > 0.0) {
        figures.specificYieldKnown = true;
        figures.specificYield = figures.balance.year.production / figures.peakPower;
    }
    figures.price = electricityPrice(p, extras);
    figures.equipmentCost = static_cast<double>(p.pvCostPerM2) * p.pvArea;
    figures.saving = figures.balance.year.selfConsumed * figures.price;
    figures.income = figures.balance.year.exported * p.pvSellPrice;
    // With 600 kWh used at a price of 0.20 and 400 kWh sold at 0.05, the return is 120 + 20 = 140
    // a year.
    const double yearly = figures.saving + figures.income;
    figures.payBack = payBackPeriod(p.pvArea, figures.equipmentCost, yearly);
    figures.lifetime = extras.get(pvLifetimeRow);
    // The levelised cost spreads over the whole production, exported energy included.
    figures.overLifetime =
        lifetimeEconomics(figures.equipmentCost, yearly, figures.balance.year.production,
                          discountRateOf(extras), figures.lifetime);
    return figures;
}

// The efficiencies are stored before the yearly totals are computed; keep this order.
void updateThermalDesign() {
    storeCollectorEfficiencies();
    computeSolarHotWater();
}

void updatePhotovoltaicDesign() {
    computePvSeasonEfficiencies();
    computePhotovoltaics();
}
