// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "project/project_record.h"
#include "project/record_fields.h"

namespace {

// The field table is built from the struct; these check that what it says of each field
// agrees with itself and with the file format, and that together the fields cover the
// record in order without overlap, leaving out only the bytes that belong to no field.
TEST(ProjectRecordLayout, FieldTableCoversTheRecordInOrderWithoutOverlap) {
    const struct {
        std::size_t offset, size;
    } unnamed[] = {
        {offsetof(ProjectRecord, reserved1), sizeof ProjectRecord::reserved1},
        {offsetof(ProjectRecord, surroundingsTypePadding),
         sizeof ProjectRecord::surroundingsTypePadding},
        {offsetof(ProjectRecord, reserved2), sizeof ProjectRecord::reserved2},
    };
    std::size_t end = 0;
    int unnamedSeen = 0;
    std::set<std::string> names;
    for (const RecordField& field : recordFields()) {
        EXPECT_TRUE(names.insert(field.name).second) << field.name << " is named twice";
        EXPECT_EQ(field.size, recordFieldElementSize(field.kind) * field.rows * field.columns)
            << field.name << ": kind " << field.kind << ", " << field.rows << " x "
            << field.columns;
        for (const auto& gap : unnamed) {
            if (gap.offset == end) {
                end += gap.size;
                ++unnamedSeen;
            }
        }
        EXPECT_EQ(field.offset, end) << field.name << " does not start where the field before "
                                     << "it ends (" << end << ")";
        end = field.offset + field.size;
        EXPECT_EQ(findRecordField(field.name), &field) << field.name;
    }
    EXPECT_EQ(unnamedSeen, 3) << "every gap is one of the reserved areas";
    EXPECT_EQ(end, projectRecordSize) << "the last field ends the record";
    EXPECT_EQ(findRecordField("noSuchField"), nullptr);
}

TEST(ProjectRecordLayout, FieldTableGivesTheFilePositionsOfTheFormat) {
    // Positions in a project file, fixed for good; a field moved in the struct shows here.
    const struct {
        const char* name;
        std::size_t offset, size;
        RecordFieldKind kind;
        int rows, columns;
    } cases[] = {
        {"projectName", 0, 20, fieldText, 1, 20},
        {"totalConsumption", 48, 4, fieldFloat, 1, 1},
        {"climate", 56, 1040, fieldClimate, 1, 1},
        {"exteriorTempHarmonics", 1144, 3616, fieldHarmonic, 4, 113},
        {"surroundingsType", 175548, 36417, fieldByte, 199, 183},
        {"surroundingsColour", 211968, 145668, fieldInt, 199, 183},
        {"sectorObstruction", 507624, 96, fieldFloat, 4, 6},
        {"skinOrientations", 513652, 5580, fieldSkinOrientation, 1, 15},
        {"seasonVentilation", 519604, 14624, fieldSeasonVentilation, 1, 4},
        {"divisionsFloors", 648244, 11600, fieldInteriorDivision, 1, 100},
        {"meanCollectorEfficiency", 659916, 4, fieldFloat, 1, 1},
        {"hotWaterCustomEfficiency", 660096, 4, fieldFloat, 1, 1},
    };
    for (const auto& c : cases) {
        const RecordField* field = findRecordField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->offset, c.offset) << c.name;
        EXPECT_EQ(field->size, c.size) << c.name;
        EXPECT_EQ(field->kind, c.kind) << c.name;
        EXPECT_EQ(field->rows, c.rows) << c.name;
        EXPECT_EQ(field->columns, c.columns) << c.name;
    }
}

TEST(ProjectRecordSnapshots, CompareBitPatternsNotNumbers) {
    static ProjectRecord zero;
    std::memcpy(&project, &zero, sizeof zero);
    takeSavedSnapshot();
    takeComputedSnapshot();
    EXPECT_FALSE(differsFromSaved());
    EXPECT_FALSE(differsFromComputed());

    const std::uint32_t nan1 = 0x7fc00001u;
    const std::uint32_t nan2 = 0x7fc00002u;
    std::memcpy(&project.meanRadiation, &nan1, 4);
    takeComputedSnapshot();
    EXPECT_FALSE(differsFromComputed()) << "the same NaN bits compare equal";
    EXPECT_TRUE(differsFromSaved());
    std::memcpy(&project.meanRadiation, &nan2, 4);
    EXPECT_TRUE(differsFromComputed()) << "another NaN payload is a change";

    project.meanRadiation = 0.0f;
    takeComputedSnapshot();
    project.meanRadiation = -0.0f;
    EXPECT_TRUE(differsFromComputed()) << "-0 and +0 differ as bits";

    // The last word of the record counts too.
    project.meanRadiation = 0.0f;
    takeComputedSnapshot();
    project.hotWaterCustomEfficiency = 1.0f;
    EXPECT_TRUE(differsFromComputed());
    // Writing a value and then the old one back is no change.
    project.hotWaterCustomEfficiency = 0.0f;
    EXPECT_FALSE(differsFromComputed());
}

}  // namespace
