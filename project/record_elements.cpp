// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/record_elements.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "climate/climate_record.h"

namespace {

// Turns each field of the project record into a flat run of numbers, so that a field and an index
// from 0 up to its element count give a byte offset, a name and a stored type. Count, offset and
// name each decode the index separately, so they have to agree on one order of members, which the
// name tables and float counts here fix. Reading and storing go through the offset into the bytes
// of a record. Finding an element by name or by offset works backwards, trying one index after
// another until the result matches.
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

// The three days come first and the season's length takes the last index of the season, 3 *
// dayValueCount.
constexpr int seasonFloats = 3 * dayValueCount + 1;
constexpr int climateFloats = 1 + seasonCount * seasonFloats;
constexpr int categoryFloats = static_cast<int>(std::size(categoryMembers));
constexpr int orientationFloats = 2 + surfaceCategoryCount * categoryFloats;
constexpr int ventilationScalarCount = static_cast<int>(std::size(ventilationScalars));
// A harmonic counts as two numbers, its .re and its .im, and the series follows the harmonics.
constexpr int ventilationFloats = ventilationScalarCount + 2 * maxHarmonics + seriesLength;
constexpr int divisionFloats = static_cast<int>(std::size(divisionMembers));

// These checks tie the float counts to the sizes of the structures, because the offset of an
// element is simply its index times sizeof(float). They do not check order: two members swapped in
// a structure still compile, and the name tables above must then be swapped too.
static_assert(sizeof(SurfaceCategory) == categoryFloats * sizeof(float));
static_assert(sizeof(SkinOrientation) == orientationFloats * sizeof(float));
static_assert(sizeof(SeasonVentilation) == ventilationFloats * sizeof(float));
static_assert(offsetof(SeasonVentilation, ventilationHarmonics) ==
              ventilationScalarCount * sizeof(float));

std::string indexed(std::string name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

}  // namespace

int recordElementCount(const RecordField& field) {
    const int items = field.rows * field.columns;
    switch (field.kind) {
        case fieldFloat:
        case fieldInt:
        case fieldByte:
            return items;
        case fieldHarmonic:
            return 2 * items;
        // Rows and columns do not enter here, nor in the climate's offset and name, so a climate
        // field has to be a single record.
        case fieldClimate:
            return climateFloats;
        case fieldSkinOrientation:
            return items * orientationFloats;
        case fieldSeasonVentilation:
            return items * ventilationFloats;
        case fieldInteriorDivision:
            return items * divisionFloats;
        case fieldText:
            return 0;
    }
    return 0;
}

std::size_t recordElementOffset(const RecordField& field, int index) {
    const auto at = static_cast<std::size_t>(index);
    switch (field.kind) {
        case fieldByte:
            return field.offset + at;
        case fieldClimate: {
            if (index == 0) return field.offset + offsetof(ClimateRecord, referenceHeight);
            const int season = (index - 1) / seasonFloats;
            const int member = (index - 1) % seasonFloats;
            const std::size_t block = field.offset + offsetof(ClimateRecord, seasons) +
                                      static_cast<std::size_t>(season) * sizeof(SeasonClimate);
            // The length is reached by its own offset, while the day values are taken to be
            // consecutive floats from the start of the season's structure.
            if (member == 3 * dayValueCount) return block + offsetof(SeasonClimate, durationDays);
            return block + static_cast<std::size_t>(member) * sizeof(float);
        }
        // Steps by the whole size of a division, which may hold more than the four named floats.
        // Index 6 is division 1, member 2 (operableOpening), 8 bytes past that division's surface.
        case fieldInteriorDivision: {
            const std::size_t item = at / divisionFloats;
            return field.offset + item * sizeof(InteriorDivision) +
                   offsetof(InteriorDivision, surface) + (at % divisionFloats) * sizeof(float);
        }
        default:
            // Every other kind is 4-byte numbers from end to end.
            return field.offset + at * sizeof(float);
    }
}

std::string recordElementName(const RecordField& field, int index) {
    std::string name = field.name;
    switch (field.kind) {
        case fieldFloat:
        case fieldInt:
        case fieldByte:
            // A scalar keeps its bare name, one row gives "[i]" and several rows give
            // "[row][column]". With 8 columns, index 28 becomes "[3][4]".
            if (field.rows > 1) name = indexed(name, index / field.columns);
            if (field.rows * field.columns > 1) name = indexed(name, index % field.columns);
            return name;
        case fieldHarmonic: {
            const int item = index / 2;
            if (field.rows > 1) name = indexed(name, item / field.columns);
            // The column index is written even for a single harmonic, unlike the scalars above.
            name = indexed(name, item % field.columns);
            return name + (index % 2 == 0 ? ".re" : ".im");
        }
        case fieldClimate: {
            if (index == 0) return name + ".referenceHeight";
            const int season = (index - 1) / seasonFloats;
            const int member = (index - 1) % seasonFloats;
            name = indexed(name + ".seasons", season);
            if (member == 3 * dayValueCount) return name + ".durationDays";
            return name + "." + dayTypeNames[member / dayValueCount] + "." +
                   dayValueLabels[member % dayValueCount];
        }
        case fieldSkinOrientation: {
            name = indexed(name, index / orientationFloats);
            const int member = index % orientationFloats;
            // After pct and area come the categories, 13 floats each. Member 30 leaves 28 after
            // these two, which is category 2, member 2: ".categories[2].kDay".
            if (member < 2) return name + (member == 0 ? ".pct" : ".area");
            return indexed(name + ".categories", (member - 2) / categoryFloats) + "." +
                   categoryMembers[(member - 2) % categoryFloats];
        }
        case fieldSeasonVentilation: {
            name = indexed(name, index / ventilationFloats);
            const int member = index % ventilationFloats;
            if (member < ventilationScalarCount) return name + "." + ventilationScalars[member];
            // Members past the 16 scalars are harmonics first, then the series. Member 19 leaves
            // 3, the .im of harmonic 1.
            const int rest = member - ventilationScalarCount;
            if (rest < 2 * maxHarmonics)
                return indexed(name + ".ventilationHarmonics", rest / 2) +
                       (rest % 2 == 0 ? ".re" : ".im");
            return indexed(name + ".ventilationSeries", rest - 2 * maxHarmonics);
        }
        case fieldInteriorDivision:
            return indexed(name, index / divisionFloats) + "." +
                   divisionMembers[index % divisionFloats];
        case fieldText:
            return name;
    }
    return name;
}

RecordFieldKind recordElementKind(const RecordField& field) {
    switch (field.kind) {
        case fieldInt:
        case fieldByte:
        case fieldText:
            return field.kind;
        default:
            return fieldFloat;
    }
}

double RecordElement::value(const ProjectRecord& record) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + offset();
    switch (kind()) {
        case fieldByte:
            return *bytes;
        case fieldInt: {
            std::int32_t number;
            // Copying the bytes avoids reading the record through a pointer of another type, which
            // the language does not allow in general.
            std::memcpy(&number, bytes, sizeof number);
            return number;
        }
        default: {
            float number;
            std::memcpy(&number, bytes, sizeof number);
            return number;
        }
    }
}

