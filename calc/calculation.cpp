#include "calc/calculation.h"

#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "project/project_record.h"

float interiorTempEstimate[seasonCount];

void runCalculation() {
    // Every calculation starts again from the climate as chosen and edited; the site
    // and surroundings corrections are applied afresh to the working copy.
    copyClimateRecord(project.climateEdited, project.climate);
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& season = project.climate.seasons[s];
        interiorTempEstimate[s] =
            static_cast<float>(dayTypeAverage(season.sequence, season.dayA[valueT],
                                              season.dayB[valueT], season.dayC[valueT]) +
                               4.0);
    }
}
