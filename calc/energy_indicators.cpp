// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/energy_indicators.h"

FloorArea floorAreaOf(const ProjectRecord& record, const ExtraValues& extras) {
    const double given = extras.get(floorAreaRow);
    // An area of 0 or less counts as not given.
    if (given > 0) return {given, false};
    // A volume of 300 m3 gives 100 m2, marked as estimated.
    return {record.buildingVolume / estimatedStoreyHeight, true};
}

EnergyIndicators energyIndicators(const ProjectRecord& record, const ExtraValues& extras,
                                  const float (&consumptionByUse)[consumptionUseCount]) {
    EnergyIndicators result;
    result.floorArea = floorAreaOf(record, extras);
    // Resolved once per carrier before the loop, since several uses can share one.
    CarrierFactors factors[energyCarrierCount];
    for (int k = 0; k < energyCarrierCount; ++k)
        factors[k] = carrierFactors(record, extras, static_cast<EnergyCarrier>(k));

    const double volume = record.buildingVolume;
    for (int use = 0; use < consumptionUseCount; ++use) {
        const EnergyCarrier carrier = carrierOf(record, extras, static_cast<ConsumptionUse>(use));
        const CarrierFactors& f = factors[carrier];
        // Consumption is per m3 of volume: 10 kWh/m3 in 300 m3 make 3000 kWh.
        const double delivered = static_cast<double>(consumptionByUse[use]) * volume;
        result.carrierOfUse[use] = carrier;
        result.deliveredByUse[use] = delivered;
        // Adds up where the arrays by use assign: with heating and hot water both on gas, the gas
        // entry holds their sum. It relies on the result starting at zero.
        result.deliveredByCarrier[carrier] += delivered;
        result.primaryTotalByUse[use] = delivered * f.primaryTotal;
        result.primaryNonRenewableByUse[use] = delivered * f.primaryNonRenewable;
        result.co2ByUse[use] = delivered * f.co2;
        result.costByUse[use] = delivered * f.price;
        result.delivered += delivered;
        result.primaryTotal += result.primaryTotalByUse[use];
        result.primaryNonRenewable += result.primaryNonRenewableByUse[use];
        result.co2 += result.co2ByUse[use];
        result.cost += result.costByUse[use];
    }
    // No floor, no figure per m2: a volume of 0 cannot come from the windows, but a file
    // may hold one.
    const double area = result.floorArea.area;
    // A negative area, or one that is no number, also leaves the figures at 0. Otherwise a cost of
    // 330 EUR over 100 m2 gives 3.3 EUR/m2.
    if (area > 0)
        result.perFloorArea = {result.delivered / area, result.primaryTotal / area,
                               result.primaryNonRenewable / area, result.co2 / area,
                               result.cost / area};
    return result;
}
