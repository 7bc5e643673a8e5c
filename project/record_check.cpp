// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/record_check.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "calc/energy_needs.h"
#include "calc/time_base.h"
#include "climate/day_value_ranges.h"
#include "project/input_ranges.h"
#include "project/record_elements.h"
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

// The two facade openings of a season are base values of the file: the ventilation
// scales working copies of them and never writes them.
constexpr int ventilationFloats = sizeof(SeasonVentilation) / sizeof(float);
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

float floatAt(const ProjectRecord& record, std::size_t offset) {
    float value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
    return value;
}

// The first element that is not finite among those read from the file (inputs) or
// among the result fields (the stored results among them).
std::string firstNonFinite(const ProjectRecord& record, bool inputs) {
    for (const RecordField& field : recordFields()) {
        const FromFile part = fromFile(field);
        if (inputs ? part == FromFile::none : !field.result) continue;
        if (recordElementKind(field) != fieldFloat) continue;
        const int count = recordElementCount(field);
        for (int i = 0; i < count; ++i) {
            if (inputs && !isFromFile(part, i)) continue;
            if (!std::isfinite(floatAt(record, recordElementOffset(field, i))))
                return recordElementName(field, i);
        }
    }
    return {};
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Whether the table's entry accepts the element's value as stored: a float against the
// limits as floats, an integer or byte as it is. A non-finite value is refused before the
// ranges are looked at.
bool accepted(const InputRange& range, const RecordElement& element, double value) {
    return element.kind() == fieldFloat ? range.accepts(static_cast<float>(value))
                                        : range.accepts(value);
}

// Whether the entry limits a stored value at all.
bool limitsStoredValues(const InputRange& range) {
    return range.acceptedLowest() > -noLimit || range.acceptedHighest() < noLimit;
}

// The entries of the record's own fields ("latitude", "surroundingsType[][]"), one line
// for a field: its value when it is one, else how many elements are out and the first.
// Results that the calculation writes afresh are not the file's; their entries (the
// skin window's means and shares) limit what is typed only.
void checkFieldRanges(const ProjectRecord& record, std::vector<std::string>& outside) {
    for (const InputRange& range : inputRanges()) {
        if (range.name.find('.') != std::string_view::npos || !limitsStoredValues(range)) continue;
        const std::string_view name = range.name.substr(0, range.name.find('['));
        const RecordField* field = findRecordField(name);
        if (!field || fromFile(*field) == FromFile::none) continue;
        const int count = recordElementCount(*field);
        int out = 0;
        double first = 0;
        for (int i = 0; i < count; ++i) {
            const RecordElement element{field, i};
            const double value = element.value(record);
            if (accepted(range, element, value)) continue;
            if (out++ == 0) first = value;
        }
        if (out == 0) continue;
        if (count == 1)
            outside.push_back(std::string(name) + " " + number(first) + " (" +
                              range.acceptedText(first) + ")");
        else
            outside.push_back(std::string(name) + ": " + std::to_string(out) + " values outside " +
                              range.acceptedText(first) + ", the first " + number(first));
    }
}

// One line for each element of the entry that it does not accept, named as the element:
// "seasonVentilation[1].openingB -4 (0..1e+07)".
void checkEachElement(const ProjectRecord& record, const InputRange& range,
                      const std::vector<RecordElement>& elements,
                      std::vector<std::string>& outside) {
    for (const RecordElement& element : elements) {
        const double value = element.value(record);
        if (accepted(range, element, value)) continue;
        outside.push_back(element.name() + " " + number(value) + " (" + range.acceptedText(value) +
                          ")");
    }
}

// The entry of the element name's pattern, with its elements found once.
struct EntryElements {
    const InputRange& range;
    std::vector<RecordElement> elements;

    explicit EntryElements(const InputRange& entry)
        : range(entry), elements(inputRangeElements(entry)) {}
    void check(const ProjectRecord& record, std::vector<std::string>& outside) const {
        checkEachElement(record, range, elements, outside);
    }
};

void checkClimateRanges(const ProjectRecord& record, std::vector<std::string>& outside) {
    static const EntryElements referenceHeight(inputRange("climateEdited.referenceHeight"));
    static const EntryElements durations(inputRange("climateEdited.seasons[].durationDays"));
    referenceHeight.check(record, outside);
    durations.check(record, outside);
    for (int v = 0; v < dayValueCount; ++v) {
        const InputRange& range = *dayValueRanges[v].entry;
        int out = 0;
        std::string first;
        for (int s = 0; s < seasonCount; ++s) {
            const SeasonClimate& season = record.climateEdited.seasons[s];
            const DayValues* days[3] = {&season.dayA, &season.dayB, &season.dayC};
            for (int t = 0; t < 3; ++t) {
                const float value = (*days[t])[v];
                if (range.accepts(value)) continue;
                if (out++ == 0)
                    first = number(value) + " in " + seasonNames[s] + ", " + dayTypeNames[t];
            }
        }
        if (out > 0)
            outside.push_back(std::string("climateEdited ") + dayValueRanges[v].label + ": " +
                              std::to_string(out) + " of 12 values outside " +
                              range.acceptedText(range.acceptedLowest()) + ", the first " + first);
    }
}

// The characteristics of the detailed skin window, by member of a surface category.
constexpr struct {
    const char* name;
    std::size_t offset;
} characteristics[] = {
    {"kDay", offsetof(SurfaceCategory, kDay)},
    {"kNight", offsetof(SurfaceCategory, kNight)},
    {"reflectance", offsetof(SurfaceCategory, reflectance)},
    {"transparence", offsetof(SurfaceCategory, transparence)},
    {"fObs", offsetof(SurfaceCategory, fObs)},
    {"fProt", offsetof(SurfaceCategory, fProt)},
    {"hermeticity", offsetof(SurfaceCategory, hermeticity)},
    {"weight", offsetof(SurfaceCategory, weight)},
    {"insulationPosition", offsetof(SurfaceCategory, insulationPosition)},
    {"tss", offsetof(SurfaceCategory, tss)},
    {"fRet", offsetof(SurfaceCategory, fRet)},
};

// Areas of the skin table beyond what a building has: larger than a skin can be (the
// conductance sums overflow), or below zero (negative areas turn the sums of the skin
// negative).
void checkSkinAreas(const ProjectRecord& record, std::vector<std::string>& outside) {
    const InputRange& orientationArea = inputRange("skinOrientations[].area");
    const InputRange& categoryArea = inputRange("skinOrientations[].categories[].area");
    int larger = 0, negative = 0;
    std::string firstLarger, firstNegative;
    double largest = 0;
    for (int o = 0; o < skinOrientationCount; ++o) {
        const SkinOrientation& orientation = record.skinOrientations[o];
        auto check = [&](const InputRange& range, float area, const std::string& where) {
            if (range.accepts(area)) return;
            if (std::fabs(area) > range.acceptedHighest()) {
                if (larger++ == 0) {
                    firstLarger = number(area) + " in " + where;
                    largest = range.acceptedHighest();
                }
            } else if (negative++ == 0) {
                firstNegative = number(area) + " in " + where;
            }
        };
        check(orientationArea, orientation.area, "orientation " + std::to_string(o));
        for (int c = 0; c < surfaceCategoryCount; ++c)
            check(categoryArea, orientation.categories[c].area,
                  "orientation " + std::to_string(o) + ", category " + std::to_string(c));
    }
    if (larger > 0)
        outside.push_back("skinOrientations area: " + std::to_string(larger) +
                          " areas larger than " + number(largest) + " m2, the first " +
                          firstLarger);
    if (negative > 0)
        outside.push_back("skinOrientations area: " + std::to_string(negative) +
                          " negative areas, the first " + firstNegative);
}

void checkSkinRanges(const ProjectRecord& record, std::vector<std::string>& outside) {
    checkSkinAreas(record, outside);
    static const auto ranges = [] {
        std::array<const InputRange*, std::size(characteristics)> found{};
        for (std::size_t i = 0; i < found.size(); ++i)
            found[i] = findInputRange(std::string("skinOrientations[].categories[].") +
                                      characteristics[i].name);
        return found;
    }();
    for (std::size_t i = 0; i < std::size(characteristics); ++i) {
        const InputRange& range = *ranges[i];
        int out = 0;
        std::string first;
        for (int o = 0; o < skinOrientationCount; ++o) {
            for (int c = 0; c < surfaceCategoryCount; ++c) {
                const float value =
                    floatAt(record, offsetof(ProjectRecord, skinOrientations) +
                                        o * sizeof(SkinOrientation) +
                                        offsetof(SkinOrientation, categories) +
                                        c * sizeof(SurfaceCategory) + characteristics[i].offset);
                if (range.accepts(value)) continue;
                if (out++ == 0)
                    first = number(value) + " in orientation " + std::to_string(o) + ", category " +
                            std::to_string(c);
            }
        }
        if (out > 0)
            outside.push_back(
                std::string("skinOrientations ") + characteristics[i].name + ": " +
                std::to_string(out) + " of " +
                std::to_string(int{skinOrientationCount} * int{surfaceCategoryCount}) +
                " values outside " + range.acceptedText(range.acceptedLowest()) + ", the first " +
                first);
    }
}

void checkStoredOpenings(const ProjectRecord& record, std::vector<std::string>& outside) {
    static const EntryElements openingA(inputRange("seasonVentilation[].openingA"));
    static const EntryElements openingB(inputRange("seasonVentilation[].openingB"));
    openingA.check(record, outside);
    openingB.check(record, outside);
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

bool isReadFromFile(const RecordElement& element) {
    return isFromFile(fromFile(*element.field), element.index);
}

std::string firstNonFiniteInput(const ProjectRecord& record) {
    return firstNonFinite(record, true);
}

std::vector<std::string> inputsOutsideRanges(const ProjectRecord& record) {
    std::vector<std::string> outside;
    checkFieldRanges(record, outside);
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
        const std::size_t size = recordFieldElementSize(recordElementKind(field));
        const int count = recordElementCount(field);
        for (int i = 0; i < count; ++i)
            if (!isFromFile(part, i)) std::memset(bytes + recordElementOffset(field, i), 0, size);
    }
}
