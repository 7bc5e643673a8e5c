// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/location.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "building/default_skin.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/extra_values.h"
#include "project/input_ranges.h"
#include "project/project_record.h"

// Turns a chosen map cell into the project's site data and tells which of the user's work that
// would overwrite. The cell gives latitude, longitude and zone, and the zone's database record
// fills both project.climate and project.climateEdited; the latter is compared with the database
// again to find edits. An imported climate runs through the same steps first and then replaces
// what the zone supplied. All of this works on the shared project record, so the losses must be
// asked for before a location is applied.
void applyLocation() {
    const auto x = static_cast<float>(project.mapX);
    const auto y = static_cast<float>(project.mapY);
    project.latitude = latitudeAt(x, y);
    project.longitude = longitudeAt(x, y);

    int code = zoneAt(project.mapX, project.mapY);
    project.climateZone = code;
    if (hasNoClimateData(ClimateDatabase[code])) {
        // The fallback becomes the project's zone as well, so that both copies below and the later
        // comparison in climateWasEdited use one and the same record.
        project.climateZone = fallbackZone;
        code = fallbackZone;
    }
    copyClimateRecord(ClimateDatabase[code], project.climate);
    copyClimateRecord(ClimateDatabase[project.climateZone], project.climateEdited);

    regenerateSkinFromShape();

    // Relies on the latitude set above, which the measurement reads from the project. A distance
    // over 100 is stored as -1, shown in the window as ">100": 100 stays 100, 100.5 becomes -1.
    float distance = seaDistanceAt(project.mapX, project.mapY);
    project.seaDistance = distance > 100.0f ? -1.0f : distance;
    project.siteHeight = project.climate.referenceHeight;
    // guard: a density of -1.5 from a foreign file would divide by zero
    const double density = project.urbanDensity;
    // Rises from 0 towards 1 as the density grows: a density of 3 gives 3 / 4.5 = 0.667.
    project.urbanFactor =
        density + 1.5 == 0.0 ? 0.0f : static_cast<float>(density / (density + 1.5));
    project.meanTemperature = annualMean(project.climate, valueT);
    project.meanTemperatureSwing = annualMean(project.climate, valueDT);
    project.meanRadiation = annualMean(project.climate, valueR);
    project.windDirection = windDirection(project.climate);
    projectExtras.set(climateOrigin, climateOriginZone);
}

namespace {

bool sameSeason(const SeasonClimate& a, const SeasonClimate& b) {
    if (a.durationDays != b.durationDays) return false;
    for (int v = 0; v < dayValueCount; ++v)
        if (a.dayA[v] != b.dayA[v] || a.dayB[v] != b.dayB[v] || a.dayC[v] != b.dayC[v])
            return false;
    // A copy takes the sequence up to its NUL and keeps the bytes behind it, so only that
    // part tells an edit apart.
    return std::strncmp(a.sequence, b.sequence, sizeof a.sequence) == 0;
}

}  // namespace

bool climateWasEdited() {
    const int zone = project.climateZone;
    // Must come before the lookup, as the zone is used as an index. Answering true makes the user
    // be asked rather than lose data unasked.
    if (zone < 0 || zone >= climateRecordCount) return true;
    // The comparison is with the zone's record even after an import, so a weather file that
    // differs from it counts as edited climate.
    const ClimateRecord& record = ClimateDatabase[zone];
    const ClimateRecord& edited = project.climateEdited;
    if (edited.referenceHeight != record.referenceHeight) return true;
    for (int s = 0; s < 4; ++s)
        if (!sameSeason(edited.seasons[s], record.seasons[s])) return true;
    return false;
}

LocationChangeLosses locationChangeLosses() {
    LocationChangeLosses losses;
    losses.detailedSkin = project.detailedSkinDefined != 0;
    losses.editedClimate = climateWasEdited();
    return losses;
}

// The range test is written as a negated "inside" so that a NaN, which fails every comparison, is
// refused too. On false, x and y keep their old values.
bool mapCellAt(double latitude, double longitude, int& x, int& y) {
    // The map's conic projection forward: pole at (710, -424), 25.5 cells per degree of
    // latitude, 63.65561103072276 degrees of longitude per radian of map angle.
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
        return false;
    // Distance from the pole in cells. Example: 50 north, 20 east gives r = 40 * 25.5 = 1020 and
    // angle 0, hence cell (710, 596).
    const double r = (90.0 - latitude) * 25.5;
    const double angle = (longitude - 20.0) / 63.65561103072276;
    const double cellX = std::floor(710.0 + r * std::sin(angle) + 0.5);
    const double cellY = std::floor(-424.0 + r * std::cos(angle) + 0.5);
    // Tested while still double, before the conversion to int. The pole itself lands on row -424
    // and is refused.
    if (cellX < 0.0 || cellX >= zoneMapWidth || cellY < 0.0 || cellY >= zoneMapHeight) return false;
    x = static_cast<int>(cellX);
    y = static_cast<int>(cellY);
    return true;
}

void applyOwnClimate(int x, int y, double latitude, double longitude, const ClimateRecord& record) {
    project.mapX = x;
    project.mapY = y;
    // Has to run first: it overwrites the position, climate, means and origin that the lines below
    // set. It also replaces both project climates before record is read, so record must not refer
    // to either of them.
    applyLocation();
    const InputRange& latitudes = inputRange("latitude");
    const InputRange& longitudes = inputRange("longitude");
    project.latitude =
        static_cast<float>(std::clamp(latitude, latitudes.lowest, latitudes.highest));
    project.longitude =
        static_cast<float>(std::clamp(longitude, longitudes.lowest, longitudes.highest));
    // The sea distance is measured with the project's latitude, now the site's own.
    const float distance = seaDistanceAt(x, y);
    project.seaDistance = distance > 100.0f ? -1.0f : distance;
    projectExtras.set(climateOrigin, climateOriginWeatherFile);
    ClimateRecord source = record;
    copyClimateRecord(source, project.climate);
    copyClimateRecord(source, project.climateEdited);
    project.siteHeight = project.climate.referenceHeight;
    project.meanTemperature = annualMean(project.climate, valueT);
    project.meanTemperatureSwing = annualMean(project.climate, valueDT);
    project.meanRadiation = annualMean(project.climate, valueR);
    project.windDirection = windDirection(project.climate);
}
