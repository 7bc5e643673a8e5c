// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/default_project.h"

#include <cstring>

#include "building/skin_orientation.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "climate/location.h"
#include "project/conventional_systems.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "surroundings/surroundings_grid.h"

namespace {

// Barcelona, Plaça de Catalunya (41.387 N, 2.170 E) under the map's projection.
constexpr int barcelonaX = 367;
constexpr int barcelonaY = 767;

struct SurfaceValues {
    float kDay, kNight, reflectance, transparence, fObs, fProt, hermeticity, weight,
        insulationPosition, tss, fRet;
};

// Characteristics of the seven categories of a wall (facades and yard).
constexpr SurfaceValues wallCategories[surfaceCategoryCount] = {
    {0.5f, 0.5f, 0.3f, 0.0f, 0.0f, 0.0f, 2.0f, 600.0f, 0.9f, 0.0f, 0.0f},  // settlement
    {1.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 2.0f, 300.0f, 0.5f, 0.0f, 0.0f},  // adjoining
    {0.6f, 0.6f, 0.5f, 0.0f, 0.0f, 0.0f, 2.0f, 300.0f, 0.5f, 0.0f, 0.0f},  // opaque fixed
    {2.8f, 1.6f, 0.1f, 0.6f, 0.1f, 0.5f, 2.0f, 20.0f, 0.5f, 0.0f, 0.0f},   // transparent fixed
    {2.8f, 1.6f, 0.1f, 0.6f, 0.1f, 0.5f, 10.0f, 20.0f, 0.5f, 0.0f, 0.0f},  // transparent operable
    {2.0f, 2.0f, 0.4f, 0.0f, 0.0f, 0.0f, 10.0f, 40.0f, 0.5f, 0.0f, 0.0f},  // opaque operable
    {2.0f, 1.0f, 0.2f, 0.0f, 0.1f, 0.5f, 2.0f, 300.0f, 0.5f, 0.6f, 0.5f},  // special
};

// Roof and tilted surfaces: a heavier, better insulated opaque part, insulation outside.
constexpr SurfaceValues roofOpaque = {0.4f, 0.4f,   0.3f, 0.0f, 0.0f, 0.0f,
                                      2.0f, 400.0f, 0.9f, 0.0f, 0.0f};

void setCategory(SurfaceCategory& c, const SurfaceValues& v) {
    c.kDay = v.kDay;
    c.kNight = v.kNight;
    c.reflectance = v.reflectance;
    c.transparence = v.transparence;
    c.fObs = v.fObs;
    c.fProt = v.fProt;
    c.hermeticity = v.hermeticity;
    c.weight = v.weight;
    c.insulationPosition = v.insulationPosition;
    c.tss = v.tss;
    c.fRet = v.fRet;
}

void setSurfaceCharacteristics() {
    for (int o = 0; o < skinOrientationCount; ++o)
        for (int k = 0; k < surfaceCategoryCount; ++k)
            setCategory(project.skinOrientations[o].categories[k], wallCategories[k]);
    for (int o = orientationNTilted; o <= orientationWTilted; ++o)
        setCategory(project.skinOrientations[o].categories[categoryOpaqueFixed], roofOpaque);
    setCategory(project.skinOrientations[orientationRoof].categories[categoryOpaqueFixed],
                roofOpaque);
}

void setInputs() {
    std::memset(&project, 0, sizeof project);
    project.buildingVolume = 600.0f;
    project.occupants = 4.0f;
    project.buildingUse = 0;  // permanent house

    project.mapX = barcelonaX;
    project.mapY = barcelonaY;
    project.urbanDensity = 0.5f;  // a low-rise residential district

    project.shapeCompactness = 0.55f;
    project.shapePorosity = 0.1f;
    project.shapeSlenderness = 0.4f;
    project.shapeLengthening = 0.4f;
    project.shapeOrientation = 90.0f;  // long facades face north and south

    setSurfaceCharacteristics();
    project.pvArea = 0.0f;
    project.solarThermalArea = 0.0f;
    project.solarDuctArea = 0.0f;

    project.interiorHDivisions = 0.5f;
    project.interiorHConnections = 0.5f;
    project.interiorVDivisions = 0.5f;
    project.interiorVConnections = 0.2f;
    project.interiorWeight = 200.0f;
    project.interiorReflectance = 0.5f;
    project.addedInteriorMass = 0.0f;

    project.collectorType = 1;  // double glazing
    project.thermalOrientation = 180.0f;
    project.thermalInclination = 45.0f;
    project.thermalCostPerM2 = 600.0f;
    project.thermalEnergyCost = 0.15f;
    project.conventionalSource = 0;  // electricity
    project.pvOrientation = 180.0f;
    project.pvInclination = 45.0f;
    project.pvCellType = 1;  // polycrystalline
    project.pvCostPerM2 = 300.0f;
    project.pvEnergyCost = 0.2f;
    project.pvSellPrice = 0.1f;

    // The custom values of the building use equal the constants of use 0, so that
    // choosing "other" starts from a permanent house.
    project.hotWaterPerPerson = 40.0f;
    project.hotWaterUseEfficiency = 0.7f;
    project.cookingPower = 60.0f;
    project.applianceDensity = 5.0f;
    project.applianceTimeFraction = 0.03f;
    project.extraAppliancePower = 0.2f;
    project.extraApplianceTimeFraction = 0.06f;
    project.lightingSueNight = 0.2f;
    project.lightingSueDay = 0.03f;
    project.lightingFtNight = 0.1f;
    project.lightingFtDay = 0.15f;
    project.lightingEnNight = 150.0f;
    project.lightingEnDay = 200.0f;
    project.lightingEfficacy = 22.0f;
    project.lightingU = 0.35f;
    project.usageFactor = 0.5f;
    project.gainDensity = 120.0f;
    project.insulationSchedule = 0;
    project.gainSchedule = 0;

    repairConventionalSystems();  // fProtThreshold 23 and the efficiency settings
}

}  // namespace

void buildDefaultProject() {
    setInputs();
    projectExtras = ExtraValues{};
    projectUnknownValues.clear();
    clearSurroundings();
    applyLocation();  // zone, climate, default skin from the shape, site values
    std::strcpy(project.projectName, "NEW");
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    // The summary panel writes this total when it draws; storing it already keeps a
    // freshly loaded default project unchanged.
    storeTotalConsumption();
}
