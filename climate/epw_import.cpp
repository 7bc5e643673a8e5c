// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/epw_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "climate/climate_database.h"
#include "climate/location.h"
#include "climate/zone_map.h"
#include "project/input_ranges.h"
#include "project/text_encoding.h"

namespace {

// Turns an hourly weather file into a project's location and climate in two stages.
// prepareWeatherImport reads the file, finds its map cell and zone, has the climate derived and
// gathers warnings, all in a local result that reaches the caller only on success.
// applyWeatherImport then puts that result into effect, so a caller can ask the user in between.
// The file's name travels in the climate record behind the mark below, by which the last two
// functions split the text again.
constexpr char weatherFileMark[] = "; weather file ";
constexpr int seaSearchCells = 25;
// No time zone of the map's lands lies farther than two hours from the mean solar time of
// its sites (western Spain and Morocco come nearest); a file's farther one is a slip of its
// header, or a file in another zone's hours, and moves the sun on the walls.
constexpr double farTimeZone = 2.0;

// The sea code is tested first, so that it is not used as an index into ClimateDatabase.
bool zoneHasData(int x, int y) {
    const int zone = zoneAt(x, y);
    return zone != seaCode && !hasNoClimateData(ClimateDatabase[zone]);
}

// The nearest cell within reach that belongs to a zone with data; the cell itself when
// none does (applyLocation then falls back as for any such cell).
void nearestZoneCell(int& x, int& y) {
    if (zoneHasData(x, y)) return;
    int bestX = x, bestY = y, best = -1;
    // Scans a square of 51 by 51 cells by squared distance: offsets 3 and 4 give 25, nearer than 0
    // and 6 with 36. Of equally near cells the first one found stays, that with the lowest x and
    // then the lowest y.
    for (int dx = -seaSearchCells; dx <= seaSearchCells; ++dx)
        for (int dy = -seaSearchCells; dy <= seaSearchCells; ++dy) {
            const int cx = x + dx, cy = y + dy;
            // Near the map's edge part of the square lies outside it, so the bounds are checked
            // before the zone is looked up.
            if (cx < 0 || cy < 0 || cx >= zoneMapWidth || cy >= zoneMapHeight) continue;
            const int distance = dx * dx + dy * dy;
            // best is -1 until a cell is found; the zone is looked up only for a cell that would
            // be nearer.
            if ((best < 0 || distance < best) && zoneHasData(cx, cy)) {
                best = distance;
                bestX = cx;
                bestY = cy;
            }
        }
    x = bestX;
    y = bestY;
}

// "a/b.epw" gives "b.epw"; a path without a slash comes back whole.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool prepareWeatherImport(const std::string& path, WeatherImport& import, std::string* error) {
    EpwFile file;
    if (!readEpwFile(path, file, error)) return false;
    const EpwPlace& place = file.place;
    std::string where = place.city;
    if (!place.country.empty()) where += ", " + place.country;
    int x = 0, y = 0;
    if (!mapCellAt(place.latitude, place.longitude, x, y)) {
        if (error) {
            char position[64];
            std::snprintf(position, sizeof position, " (latitude %.2f, longitude %.2f)",
                          place.latitude, place.longitude);
            *error = path + ": " + where + position +
                     " lies outside the location map (Europe, the Maghreb and the Near East)";
        }
        return false;
    }
    // The city becomes the record's name below, where this word would mark the climate as having
    // no data.
    if (place.city == "UNUSED") {
        if (error)
            *error = path +
                     ", line 1: the city \"UNUSED\" is the mark of a zone without "
                     "climate data; the LOCATION line must name the place";
        return false;
    }
    nearestZoneCell(x, y);
    const int cellZone = zoneAt(x, y);
    // The search leaves the cell as it was when it finds nothing, so its zone is tested again
    // before it serves as an index.
    const bool openSea = cellZone == seaCode || hasNoClimateData(ClimateDatabase[cellZone]);
    const int zone = openSea ? fallbackZone : cellZone;