void RecordElement::store(ProjectRecord& record, double value) const {
    auto* bytes = reinterpret_cast<unsigned char*>(&record) + offset();
    switch (kind()) {
        case fieldByte:
            *bytes = static_cast<std::uint8_t>(value);
            return;
        case fieldInt: {
            // The cast drops the fraction (2.9 becomes 2, -2.9 becomes -2) and is undefined for a
            // value outside the integer's range, so the caller must have checked the range first.
            // The same holds for the byte above.
            const auto number = static_cast<std::int32_t>(value);
            std::memcpy(bytes, &number, sizeof number);
            return;
        }
        default: {
            const auto number = static_cast<float>(value);
            std::memcpy(bytes, &number, sizeof number);
            return;
        }
    }
}

std::optional<RecordElement> findRecordElement(std::string_view name) {
    // Only the part before the first "[" or "." names the field; without either, the whole text
    // does.
    const RecordField* field = findRecordField(name.substr(0, name.find_first_of("[.")));
    if (!field) return std::nullopt;
    const int count = recordElementCount(*field);
    // Comparing against generated names accepts exactly the spelling that recordElementName
    // writes: "fsd[02]" is not found, nor is an array's name without its index. The cost is one
    // string built per index tried.
    for (int i = 0; i < count; ++i)
        if (recordElementName(*field, i) == name) return RecordElement{field, i};
    return std::nullopt;
}

std::optional<RecordElement> recordElementAt(std::size_t offset) {
    for (const RecordField& field : recordFields()) {
        if (offset < field.offset || offset >= field.offset + field.size) continue;
        const int count = recordElementCount(field);
        // Only the first byte of an element matches; an offset in the middle of a float gives
        // none.
        for (int i = 0; i < count; ++i)
            if (recordElementOffset(field, i) == offset) return RecordElement{&field, i};
        // Fields do not overlap, so no later field can hold this offset. A text field also ends
        // here, having no elements.
        return std::nullopt;
    }
    return std::nullopt;
}
