#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "project/project_record.h"
#include "project/record_fields.h"

namespace {

TEST(ProjectRecordLayout, FieldTableMatchesTheStructAndCoversTheRecordInOrder) {
    // Spot checks against the struct (the full list is checked at compile time).
    const struct {
        const char* name;
        std::size_t offset;
    } cases[] = {
        {"projectName", offsetof(ProjectRecord, projectName)},
        {"climate", offsetof(ProjectRecord, climate)},
        {"surroundingsType", offsetof(ProjectRecord, surroundingsType)},
        {"solidElevation", offsetof(ProjectRecord, solidElevation)},
        {"seasonVentilation", offsetof(ProjectRecord, seasonVentilation)},
        {"climateEdited", offsetof(ProjectRecord, climateEdited)},
        {"hotWaterCustomEfficiency", offsetof(ProjectRecord, hotWaterCustomEfficiency)},
    };
    for (const auto& c : cases) {
        const RecordField* field = findRecordField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->offset, c.offset) << c.name;
    }
    std::size_t previous = 0;
    for (const RecordField& field : recordFields()) {
        EXPECT_GE(field.offset, previous) << field.name;
        EXPECT_LT(field.offset, projectRecordSize) << field.name;
        previous = field.offset;
    }
    EXPECT_EQ(offsetof(ProjectRecord, hotWaterCustomEfficiency) + 4, projectRecordSize);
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
