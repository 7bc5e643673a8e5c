#include "climate/location.h"

#include "building/default_skin.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/project_record.h"

void applyLocation() {
    const auto x = static_cast<float>(project.mapX);
    const auto y = static_cast<float>(project.mapY);
    project.latitude = latitudeAt(x, y);
    project.longitude = longitudeAt(x, y);

    int code = zoneAt(project.mapX, project.mapY);
    project.climateZone = code;
    if (hasNoClimateData(ClimateDatabase[code])) {
        project.climateZone = fallbackZone;
        code = fallbackZone;
    }
    copyClimateRecord(ClimateDatabase[code], project.climate);
    copyClimateRecord(ClimateDatabase[project.climateZone], project.climateEdited);

    regenerateSkinFromShape();

    float distance = seaDistanceAt(project.mapX, project.mapY);
    project.seaDistance = distance > 100.0f ? -1.0f : distance;
    project.siteHeight = project.climate.referenceHeight;
    // guard: a density of -1.5 from a foreign file would divide by zero
    const double density = project.urbanDensity;
    project.urbanFactor =
        density + 1.5 == 0.0 ? 0.0f : static_cast<float>(density / (density + 1.5));
    project.meanTemperature = annualMean(project.climate, valueT);
    project.meanTemperatureSwing = annualMean(project.climate, valueDT);
    project.meanRadiation = annualMean(project.climate, valueR);
    project.windDirection = windDirection(project.climate);
}
