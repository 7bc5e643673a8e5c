// SPDX-License-Identifier: GPL-3.0-or-later
// The zone map reader, the sea-distance search and the projection over the map read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/project_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const bool sound = readZoneMap(data, size, "fuzz", &problem);
    if (sound != problem.empty()) std::abort();
    project.latitude = 41.0f;
    // A few points chosen by the input, and the corners.
    const int points[][2] = {{0, 0},
                             {zoneMapWidth - 1, zoneMapHeight - 1},
                             {size > 1 ? data[0] * 4 : 600, size > 1 ? data[1] * 3 : 500}};
    for (const auto& point : points) {
        seaDistanceAt(point[0], point[1]);
        latitudeAt(static_cast<float>(point[0]), static_cast<float>(point[1]));
        longitudeAt(static_cast<float>(point[0]), static_cast<float>(point[1]));
    }
    cellsWithoutClimateData();
    return 0;
}