    // Filled apart from import, which therefore keeps its old content on every refusal.
    WeatherImport result;
    if (!deriveEpwClimate(file, ClimateDatabase[zone], result.climate, error)) {
        // The derivation is not given the path, so its message gets it here.
        if (error) *error = path + ": " + *error;
        return false;
    }
    char text[256];
    if (openSea) {
        std::snprintf(text, sizeof text,
                      "no land of a climate zone lies within %d map cells (about 100 km) of the "
                      "site, which stays in the map's sea: it takes the noise levels and the "
                      "number of zone %d (",
                      seaSearchCells, zone);
        result.warnings.push_back(
            text +
            fromWindows1252(
                readFixedText(ClimateDatabase[zone].name, sizeof ClimateDatabase[zone].name)) +
            ")");
    }
    // The sun moves 15 degrees an hour: longitude -9 gives -0.6 h, so a time zone of +1 is 1.6 h
    // off and passes, while +2 is 2.6 h off and is noted. Exactly two hours still pass.
    const double solarZone = place.longitude / 15.0;
    if (std::fabs(place.timeZone - solarZone) > farTimeZone) {
        std::snprintf(text, sizeof text,
                      "the time zone %+.1f h of the LOCATION line lies %.1f hours from the "
                      "site's solar time (longitude %.2f / 15 = %+.2f h): the sun's course is "
                      "taken in that zone's hours; check the header if the file's hours are "
                      "another zone's",
                      place.timeZone, std::fabs(place.timeZone - solarZone), place.longitude,
                      solarZone);
        result.warnings.push_back(text);
    }
    // Site heights are kept between the sea and the map's highest ground, as for the
    // stations of the climate database.
    const double height = std::clamp(place.elevation, 0.0, highestSiteHeight);
    // An elevation of -3 m, for instance, becomes 0 and is noted; result.place keeps the file's
    // own figure, and the record takes the clamped one.
    if (height != place.elevation) {
        std::snprintf(text, sizeof text,
                      "the elevation %.1f m of the LOCATION line is taken as %.0f m: site heights "
                      "lie within 0..%.0f m",
                      place.elevation, height, highestSiteHeight);
        result.warnings.push_back(text);
    }
    for (const std::string& value : result.climate.clamped)
        result.warnings.push_back("kept within the climate data window's range: " + value);
    result.place = place;
    result.fileName = fileNameOf(path);
    // The cell may have moved to land, while place keeps the file's coordinates; both go to
    // applyOwnClimate.
    result.mapX = x;
    result.mapY = y;
    result.zone = zone;
    ClimateRecord& record = result.climate.record;
    std::string second = place.country;
    if (!place.source.empty()) second += (second.empty() ? "" : ", ") + place.source;
    // The file's name goes last, whole when the field holds it.
    const std::size_t room = sizeof record.secondName - 1 - (sizeof weatherFileMark - 1);
    // Cut as Windows-1252, where a character is one byte, so no character is split. room leaves
    // out the terminating null and the 15 bytes of the mark.
    const std::string fileName = toWindows1252(result.fileName).substr(0, room);
    // Country and source get what the file name leaves and are cut first; the name is at most room
    // long, so the subtraction cannot wrap around.
    std::string secondBytes = toWindows1252(second).substr(0, room - fileName.size());
    writeFixedText(record.name, sizeof record.name, place.city);
    std::string secondText = fromWindows1252(secondBytes + weatherFileMark + fileName);
    writeFixedText(record.secondName, sizeof record.secondName, secondText);
    record.referenceHeight = static_cast<float>(height);
    import = std::move(result);
    if (error) error->clear();
    return true;
}

void applyWeatherImport(const WeatherImport& import) {
    applyOwnClimate(import.mapX, import.mapY, import.place.latitude, import.place.longitude,
                    import.climate.record);
}

std::string weatherFileSource(const ClimateRecord& record) {
    const std::string second = readFixedText(record.secondName, sizeof record.secondName);
    // The last mark counts, so the same words within the country or source do not end the text
    // early.
    const std::size_t mark = second.rfind(weatherFileMark);
    return mark == std::string::npos ? std::string() : second.substr(0, mark);
}

std::string weatherFileOf(const ClimateRecord& record) {
    const std::string second = readFixedText(record.secondName, sizeof record.secondName);
    const std::size_t mark = second.rfind(weatherFileMark);
    if (mark == std::string::npos) return {};
    // sizeof counts the mark's terminating null, hence the 1 taken off to start right at the file
    // name.
    return second.substr(mark + sizeof weatherFileMark - 1);
}
