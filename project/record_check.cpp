// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/record_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "calc/energy_needs.h"
#include "calc/time_base.h"
#include "climate/day_value_ranges.h"
#include "climate/location.h"
#include "project/record_fields.h"

namespace {

// Results that a calculation reads without writing them afresh: the shape's
// dimensions and the skin table (rebuilt only when the shape changes), and the
// collector and panel efficiencies that the solar dialogs store. A file's values of
// these are used, so they are checked like inputs and kept on load.
constexpr std::string_view storedResults[] = {
    "footprintArea",       "groundArea",         "roofArea", "buildingHeight", "planWidth",
    "planLength",          "facadeArea",         "yardArea", "skinArea",       "skinOrientations",
    "collectorEfficiency", "pvSeasonEfficiency",
};

bool keepsStoredResult(const RecordField& field) {
    for (std::string_view name : storedResults)
        if (name == field.name) return true;
    return false;
}

constexpr const char* seasonNames[seasonCount] = {"spring", "summer", "autumn", "winter"};
constexpr const char* dayTypeNames[3] = {"dayA", "dayB", "dayC"};
constexpr const char* categoryMembers[] = {
    "pct",  "area",  "kDay",        "kNight", "reflectance",        "transparence",
    "fObs", "fProt", "hermeticity", "weight", "insulationPosition", "tss",
    "fRet"};
constexpr const char* ventilationScalars[] = {
    "gv",           "airChangeRate", "flowWind",         "flowStack",
    "flowWindOpen", "flowStackOpen", "effectiveOpening", "stackOpening",
    "openingA",     "openingB",      "partitionTerm",    "floorTerm",
    "wallOpening",  "floorOpening",  "roofOpening",      "windFactor"};
constexpr const char* divisionMembers[] = {"surface", "weight", "operableOpening",
                                           "permanentOpening"};

constexpr int climateFloats = 1 + seasonCount * (3 * dayValueCount + 1);
constexpr int categoryFloats = static_cast<int>(std::size(categoryMembers));
constexpr int orientationFloats = 2 + surfaceCategoryCount * categoryFloats;
constexpr int ventilationScalarCount = static_cast<int>(std::size(ventilationScalars));
constexpr int ventilationFloats = ventilationScalarCount + 2 * maxHarmonics + seriesLength;
constexpr int divisionFloats = static_cast<int>(std::size(divisionMembers));

static_assert(sizeof(SurfaceCategory) == categoryFloats * sizeof(float));
static_assert(sizeof(SkinOrientation) == orientationFloats * sizeof(float));
static_assert(sizeof(SeasonVentilation) == ventilationFloats * sizeof(float));
static_assert(offsetof(SeasonVentilation, ventilationHarmonics) ==
              ventilationScalarCount * sizeof(float));

// The two facade openings of a season are base values of the file: the ventilation
// scales working copies of them and never writes them.
constexpr int openingAMember = offsetof(SeasonVentilation, openingA) / sizeof(float);
constexpr int openingBMember = offsetof(SeasonVentilation, openingB) / sizeof(float);

bool isStoredOpening(int index) {
    const int member = index % ventilationFloats;
    return member == openingAMember || member == openingBMember;
}

// Which elements of a field are read from the file: inputs and stored results whole,
// of the ventilation only the openings, of any other result none.
enum class FromFile { all, openings, none };

FromFile fromFile(const RecordField& field) {
    if (!field.result || keepsStoredResult(field)) return FromFile::all;
    if (field.kind == fieldSeasonVentilation) return FromFile::openings;
    return FromFile::none;
}

bool isFromFile(FromFile part, int index) {
    return part == FromFile::all || (part == FromFile::openings && isStoredOpening(index));
}

// The float elements of a field: how many there are, and the byte offset of each
// from the start of the record.
int floatCount(const RecordField& field) {
    const int items = field.rows * field.columns;
    switch (field.kind) {
        case fieldFloat:
            return items;
        case fieldHarmonic:
            return 2 * items;
        case fieldClimate:
            return climateFloats;
        case fieldSkinOrientation:
            return items * orientationFloats;
        case fieldSeasonVentilation:
            return items * ventilationFloats;
        case fieldInteriorDivision:
            return items * divisionFloats;
        default:
            return 0;
    }
}

std::size_t floatOffset(const RecordField& field, int index) {
    const auto at = static_cast<std::size_t>(index);
    switch (field.kind) {
        case fieldClimate: {
            if (index == 0) return field.offset + offsetof(ClimateRecord, referenceHeight);
            const int season = (index - 1) / (3 * dayValueCount + 1);
            const int member = (index - 1) % (3 * dayValueCount + 1);
            const std::size_t block = field.offset + offsetof(ClimateRecord, seasons) +
                                      static_cast<std::size_t>(season) * sizeof(SeasonClimate);
            if (member == 3 * dayValueCount) return block + offsetof(SeasonClimate, durationDays);
            return block + static_cast<std::size_t>(member) * sizeof(float);
        }
        case fieldInteriorDivision: {
            const std::size_t item = at / divisionFloats;
            return field.offset + item * sizeof(InteriorDivision) +
                   offsetof(InteriorDivision, surface) + (at % divisionFloats) * sizeof(float);
        }
        default:
            // Every other kind is floats from end to end.
            return field.offset + at * sizeof(float);
    }
}

float floatAt(const ProjectRecord& record, std::size_t offset) {
    float value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
    return value;
}

std::string indexed(std::string name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

std::string elementName(const RecordField& field, int index) {
    std::string name = field.name;
    switch (field.kind) {
        case fieldFloat:
            if (field.rows > 1) name = indexed(name, index / field.columns);
            if (field.rows * field.columns > 1) name = indexed(name, index % field.columns);
            return name;
        case fieldHarmonic: {
            const int item = index / 2;
            if (field.rows > 1) name = indexed(name, item / field.columns);
            name = indexed(name, item % field.columns);
            return name + (index % 2 == 0 ? ".re" : ".im");
        }
        case fieldClimate: {
            if (index == 0) return name + ".referenceHeight";
            const int season = (index - 1) / (3 * dayValueCount + 1);
            const int member = (index - 1) % (3 * dayValueCount + 1);
            name = indexed(name + ".seasons", season);
            if (member == 3 * dayValueCount) return name + ".durationDays";
            return name + "." + dayTypeNames[member / dayValueCount] + "." +
                   dayValueRanges[member % dayValueCount].label;
        }
        case fieldSkinOrientation: {
            name = indexed(name, index / orientationFloats);
            const int member = index % orientationFloats;
            if (member < 2) return name + (member == 0 ? ".pct" : ".area");
            return indexed(name + ".categories", (member - 2) / categoryFloats) + "." +
                   categoryMembers[(member - 2) % categoryFloats];
        }
        case fieldSeasonVentilation: {
            name = indexed(name, index / ventilationFloats);
            const int member = index % ventilationFloats;
            if (member < ventilationScalarCount) return name + "." + ventilationScalars[member];
            const int rest = member - ventilationScalarCount;
            if (rest < 2 * maxHarmonics)
                return indexed(name + ".ventilationHarmonics", rest / 2) +
                       (rest % 2 == 0 ? ".re" : ".im");
            return indexed(name + ".ventilationSeries", rest - 2 * maxHarmonics);
        }
        case fieldInteriorDivision:
            return indexed(name, index / divisionFloats) + "." +
                   divisionMembers[index % divisionFloats];
        default:
            return name;
    }
}

// The first element that is not finite among those read from the file (inputs) or
// among the result fields (the stored results among them).
std::string firstNonFinite(const ProjectRecord& record, bool inputs) {
    for (const RecordField& field : recordFields()) {
        const FromFile part = fromFile(field);
        if (inputs ? part == FromFile::none : !field.result) continue;
        const int count = floatCount(field);
        for (int i = 0; i < count; ++i) {
            if (inputs && !isFromFile(part, i)) continue;
            if (!std::isfinite(floatAt(record, floatOffset(field, i))))
                return elementName(field, i);
        }
    }
    return {};
}

// The ranges that the windows keep inputs in.
struct InputRange {
    const char* field;
    double low;
    double high;
};

constexpr double unlimited = 1e30;

constexpr InputRange inputRanges[] = {
    {"buildingVolume", 25, unlimited},
    {"occupants", 0, unlimited},
    {"buildingUse", 0, 3},
    {"climateZone", 0, 255},
    {"longitude", -29, 55},
    {"latitude", 29, 75},
    {"mapX", 0, 1199},
    {"mapY", 0, 997},
    {"seaDistance", -1, 100},
    {"siteHeight", 0, highestSiteHeight},
    {"urbanDensity", 0, 15},
    {"urbanFactor", 0, 1},
    {"surroundingsType", 0, 4},
    {"shapeCompactness", 0.1, 1.0},
    {"shapePorosity", 0, 0.5},
    {"shapeSlenderness", 0.01, 0.99},
    {"shapeLengthening", 0, 0.8},
    {"shapeOrientation", 0, 180},
    {"pvArea", 0, unlimited},
    {"solarThermalArea", 0, unlimited},
    {"solarDuctArea", 0, unlimited},
    {"interiorVDivisions", 0, 1},
    {"interiorVConnections", 0, 1},
    {"interiorHDivisions", 0, 1},
    {"interiorHConnections", 0, 1},
    {"interiorWeight", 0.01, 600},
    {"interiorReflectance", 0.1, 0.9},
    {"addedInteriorMass", 0, 1000000},
    {"divisionCountNS", 0, interiorDivisionCapacity},
    {"divisionCountEW", 0, interiorDivisionCapacity},
    {"divisionCountFloors", 0, interiorDivisionCapacity},
    {"collectorType", 0, 6},
    {"thermalOrientation", 155, 205},
    {"thermalInclination", 30, 90},
    {"conventionalSource", 0, 1},
    {"pvOrientation", 155, 205},
    {"pvInclination", 30, 90},
    {"pvCellType", 0, 2},
    {"insulationSchedule", 0, 2},
    {"gainSchedule", 0, 2},
    {"fProtThreshold", 15, unlimited},
    {"heatingKind", 0, 3},
    {"heatingSystemAbsent", 0, 1},
    {"heatingEfficiency", 0.1, 3},
    {"heatingCustomEfficiency", 0.1, 3},
    {"coolingKind", 0, 1},
    {"coolingSystemAbsent", 0, 1},
    {"coolingEfficiency", 0.1, 3},
    {"coolingCustomEfficiency", 0.1, 3},
    {"hotWaterKind", 0, 1},
    {"hotWaterSystemAbsent", 0, 1},
    {"hotWaterEfficiency", 0.1, 3},
    {"hotWaterCustomEfficiency", 0.1, 3},
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(double low, double high) {
    if (high >= unlimited) return "at least " + number(low);
    return number(low) + ".." + number(high);
}

double elementValue(const ProjectRecord& record, const RecordField& field, int index) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + field.offset;
    if (field.kind == fieldByte) return bytes[index];
    if (field.kind == fieldInt) {
        std::int32_t value;
        std::memcpy(&value, bytes + static_cast<std::size_t>(index) * sizeof value, sizeof value);
        return value;
    }
    return floatAt(record, field.offset + static_cast<std::size_t>(index) * sizeof(float));
}

// A stored float against limits written as decimals: the windows store a limit as the
// nearest float (0.8 as 0.800000012), which is within the limit it came from.
bool withinFloatRange(float value, double low, double high) {
    return value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

// One line for a field: its value when it is one, else how many elements are out.
void checkRange(const ProjectRecord& record, const InputRange& range,
                std::vector<std::string>& outside) {
    const RecordField* field = findRecordField(range.field);
    if (!field) return;
    const int count = field->rows * field->columns;
    int out = 0;
    double first = 0;
    for (int i = 0; i < count; ++i) {
        const double value = elementValue(record, *field, i);
        // A non-finite value is refused before the ranges are looked at.
        const bool within = field->kind == fieldFloat
                                ? withinFloatRange(static_cast<float>(value), range.low, range.high)
                                : value >= range.low && value <= range.high;
        if (within) continue;
        if (out++ == 0) first = value;
    }
    if (out == 0) return;
    if (count == 1)
        outside.push_back(std::string(range.field) + " " + number(first) + " (" +
                          rangeText(range.low, range.high) + ")");
    else
        outside.push_back(std::string(range.field) + ": " + std::to_string(out) +
                          " values outside " + rangeText(range.low, range.high) + ", the first " +
                          number(first));
}

void checkClimateRanges(const ProjectRecord& record, std::vector<std::string>& outside) {
    for (int s = 0; s < seasonCount; ++s) {
        const float days = record.climateEdited.seasons[s].durationDays;
        if (!withinFloatRange(days, shortestSeasonDays, longestSeasonDays))
            outside.push_back(std::string("climateEdited.seasons[") + std::to_string(s) +
                              "].durationDays " + number(days) + " (" +
                              rangeText(shortestSeasonDays, longestSeasonDays) + ")");
    }
    for (int v = 0; v < dayValueCount; ++v) {
        int out = 0;
        std::string first;
        for (int s = 0; s < seasonCount; ++s) {
            const SeasonClimate& season = record.climateEdited.seasons[s];
            const DayValues* days[3] = {&season.dayA, &season.dayB, &season.dayC};
            for (int t = 0; t < 3; ++t) {
                const float value = (*days[t])[v];
                if (withinFloatRange(value, dayValueRanges[v].lower, dayValueRanges[v].upper))
                    continue;
                if (out++ == 0)
                    first = number(value) + " in " + seasonNames[s] + ", " + dayTypeNames[t];
            }
        }
        if (out > 0)
            outside.push_back(std::string("climateEdited ") + dayValueRanges[v].label + ": " +
                              std::to_string(out) + " of 12 values outside " +
                              rangeText(dayValueRanges[v].lower, dayValueRanges[v].upper) +
                              ", the first " + first);
    }
}

// The limits of the detailed skin window, by surface characteristic (kDay .. fRet).
struct CharacteristicRange {
    int member;  // index in categoryMembers
    double low;
    double high;
};
constexpr CharacteristicRange characteristicRanges[] = {
    {2, 0.1, 5.5}, {3, 0.1, 5.5}, {4, 0.1, 0.9},  {5, 0, 0.8},  {6, 0, 1},    {7, 0, 1},
    {8, 2, 40},    {9, 1, 3000},  {10, 0.1, 0.9}, {11, 0, 0.8}, {12, 0, 1.1},
};

// The detailed skin window takes areas as typed, but beyond 10 km2 a skin area is no
// building's, and the conductance sums overflow.
constexpr double largestSkinArea = 1e7;

void checkSkinAreas(const ProjectRecord& record, std::vector<std::string>& outside) {
    int out = 0;
    std::string first;
    for (int o = 0; o < skinOrientationCount; ++o) {
        const SkinOrientation& orientation = record.skinOrientations[o];
        auto check = [&](float area, const std::string& where) {
            if (std::fabs(area) <= largestSkinArea) return;
            if (out++ == 0) first = number(area) + " in " + where;
        };
        check(orientation.area, "orientation " + std::to_string(o));
        for (int c = 0; c < surfaceCategoryCount; ++c)
            check(orientation.categories[c].area,
                  "orientation " + std::to_string(o) + ", category " + std::to_string(c));
    }
    if (out > 0)
        outside.push_back("skinOrientations area: " + std::to_string(out) + " areas larger than " +
                          number(largestSkinArea) + " m2, the first " + first);
}

void checkSkinRanges(const ProjectRecord& record, std::vector<std::string>& outside) {
    checkSkinAreas(record, outside);
    for (const CharacteristicRange& range : characteristicRanges) {
        int out = 0;
        std::string first;
        for (int o = 0; o < skinOrientationCount; ++o) {
            for (int c = 0; c < surfaceCategoryCount; ++c) {
                float value;
                std::memcpy(
                    &value,
                    reinterpret_cast<const float*>(&record.skinOrientations[o].categories[c]) +
                        range.member,
                    sizeof value);
                if (withinFloatRange(value, range.low, range.high)) continue;
                if (out++ == 0)
                    first = number(value) + " in orientation " + std::to_string(o) + ", category " +
                            std::to_string(c);
            }
        }
        if (out > 0)
            outside.push_back(
                std::string("skinOrientations ") + categoryMembers[range.member] + ": " +
                std::to_string(out) + " of " +
                std::to_string(int{skinOrientationCount} * int{surfaceCategoryCount}) +
                " values outside " + rangeText(range.low, range.high) + ", the first " + first);
    }
}

// An opening is an area of the skin: never negative, and no larger than a skin can be.
void checkStoredOpenings(const ProjectRecord& record, std::vector<std::string>& outside) {
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonVentilation& v = record.seasonVentilation[s];
        const std::pair<const char*, float> openings[] = {{"openingA", v.openingA},
                                                          {"openingB", v.openingB}};
        for (const auto& [name, value] : openings) {
            if (withinFloatRange(value, 0, largestSkinArea)) continue;
            outside.push_back("seasonVentilation[" + std::to_string(s) + "]." + name + " " +
                              number(value) + " (" + rangeText(0, largestSkinArea) + ")");
        }
    }
}

// A letter of a season's sequence as the warning names it.
std::string sequenceLetter(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    if (code > 0x20 && code < 0x7f) return std::string("\"") + letter + "\"";
    return "byte " + std::to_string(code);
}

// The calculation reads a letter other than A, B and C as day type B for the day but as
// no day type in the season's means (the climate database refuses such records): all 14
// positions of each sequence count, also those behind a NUL.
void checkClimateSequences(const ProjectRecord& record, std::vector<std::string>& outside) {
    int out = 0;
    std::string first;
    for (int s = 0; s < seasonCount; ++s) {
        const char* sequence = record.climateEdited.seasons[s].sequence;
        for (int day = 0; day < sequenceDays; ++day) {
            const char letter = sequence[day];
            if (letter == 'A' || letter == 'B' || letter == 'C') continue;
            if (out++ == 0)
                first = sequenceLetter(letter) + " in " + seasonNames[s] + ", day " +
                        std::to_string(day + 1);
        }
    }
    if (out > 0)
        outside.push_back("climateEdited sequence: " + std::to_string(out) + " of " +
                          std::to_string(seasonCount * sequenceDays) +
                          " day types other than A, B or C, the first " + first);
}

}  // namespace

std::string firstNonFiniteInput(const ProjectRecord& record) {
    return firstNonFinite(record, true);
}

std::vector<std::string> inputsOutsideRanges(const ProjectRecord& record) {
    std::vector<std::string> outside;
    for (const InputRange& range : inputRanges)
        checkRange(record, range, outside);
    checkSkinRanges(record, outside);
    checkClimateRanges(record, outside);
    checkStoredOpenings(record, outside);
    checkClimateSequences(record, outside);
    return outside;
}

std::string firstNonFiniteResult() {
    std::string name = firstNonFinite(project, false);
    if (!name.empty()) return name;
    static constexpr const char* uses[consumptionUseCount] = {"heating",  "cooling", "lighting",
                                                              "hotWater", "cooking", "others"};
    for (int use = 0; use < consumptionUseCount; ++use)
        if (!std::isfinite(consumptionByUse[use]))
            return std::string("consumptionByUse.") + uses[use];
    return {};
}

void clearRecomputedResults(ProjectRecord& record) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (const RecordField& field : recordFields()) {
        // The working climate is a copy of the edited one and holds texts as well;
        // the calculation copies it whole.
        if (field.kind == fieldClimate) continue;
        const FromFile part = fromFile(field);
        if (part == FromFile::all) continue;
        const int count = floatCount(field);
        for (int i = 0; i < count; ++i)
            if (!isFromFile(part, i)) std::memset(bytes + floatOffset(field, i), 0, sizeof(float));
    }
}
