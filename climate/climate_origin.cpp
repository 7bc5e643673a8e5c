// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/climate_origin.h"

#include "climate/epw_import.h"
#include "project/extra_values.h"
#include "project/project_record.h"

bool climateFromWeatherFile(const ProjectRecord& record) {
    // The project's extra value says it: an import sets it, a map click clears it. A
    // project saved before the value existed is a plain image that holds its default;
    // the import's mark in the climate's second name, which such a file keeps, says it
    // there, so that the file keeps computing as it did.
    return projectExtras.get(climateOrigin) == climateOriginWeatherFile ||
           !weatherFileOf(record.climateEdited).empty();
}
