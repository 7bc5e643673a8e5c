// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The project's values beyond the record image, in one table: each one's name, type,
// default, range and display format. The record's layout is fixed for good, so an input
// the record has no room for is added here, as a row: the live storage, the edits by
// name, the sweep, the undo history, the project file's extension, the load check, info
// and the JSON of compute all follow the table. Its name also goes into the list of the
// edit whose window owns it (project/project_history.cpp), which names its undo.
//
// A row's name is its name everywhere (on the command line, in the file, in the JSON); a
// name may carry indices and members ("carrierFactors[2].co2") as the record's element
// names do, and must not be the name of a record field. Names are written to the file,
// so a row once released keeps its name, type and meaning; a value that is no longer
// used keeps its row. The default is what a project of today (a plain record image)
// means, so loading such a file needs nothing else.

#include <cstddef>
#include <span>
#include <string_view>

enum class ExtraValueType : unsigned char {
    // A whole number (a choice, a count), stored as a 32-bit integer.
    integer = 1,
    // A number stored as a single-precision float, as the record stores its values.
    real = 2,
};

struct ExtraValue {
    std::string_view name;
    ExtraValueType type = ExtraValueType::real;
    double defaultValue = 0.0;
    // A value is kept in lowest..highest: a window clamps to it, an edit by name and the
    // load check refuse a value outside it.
    double lowest = -1e30;
    double highest = 1e30;
    // printf format of the windows' boxes.
    const char* format = "%.2f";
};

// The table. Append new rows at the end; the file writes values by name, so the order
// matters only to the JSON and to the order in which info lists them.
inline constexpr ExtraValue extraValueTable[] = {
    // Where the working climate comes from: 0 a zone of the climate database (the map),
    // 1 a weather file imported for the site. A measured file already holds its sea.
    {.name = "climateOrigin",
     .type = ExtraValueType::integer,
     .defaultValue = 0,
     .lowest = 0,
     .highest = 1,
     .format = "%.0f"},
};

inline constexpr std::size_t extraValueCount = std::size(extraValueTable);

constexpr std::span<const ExtraValue> extraValues() {
    return extraValueTable;
}

// The row of that name, or nullptr.
constexpr const ExtraValue* findExtraValue(std::string_view name) {
    for (const ExtraValue& value : extraValueTable)
        if (value.name == name) return &value;
    return nullptr;
}

// Typed handles of the rows, for the program's own code: made from a name at compile
// time, so a name the table lacks, or a row of the other type, does not compile.
struct ExtraInteger {
    std::size_t index;
};
struct ExtraReal {
    std::size_t index;
};

namespace extraValueDetail {

consteval std::size_t indexOf(std::string_view name, ExtraValueType type) {
    for (std::size_t i = 0; i < extraValueCount; ++i)
        if (extraValueTable[i].name == name) {
            if (extraValueTable[i].type != type) throw "the extra value has the other type";
            return i;
        }
    throw "no extra value has this name";
}

}  // namespace extraValueDetail

consteval ExtraInteger extraInteger(std::string_view name) {
    return {extraValueDetail::indexOf(name, ExtraValueType::integer)};
}
consteval ExtraReal extraReal(std::string_view name) {
    return {extraValueDetail::indexOf(name, ExtraValueType::real)};
}

// The row of a handle: its range and format for a window, its default.
constexpr const ExtraValue& extraValueRow(ExtraInteger id) {
    return extraValueTable[id.index];
}
constexpr const ExtraValue& extraValueRow(ExtraReal id) {
    return extraValueTable[id.index];
}

// The values of the program's own code, by handle.
inline constexpr ExtraInteger climateOrigin = extraInteger("climateOrigin");

// The values climateOrigin takes.
inline constexpr int climateOriginZone = 0;
inline constexpr int climateOriginWeatherFile = 1;

// Every name must be unique and no record field's: an edit by name finds the record's
// fields first.
consteval bool extraNamesAreUnique() {
    for (std::size_t i = 0; i < extraValueCount; ++i)
        for (std::size_t j = i + 1; j < extraValueCount; ++j)
            if (extraValueTable[i].name == extraValueTable[j].name) return false;
    return true;
}
static_assert(extraNamesAreUnique(), "two extra values bear the same name");
