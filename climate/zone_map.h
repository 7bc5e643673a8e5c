// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int zoneMapWidth = 1200;
inline constexpr int zoneMapHeight = 998;
inline constexpr std::uint8_t seaCode = 255;
inline constexpr int fallbackZone = 6;  // used where a zone has no climate data

// Climate-zone codes of the location map, held column by column: cell (x, y) at
// index x * 998 + y. 255 is sea.
extern std::uint8_t ZoneMap[zoneMapWidth * zoneMapHeight];

// Reads the zone map (rows of 1200 bytes, row 0 first, 1,197,600 bytes). Cells the
// file does not cover stay sea. A path that is no readable regular file and a file of
// another size are described in *problem (empty when there is none); returns false
// then.
bool loadZoneMap(const std::string& path, std::string* problem = nullptr);

// The same for the bytes of a zone-map file in memory; path names it in *problem.
bool readZoneMap(const void* bytes, std::size_t size, const std::string& path,
                 std::string* problem = nullptr);

// Land cells whose zone has no climate data in the database (zone 6 stands in for them
// when a location is chosen).
int cellsWithoutClimateData();

std::uint8_t zoneAt(int x, int y);

// Latitude (29..75, degrees north) and longitude (-29..55, degrees east) of a map
// point under the map's conic projection.
float latitudeAt(float x, float y);
float longitudeAt(float x, float y);

// Distance in km from cell (x, y) to the nearest sea cell found by a growing square
// search, 101 when no sea lies within 150 cells. Uses the project's latitude for the
// length of a map column.
float seaDistanceAt(int x, int y);
