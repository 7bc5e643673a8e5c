// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The half-hour series of a season as CSV tables: all of them, as the command line's series
// command writes them, and the ones the season graph plots with its comfort bands.

#include "project/extra_values.h"
#include "report/csv_table.h"

struct ProjectRecord;
struct SeasonGraphState;

// The 672 samples of every series of the season (0 spring .. 3 winter): sample, day (from
// 0), hour, the series of the record, nine significant digits, then the solar electricity
// balance of the season (calc/electricity_balance.h, W/m3): pvOutput, electricityUse and
// pvSelfConsumed.
CsvTable seasonSeriesTable(const ProjectRecord& record, int season,
                           const ExtraValues& extras = projectExtras);

// What the season graph draws with the state: the same time columns and, for each curve
// that is on, its series (the series table's numbers, in their shortest exact form); the fixed
// comfort band (the season's reference +- 2 degC) and the day's adaptive band of the state's model,
// degC.
CsvTable seasonGraphTable(const ProjectRecord& record, const SeasonGraphState& state);
