// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/climate_origin.h"

#include "climate/epw_import.h"
#include "project/project_record.h"

bool climateFromWeatherFile(const ProjectRecord& record) {
    // The import writes the file's name into the climate's second name, which a project
    // file keeps; a map click replaces both climate copies by the zone's record.
    return !weatherFileOf(record.climateEdited).empty();
}
