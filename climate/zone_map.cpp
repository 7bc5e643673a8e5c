// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/zone_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "climate/climate_database.h"
#include "project/project_record.h"
#include "project/regular_file.h"

std::uint8_t ZoneMap[zoneMapWidth * zoneMapHeight];

bool loadZoneMap(const std::string& path, std::string* problem) {
    // The map is cleared before the file is opened, so a failed load leaves a map of sea and not
    // the cells of an earlier one.
    std::memset(ZoneMap, seaCode, sizeof ZoneMap);
    std::string why;
    RegularFile opened = openRegularFile(path, &why);
    if (!opened.file) {
        if (problem) *problem = "The zone map cannot be opened: " + why + "; the whole map is sea.";
        return false;
    }
    // One byte more than the map tells a longer file from an exact one.
    static std::uint8_t buffer[sizeof ZoneMap + 1];
    std::size_t got = std::fread(buffer, 1, sizeof buffer, opened.file);
    // A short count from fread means either the end of the file or a read error; only ferror tells
    // them apart, and it must be asked before the file is closed.
    bool failed = std::ferror(opened.file) != 0;
    std::fclose(opened.file);
    if (failed) {
        if (problem) *problem = "The zone map " + path + " cannot be read; the whole map is sea.";
        return false;
    }
    return readZoneMap(buffer, got, path, problem);
}

bool readZoneMap(const void* bytes, std::size_t size, const std::string& path,
                 std::string* problem) {
    // Cleared here too, because callers with bytes in memory come in without loadZoneMap, and the
    // loop below writes only the cells that the bytes cover.
    std::memset(ZoneMap, seaCode, sizeof ZoneMap);
    const auto* cells = static_cast<const std::uint8_t*>(bytes);
    const std::size_t covered = std::min(size, sizeof ZoneMap);
    for (std::size_t i = 0; i < covered; ++i) {
        // The file runs row by row but the map column by column: byte 1201 is x = 1, y = 1 and
        // goes to index 1 * 998 + 1 = 999.
        const std::size_t x = i % zoneMapWidth;
        const std::size_t y = i / zoneMapWidth;
        ZoneMap[x * zoneMapHeight + y] = cells[i];
    }
    std::string report;
    if (size < sizeof ZoneMap)
        report = "The zone map " + path + " is short (" + std::to_string(size) + " of " +
                 std::to_string(sizeof ZoneMap) + " cells); the rest is sea.";
    else if (size > sizeof ZoneMap)
        report = "The zone map " + path + " is longer than the " + std::to_string(sizeof ZoneMap) +
                 " cells of the map; the rest is ignored.";
    // Written on success as well, so that a text left from an earlier call is emptied.
    if (problem) *problem = report;
    return report.empty();
}

int cellsWithoutClimateData() {
    int cells = 0;
    // The sea test comes first, so code 255 is never used as an index into the database.
    for (std::uint8_t code : ZoneMap)
        if (code != seaCode && hasNoClimateData(ClimateDatabase[code])) ++cells;
    return cells;
}

// The index is not checked: x must lie in 0..1199 and y in 0..997. A y of 998 would read the top
// of the next column.
std::uint8_t zoneAt(int x, int y) {
    return ZoneMap[x * zoneMapHeight + y];
}

namespace {

// Distance in cells from the projection's pole, which lies on column 710, 424 rows above row 0.
double poleDistance(float x, float y) {
    double dx = static_cast<double>(x) - 710.0;
    double dy = static_cast<double>(y) + 424.0;
    return std::sqrt(dx * dx + dy * dy);
}

double clampTo(double v, double low, double high) {
    return v < low ? low : v > high ? high : v;
}

}  // namespace

float latitudeAt(float x, float y) {
    // One degree of latitude is 25.5 cells along a meridian: 1000 cells from the pole give 90 -
    // 39.2 = 50.8 degrees.
    double latitude = 90.0 - poleDistance(x, y) * 0.0392156862745098;
    return static_cast<float>(clampTo(latitude, 29.0, 75.0));
}

float longitudeAt(float x, float y) {
    double r = poleDistance(x, y);  // at least 424: the pole lies above the map
    // Column 710 is the meridian of 20 degrees east. The factor turns radians into degrees of
    // longitude and exceeds 180/pi because meridians on the cone meet at less than their true
    // angle. Cell (1199, 0) gives about 74.5, which is cut to 55.
    double longitude = 20.0 + std::asin((static_cast<double>(x) - 710.0) / r) * 63.65561103072276;
    return static_cast<float>(clampTo(longitude, -29.0, 55.0));
}

// Cells beyond the map's edge count as no sea. project.latitude must already be that of the place,
// since it sets the width of a column.
float seaDistanceAt(int x, int y) {
    auto isSea = [](int cx, int cy) {
        if (cx < 0 || cx >= zoneMapWidth || cy < 0 || cy >= zoneMapHeight) return false;
        return zoneAt(cx, cy) == seaCode;
    };
    // The square of half-size n first holds sea when its border does: smaller squares
    // were searched before.
    int n = 0;
    for (;; ++n) {
        if (n > 150) return 101.0f;
        bool found = false;
        for (int dx = -n; dx <= n && !found; ++dx)
            found = isSea(x + dx, y - n) || isSea(x + dx, y + n);
        for (int dy = -n; dy <= n && !found; ++dy)
            found = isSea(x - n, y + dy) || isSea(x + n, y + dy);
        if (found) break;
    }
    // Kilometres per column: at latitude 41 it is 100 / 31.2, about 3.2, while a row counts 4 km.
    double f = 100.0 / (static_cast<double>(project.latitude) * 1.2 - 18.0);
    // Cells on the same border lie at different distances, so the whole border is compared: at
    // latitude 41 and n = 5, five columns are 16 km but five rows are 20 km.
    double best = 10000.0;
    auto consider = [&](int dx, int dy) {
        if (!isSea(x + dx, y + dy)) return;
        double d = std::sqrt((f * dx) * (f * dx) + (4.0 * dy) * (4.0 * dy));
        if (d < best) best = d;
    };
    for (int dx = -n; dx <= n; ++dx) {
        consider(dx, -n);
        consider(dx, n);
    }
    for (int dy = -n; dy <= n; ++dy) {
        consider(-n, dy);
        consider(n, dy);
    }
    return static_cast<float>(best);
}
