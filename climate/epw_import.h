// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Importing an hourly weather file (EPW): its site and its season climate become the
// project's.

#include <string>
#include <vector>

#include "climate/climate_record.h"
#include "climate/epw_climate.h"
#include "climate/epw_file.h"

struct WeatherImport {
    EpwPlace place;
    std::string fileName;  // the file's name without its folder, UTF-8
    // The site's map cell; a site in the map's sea moves to the nearest land cell of a
    // zone with climate data within 25 cells (about 100 km), as a coastal station would.
    int mapX = 0;
    int mapY = 0;
    int zone = 0;  // the zone of that cell, whose noise the climate takes
    // The climate: name the city, secondName the country, the source and the file
    // (see weatherFileOf), referenceHeight the elevation (kept within the site heights).
    EpwClimate climate;
    // What the import took otherwise than the file says, or doubts, one line each: an
    // elevation kept within the site heights, a time zone far from the site's solar time,
    // a site far out at sea and the zone it takes, each day value kept within its range.
    std::vector<std::string> warnings;
};

// Reads the weather file at path and derives its climate for its place on the map,
// changing nothing: false with one line in *error for a file that cannot be read or
// used, or a site off the location map. What it had to assume is in import.warnings.
bool prepareWeatherImport(const std::string& path, WeatherImport& import,
                          std::string* error = nullptr);

// Makes a prepared import the project's location and climate (applyOwnClimate).
void applyWeatherImport(const WeatherImport& import);

// The name of the weather file a climate record was imported from (UTF-8), or an empty
// text for a record of the climate database. The record carries it at the end of its
// secondName, behind "; weather file ", so that a project file keeps it.
std::string weatherFileOf(const ClimateRecord& record);
// What the record's secondName says before the file's name: the file's country and source.
std::string weatherFileSource(const ClimateRecord& record);
