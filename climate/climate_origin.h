// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a project's climate comes from: a zone of the climate database, or a weather file
// imported for the site. The one place that decides it.

struct ProjectRecord;

// True when the project's climate (its edited copy, which every calculation starts from)
// was imported from a weather file: the live project's extra value climateOrigin
// (project/extra_value_table.h), or for a file saved before that value existed the mark
// the import writes into the climate. Such a climate was measured at the site and already
// holds its distance to the sea; a zone's climate is that of its reference station.
bool climateFromWeatherFile(const ProjectRecord& record);
