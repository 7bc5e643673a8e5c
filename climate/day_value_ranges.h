// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The nine daily values of a day type where the user edits them (the climate data
// window), in their stored order: their labels and help anchors, and their limits and
// formats as the input table gives them ("climateEdited.seasons[].day?.T").

#include <string_view>

#include "climate/climate_record.h"
#include "project/input_ranges.h"

struct DayValueRange {
    const char* label;
    double lower;
    double upper;
    const char* format;
    const char* helpAnchor;
    const InputRange* entry;
};

namespace dayValueDetail {

inline constexpr std::string_view pattern = "climateEdited.seasons[].day?.";

consteval DayValueRange dayValue(const char* label, const char* helpAnchor) {
    for (const InputRange& range : inputRanges())
        if (range.name.starts_with(pattern) && range.name.substr(pattern.size()) == label)
            return {label, range.lowest, range.highest, range.format, helpAnchor, &range};
    throw "the input table has no entry of this day value";
}

}  // namespace dayValueDetail

inline constexpr DayValueRange dayValueRanges[dayValueCount] = {
    dayValueDetail::dayValue("R", "R"),
    dayValueDetail::dayValue("T", "T"),
    dayValueDetail::dayValue("dT", "dT"),
    dayValueDetail::dayValue("Hrel", "Hrel"),
    dayValueDetail::dayValue("Vspeed", "W_speed"),
    dayValueDetail::dayValue("dV", "dV"),
    dayValueDetail::dayValue("ddV", "ddV"),
    dayValueDetail::dayValue("E", "E"),
    dayValueDetail::dayValue("L", "L"),
};

consteval bool labelledAsStored() {
    for (int i = 0; i < dayValueCount; ++i)
        if (std::string_view(dayValueRanges[i].label) != dayValueLabels[i]) return false;
    return true;
}
static_assert(labelledAsStored(), "the day values are listed in their stored order");

// How long a season lasts, in days.
inline constexpr double shortestSeasonDays =
    inputRange("climateEdited.seasons[].durationDays").lowest;
inline constexpr double longestSeasonDays =
    inputRange("climateEdited.seasons[].durationDays").highest;
