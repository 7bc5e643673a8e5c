// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calculation.h"

#include "building/default_skin.h"
#include "building/skin_table.h"
#include "calc/building_loads.h"
#include "calc/comfort.h"
#include "calc/daylight.h"
#include "calc/energy_needs.h"
#include "calc/envelope.h"
#include "calc/fourier.h"
#include "calc/gain_series.h"
#include "calc/interior_temperature_estimate.h"
#include "calc/site_climate.h"
#include "calc/surroundings_shading.h"
#include "calc/thermal_response.h"
#include "calc/ventilation.h"
#include "climate/climate_database.h"
#include "project/project_record.h"

namespace {

// The climate and site stage: the working climate corrected for the site and the
// surroundings, the weather series, and the skin.
void computeClimateAndSite() {
    for (int s = 0; s < seasonCount; ++s)
        correctSiteClimate(s);
    computeShadingStage();
    buildExteriorTemperature();
    buildRadiation();
    if (project.detailedSkinDefined == 0 && shapeChanged) {
        regenerateSkinFromShape();
        shapeChanged = false;
    }
    summariseSkin();
}

// The envelope and use stage; it depends on the interior temperature estimate, which
// depends on it in turn, so the driver runs it three times.
void computeEnvelopeAndUse() {
    computeEnvelopeCoefficients();
    buildTransmissionSeries();
    computeUseLoads();
    computeDaylightStage();
    computeGainLevels();
    buildInternalGainSeries();
    computeTotalConductances();
    computeVentilationStage();
}

void refineInteriorTempEstimate() {
    for (int s = 0; s < seasonCount; ++s)
        interiorTempEstimate[s] = meanInteriorTemperature(s);
}

}  // namespace

void runCalculation() {
    // Every calculation starts again from the climate as chosen and edited; the site
    // and surroundings corrections are applied afresh to the working copy.
    copyClimateRecord(project.climateEdited, project.climate);
    forgetAnalyses();
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& season = project.climate.seasons[s];
        interiorTempEstimate[s] =
            static_cast<float>(dayTypeAverage(season.sequence, season.dayA[valueT],
                                              season.dayB[valueT], season.dayC[valueT]) +
                               4.0);
    }
    computeClimateAndSite();

    // A fixed-point iteration with exactly two refinements, no convergence test.
    computeEnvelopeAndUse();
    refineInteriorTempEstimate();
    computeEnvelopeAndUse();
    refineInteriorTempEstimate();
    computeEnvelopeAndUse();

    for (int s = 0; s < seasonCount; ++s)
        solveHarmonicResponse(s);
    for (int s = 0; s < seasonCount; ++s)
        computeInteriorHumidity(s);
    for (int s = 0; s < seasonCount; ++s)
        computeSensationTemperature(s);
    storeCollectorEfficiencies();
    for (int s = 0; s < seasonCount; ++s)
        computeHeatingNeed(s);
    for (int s = 0; s < seasonCount; ++s)
        computeCoolingNeed(s);
    computeAnnualTotals();
}
