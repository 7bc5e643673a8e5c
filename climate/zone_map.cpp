#include "climate/zone_map.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "climate/climate_database.h"
#include "project/project_record.h"

std::uint8_t ZoneMap[zoneMapWidth * zoneMapHeight];

bool loadZoneMap(const std::string& path) {
    std::memset(ZoneMap, seaCode, sizeof ZoneMap);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "zenthara: cannot open the zone map %s; the whole map is sea\n",
                     path.c_str());
        return false;
    }
    static std::uint8_t row[zoneMapWidth];
    int rowsRead = 0;
    std::size_t cellsRead = 0;
    for (int y = 0; y < zoneMapHeight; ++y) {
        std::size_t got = std::fread(row, 1, zoneMapWidth, file);
        for (std::size_t x = 0; x < got; ++x)
            ZoneMap[x * zoneMapHeight + y] = row[x];
        cellsRead += got;
        if (got < static_cast<std::size_t>(zoneMapWidth)) break;
        ++rowsRead;
    }
    std::fclose(file);
    if (rowsRead < zoneMapHeight) {
        std::fprintf(stderr,
                     "zenthara: the zone map %s is short (%zu of %d cells); the rest is sea\n",
                     path.c_str(), cellsRead, zoneMapWidth * zoneMapHeight);
        return false;
    }
    return true;
}

std::uint8_t zoneAt(int x, int y) {
    return ZoneMap[x * zoneMapHeight + y];
}

namespace {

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
    double latitude = 90.0 - poleDistance(x, y) * 0.0392156862745098;
    return static_cast<float>(clampTo(latitude, 29.0, 75.0));
}

float longitudeAt(float x, float y) {
    double r = poleDistance(x, y);  // at least 424: the pole lies above the map
    double longitude = 20.0 + std::asin((static_cast<double>(x) - 710.0) / r) * 63.65561103072276;
    return static_cast<float>(clampTo(longitude, -29.0, 55.0));
}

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
    double f = 100.0 / (static_cast<double>(project.latitude) * 1.2 - 18.0);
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
