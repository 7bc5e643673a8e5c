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
    // The energy carrier of each use (heating, cooling, hot water, cooking, lighting,
    // others): 0 electricity, 1 natural gas, 2 heating oil, 3 biomass, 4 district heating,
    // 5 district cooling; -1 (automatic) follows the efficiency dialog's kind for the
    // three systems and is electricity for the other uses.
    {.name = "carrierHeating",
     .type = ExtraValueType::integer,
     .defaultValue = -1,
     .lowest = -1,
     .highest = 5,
     .format = "%.0f"},
    {.name = "carrierCooling",
     .type = ExtraValueType::integer,
     .defaultValue = -1,
     .lowest = -1,
     .highest = 5,
     .format = "%.0f"},
    {.name = "carrierHotWater",
     .type = ExtraValueType::integer,
     .defaultValue = -1,
     .lowest = -1,
     .highest = 5,
     .format = "%.0f"},
    {.name = "carrierCooking",
     .type = ExtraValueType::integer,
     .defaultValue = -1,
     .lowest = -1,
     .highest = 5,
     .format = "%.0f"},
    {.name = "carrierLighting",
     .type = ExtraValueType::integer,
     .defaultValue = -1,
     .lowest = -1,
     .highest = 5,
     .format = "%.0f"},
    {.name = "carrierOther",
     .type = ExtraValueType::integer,
     .defaultValue = -1,
     .lowest = -1,
     .highest = 5,
     .format = "%.0f"},
    // Per carrier (in the order above): the primary energy, total and non-renewable, per
    // kWh delivered, and the kg of CO2 per kWh delivered, by default those of EN ISO
    // 52000-1:2017 Annex B (Table B.16); the price in EUR per kWh delivered, -1 meaning
    // the default price (calc/energy_carriers.h says which).
    // electricity
    {.name = "carrierFactors[0].primaryTotal",
     .defaultValue = 2.5f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[0].primaryNonRenewable",
     .defaultValue = 1.9f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[0].co2",
     .defaultValue = 0.42f,
     .lowest = 0,
     .highest = 5,
     .format = "%.3f"},
    {.name = "carrierFactors[0].price",
     .defaultValue = -1,
     .lowest = -1,
     .highest = 10,
     .format = "%.3f"},
    // natural gas
    {.name = "carrierFactors[1].primaryTotal",
     .defaultValue = 1.1f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[1].primaryNonRenewable",
     .defaultValue = 1.1f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[1].co2",
     .defaultValue = 0.22f,
     .lowest = 0,
     .highest = 5,
     .format = "%.3f"},
    {.name = "carrierFactors[1].price",
     .defaultValue = -1,
     .lowest = -1,
     .highest = 10,
     .format = "%.3f"},
    // heating oil
    {.name = "carrierFactors[2].primaryTotal",
     .defaultValue = 1.1f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[2].primaryNonRenewable",
     .defaultValue = 1.1f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[2].co2",
     .defaultValue = 0.28f,
     .lowest = 0,
     .highest = 5,
     .format = "%.3f"},
    {.name = "carrierFactors[2].price",
     .defaultValue = -1,
     .lowest = -1,
     .highest = 10,
     .format = "%.3f"},
    // biomass
    {.name = "carrierFactors[3].primaryTotal",
     .defaultValue = 1.2f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[3].primaryNonRenewable",
     .defaultValue = 0.2f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[3].co2",
     .defaultValue = 0.04f,
     .lowest = 0,
     .highest = 5,
     .format = "%.3f"},
    {.name = "carrierFactors[3].price",
     .defaultValue = -1,
     .lowest = -1,
     .highest = 10,
     .format = "%.3f"},
    // district heating
    {.name = "carrierFactors[4].primaryTotal",
     .defaultValue = 1.3f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[4].primaryNonRenewable",
     .defaultValue = 1.3f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[4].co2",
     .defaultValue = 0.26f,
     .lowest = 0,
     .highest = 5,
     .format = "%.3f"},
    {.name = "carrierFactors[4].price",
     .defaultValue = -1,
     .lowest = -1,
     .highest = 10,
     .format = "%.3f"},
    // district cooling
    {.name = "carrierFactors[5].primaryTotal",
     .defaultValue = 1.3f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[5].primaryNonRenewable",
     .defaultValue = 1.3f,
     .lowest = 0,
     .highest = 10,
     .format = "%.2f"},
    {.name = "carrierFactors[5].co2",
     .defaultValue = 0.26f,
     .lowest = 0,
     .highest = 5,
     .format = "%.3f"},
    {.name = "carrierFactors[5].price",
     .defaultValue = -1,
     .lowest = -1,
     .highest = 10,
     .format = "%.3f"},
    // The conditioned floor area, m2; 0 estimates it as the volume over a storey of 3 m.
    {.name = "floorArea", .defaultValue = 0, .lowest = 0, .highest = 1e7, .format = "%.0f"},
    // The adaptive comfort standard that the season graph, the detailed data, the gauges'
    // tooltips and the report follow: 0 EN 16798-1 (category II), 1 ASHRAE 55 (80 %).
    {.name = "comfortStandard",
     .type = ExtraValueType::integer,
     .defaultValue = 0,
     .lowest = 0,
     .highest = 1,
     .format = "%.0f"},
    // The solar systems' economics: the years the panels and the collectors last, and the
    // discount rate of the money they save or earn, % a year.
    {.name = "pvLifetime",
     .type = ExtraValueType::integer,
     .defaultValue = 25,
     .lowest = 1,
     .highest = 100,
     .format = "%.0f"},
    {.name = "thermalLifetime",
     .type = ExtraValueType::integer,
     .defaultValue = 20,
     .lowest = 1,
     .highest = 100,
     .format = "%.0f"},
    {.name = "discountRate", .defaultValue = 3, .lowest = 0, .highest = 50, .format = "%.2f"},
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
