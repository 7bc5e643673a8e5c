// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The limits and formats of the nine daily values of a day type where the user edits
// them (the climate data window), in their stored order.

#include "climate/climate_record.h"

struct DayValueRange {
    const char* label;
    double lower;
    double upper;
    const char* format;
    const char* helpAnchor;
};

inline constexpr DayValueRange dayValueRanges[dayValueCount] = {
    {"R", 5.0, 150.0, "%.0f", "R"},           {"T", -20.0, 40.0, "%.1f", "T"},
    {"dT", 0.0, 30.0, "%.1f", "dT"},          {"Hrel", 10.0, 100.0, "%.0f", "Hrel"},
    {"Vspeed", 0.0, 20.0, "%.1f", "W_speed"}, {"dV", 0.0, 359.0, "%.0f", "dV"},
    {"ddV", 0.0, 5.0, "%.1f", "ddV"},         {"E", 0.0, 120000.0, "%.0f", "E"},
    {"L", 10.0, 110.0, "%.0f", "L"},
};

// A season lasts at least a day and at most a year: a season of 0 days would drop its
// heating and cooling while its interior temperatures still show.
inline constexpr double shortestSeasonDays = 1.0;
inline constexpr double longestSeasonDays = 366.0;
