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
    project.urbanFactor = static_cast<float>(static_cast<double>(project.urbanDensity) /
                                             (static_cast<double>(project.urbanDensity) + 1.5));
    project.meanTemperature = annualMean(project.climate, valueT);
    project.meanTemperatureSwing = annualMean(project.climate, valueDT);
    project.meanRadiation = annualMean(project.climate, valueR);
    project.windDirection = windDirection(project.climate);
}
