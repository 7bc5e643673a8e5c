// SPDX-License-Identifier: GPL-3.0-or-later
// The table of input ranges: found by the names the program and an edit by name use,
// every entry naming elements of the record, and every limit it sets enforced by the load
// check, so that a range changed in the table changes what a loaded file may hold.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/input_ranges.h"
#include "project/project_file.h"
#include "project/record_check.h"
#include "project/record_edit.h"
#include "project/record_elements.h"
#include "services/conventional_systems.h"
#include "support/shipped_default.h"

namespace {

std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += (all.empty() ? "" : "; ") + line;
    return all;
}

TEST(InputRanges, AreFoundByFieldPatternAndElementName) {
    const struct {
        const char* name;
        const char* entry;  // nullptr: none
    } cases[] = {
        {"buildingVolume", "buildingVolume"},
        {"climateEdited.seasons[].day?.T", "climateEdited.seasons[].day?.T"},
        {"climateEdited.seasons[2].dayB.T", "climateEdited.seasons[].day?.T"},
        {"climateEdited.seasons[0].dayC.Hrel", "climateEdited.seasons[].day?.Hrel"},
        {"climateEdited.seasons[3].durationDays", "climateEdited.seasons[].durationDays"},
        {"skinOrientations[14].area", "skinOrientations[].area"},
        {"skinOrientations[4].categories[6].kDay", "skinOrientations[].categories[].kDay"},
        {"surroundingsType[3][4]", "surroundingsType[][]"},
        {"seasonVentilation[1].openingB", "seasonVentilation[].openingB"},
        // Not an entry: another field, a member that takes no range, a broken index, the
        // working copy of the climate (the calculation writes it).
        {"buildingVolumes", nullptr},
        {"climateEdited.seasons[2].dayD.T", nullptr},
        {"climateEdited.seasons[x].dayB.T", nullptr},
        {"climateEdited.seasons[2.dayB.T", nullptr},
        {"climate.seasons[2].dayB.T", nullptr},
        {"skinKDay[0]", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const InputRange* found = findInputRange(c.name);
        if (!c.entry) {
            EXPECT_EQ(found, nullptr) << c.name << " found " << found->name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->name, c.entry) << c.name;
    }
    static_assert(inputRange("buildingVolume").lowest == 25.0);
    static_assert(inputRange("climateEdited.seasons[1].dayA.E").name ==
                  "climateEdited.seasons[].day?.E");
}

TEST(InputRanges, EveryEntryNamesElementsOfTheRecordOnce) {
    std::size_t seen = 0;
    for (const InputRange& range : inputRanges()) {
        const std::vector<RecordElement> elements = inputRangeElements(range);
        EXPECT_FALSE(elements.empty()) << range.name << " names no element of the record";
        for (const RecordElement& element : elements)
            EXPECT_EQ(findInputRange(element.name()), &range)
                << element.name() << " falls under an earlier entry than " << range.name;
        EXPECT_LE(range.lowest, range.highest) << range.name;
        EXPECT_LE(range.plausibleLowest, range.plausibleHighest) << range.name;
        if (range.format) {
            EXPECT_EQ(range.format[0], '%') << range.name;
        }
        for (const InputRange& other : inputRanges().subspan(++seen))
            EXPECT_NE(range.name, other.name) << "two entries";
    }
}

// Each finite end of an entry's accepted range, for the first and the last of its
// elements that a file's value is used of: the value at the end loads without a warning, a
// value beyond it is named. (The skin window's means and shares are results written
// afresh: their entries limit what is typed.)
TEST(InputRanges, EveryLimitIsEnforcedByTheLoadCheck) {
    ASSERT_EQ(joined(inputsOutsideRanges(defaultProject())), "") << "the default project is clean";
    static ProjectRecord record;
    for (const InputRange& range : inputRanges()) {
        const std::vector<RecordElement> elements = inputRangeElements(range);
        if (elements.empty() || !isReadFromFile(elements.front())) continue;
        const std::string_view member = range.name.substr(range.name.find_last_of('.') + 1);
        const std::string shown(member.substr(0, member.find('[')));
        for (const RecordElement& element : {elements.front(), elements.back()}) {
            for (const double limit : {range.acceptedLowest(), range.acceptedHighest()}) {
                if (std::isinf(limit)) continue;
                const bool upper = limit == range.acceptedHighest();
                const bool integral = element.kind() != fieldFloat;
                const double step = integral ? 1.0 : std::fmax(std::fabs(limit) * 1e-3, 0.01);
                const double beyond = upper ? limit + step : limit - step;
                // A byte holds no value below 0.
                const bool representable = element.kind() != fieldByte || beyond >= 0.0;

                std::memcpy(&record, &defaultProject(), sizeof record);
                element.store(record, limit);
                EXPECT_EQ(joined(inputsOutsideRanges(record)), "")
                    << element.name() << " = " << text(limit) << " is within " << range.name;
                if (!representable) continue;
                element.store(record, beyond);
                const std::string warning = joined(inputsOutsideRanges(record));
                EXPECT_NE(warning.find(shown), std::string::npos)
                    << element.name() << " = " << text(beyond) << " is outside " << range.name
                    << ", the warning: " << warning;
                EXPECT_NE(warning.find(text(element.value(record))), std::string::npos)
                    << element.name() << " = " << text(beyond) << " in: " << warning;
            }
        }
    }
}

TEST(InputRanges, NameTheAcceptedRange) {
    const struct {
        const char* entry;
        double value;
        const char* text;
    } cases[] = {
        {"latitude", 80, "29..75"},
        {"buildingVolume", 10, "at least 25"},
        {"buildingVolume", 1e38, "25..1e+30"},
        {"fProtThreshold", 5, "at least 15"},
        {"seasonVentilation[].openingA", -4, "0..1e+07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findInputRange(c.entry)->acceptedText(c.value), c.text) << c.entry;
}

// The default project with every input open to an edit by name: the use "other", whose
// parameters its dialog edits, and each conventional system present with a typed
// efficiency.
void prepareEditableProject() {
    std::memcpy(&project, &defaultProject(), sizeof project);
    project.buildingUse = 3;
    for (int system = 0; system < conventionalSystemCount; ++system) {
        SystemFields fields = systemFields(static_cast<ConventionalSystem>(system));
        fields.kind = customKind;
        fields.absent = 0;
    }
    shapeChanged = false;
}

// What set does after its edits: the calculation; then whether the program would refuse
// the file it writes (empty when it loads).
std::string loadRefusal() {
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    storeTotalConsumption();
    static ProjectRecord written;
    std::memcpy(&written, &project, sizeof written);
    std::string error;
    return loadProjectImage(&written, sizeof written, "edited.znt", "edited.znt", &error) ? ""
                                                                                          : error;
}

// Every number an edit by name may set has its entry in the table, limited on both sides
// within what a float holds; an edit at either limit writes a project that loads without
// refusal, and a value beyond the float range is refused, never stored as an infinity.
TEST(InputRanges, EveryEditableNumberHasALimitedEntryAndEditsWriteLoadableProjects) {
    buildFourierTables();
    int editable = 0;
    for (const RecordField& field : recordFields()) {
        if (field.kind == fieldText) continue;
        const int count = recordElementCount(field);
        for (int i = 0; i < count; ++i) {
            const std::string name = recordElementName(field, i);
            FieldElement element;
            std::string why;
            if (!parseFieldElement(name, element, why) || !isEditable(element, why)) {
                // The grids of the surroundings are painted, never named: one look suffices.
                if (i == 0 && count > 1000) break;
                continue;
            }
            ++editable;
            const InputRange* range = findInputRange(name);
            ASSERT_NE(range, nullptr) << name << " has no entry in the table";
            EXPECT_TRUE(range->acceptedLowest() >= -FLT_MAX && range->acceptedHighest() <= FLT_MAX)
                << name << " is limited to " << text(range->acceptedLowest()) << ".."
                << text(range->acceptedHighest());
            for (const double value : {range->acceptedLowest(), range->acceptedHighest()}) {
                if (std::isinf(value)) continue;
                prepareEditableProject();
                // A limit the window's own checks narrow (a solar area within a tenth of
                // the volume, a whole number) may be refused; what is stored must load.
                if (!applyFieldEdit({element, value}, why)) continue;
                EXPECT_EQ(loadRefusal(), "") << name << "=" << text(value);
            }
            for (const double value : {1e39, -1e39}) {
                prepareEditableProject();
                EXPECT_FALSE(applyFieldEdit({element, value}, why))
                    << name << "=" << text(value) << " is stored as " << elementValue(element);
            }
        }
    }
    EXPECT_GT(editable, 150) << "the editable numbers were found";
}

}  // namespace
