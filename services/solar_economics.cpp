// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_economics.h"

#include <cmath>

#include "calc/building_loads.h"
#include "calc/energy_needs.h"
#include "calc/photovoltaic.h"
#include "project/project_record.h"

const char* solarBuildingUseName(int use) {
    static const char* const names[4] = {"Permanent house", "Ocassional house", "Administrative",
                                         "Other"};
    return use >= 0 && use < 4 ? names[use] : names[3];
}

PayBack payBackPeriod(float area, double equipmentCost, double yearlyReturn) {
    // guard: no return, or a negative one, has no pay-back period to show.
    if (!(area > 0.0f) || !(yearlyReturn > 0.0)) return {};
    const double years = equipmentCost / yearlyReturn;
    if (!std::isfinite(years)) return {};
    return {true, years};
}

ThermalEconomics thermalEconomics() {
    const ProjectRecord& p = project;
    ThermalEconomics figures{};
    figures.hotWaterDemand = static_cast<double>(p.hotWaterDemand) * 24 * p.buildingVolume * 0.3285;
    figures.collected = p.solarThermalProduction;
    figures.equipmentCost = static_cast<double>(p.thermalCostPerM2) * p.solarThermalArea;
    figures.saving = static_cast<double>(p.solarThermalProduction) * p.thermalEnergyCost;
    figures.payBack = payBackPeriod(p.solarThermalArea, figures.equipmentCost, figures.saving);
    return figures;
}

PhotovoltaicEconomics photovoltaicEconomics() {
    const ProjectRecord& p = project;
    PhotovoltaicEconomics figures{};
    figures.produced = p.pvProduction;
    figures.saving = static_cast<double>(p.pvProduction) * p.pvEnergyCost;
    figures.equipmentCost = static_cast<double>(p.pvCostPerM2) * p.pvArea;
    figures.sale = static_cast<double>(p.pvProduction) * p.pvSellPrice;
    figures.payBack = payBackPeriod(p.pvArea, figures.equipmentCost, figures.sale - figures.saving);
    return figures;
}

void updateThermalDesign() {
    storeCollectorEfficiencies();
    computeSolarHotWater();
}

void updatePhotovoltaicDesign() {
    computePvSeasonEfficiencies();
    computePhotovoltaics();
}
