// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/extra_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/project_history.h"
#include "project/project_record.h"
#include "project/record_edit.h"
#include "project/record_fields.h"
#include "support/typical_project.h"

namespace {

// Every row can be stored, edited and loaded as the table says: a default within its
// range and of its type, a name of its own, a format for the windows.
TEST(ExtraValueTable, EveryRowIsUsable) {
    for (const ExtraValue& row : extraValues()) {
        const std::string name(row.name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(findRecordField(name.substr(0, name.find_first_of("[."))), nullptr)
            << name << " is the name of a record field";
        EXPECT_EQ(findExtraValue(row.name), &row) << name;
        EXPECT_LE(row.lowest, row.defaultValue) << name;
        EXPECT_GE(row.highest, row.defaultValue) << name;
        EXPECT_EQ(ExtraValues::stored(row, row.defaultValue), row.defaultValue)
            << name << ": the default is not a value of its type";
        EXPECT_NE(row.format, nullptr) << name;
        EXPECT_TRUE(std::isfinite(row.lowest) && std::isfinite(row.highest)) << name;
    }
    EXPECT_EQ(findExtraValue("noSuchValue"), nullptr);
}

// The undo history names every value's change after the edit of the window that owns it
// (the list of each edit's fields in project/project_history.cpp names it).
TEST(ExtraValueTable, EveryRowBelongsToAnEdit) {
    for (std::size_t i = 0; i < extraValueCount; ++i) {
        const ByteRange slot{sizeof(ProjectRecord) + ExtraValues::slotOffset(i),
                             ExtraValues::slotSize};
        EXPECT_NE(projectEditOf(std::span(&slot, 1)), ProjectEdit::other)
            << extraValueTable[i].name << " belongs to no edit";
    }
}

TEST(ExtraValueTable, ValuesAreStoredInTheirRowsType) {
    ExtraValues values;
    EXPECT_TRUE(values.allDefault());
    EXPECT_EQ(values.get(climateOrigin), climateOriginZone);
    values.setValue(climateOrigin.index, 1.9);  // an integer truncated, as the record's
    EXPECT_EQ(values.get(climateOrigin), 1);
    EXPECT_FALSE(values.isDefault(climateOrigin.index));
    EXPECT_FALSE(values.allDefault());
    EXPECT_FALSE(values == ExtraValues{});
    values.set(climateOrigin, climateOriginZone);
    EXPECT_TRUE(values == ExtraValues{});

    const ExtraValue real{.name = "r", .type = ExtraValueType::real};
    EXPECT_EQ(ExtraValues::stored(real, 0.1), static_cast<double>(0.1f));
}

class ExtraValuesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { buildFourierTables(); }
    void SetUp() override {
        buildTypicalProject();
        calculate();
        calculate();
        takeSavedSnapshot();
        takeComputedSnapshot();
        history.reset(true);
    }
    void TearDown() override { projectExtras = ExtraValues{}; }
    void calculate() {
        history.calculationStarts();
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    static void setByName(const std::string& edit) {
        FieldEdit parsed;
        std::string error;
        ASSERT_TRUE(parseFieldEdit(edit, parsed, error)) << error;
        ASSERT_TRUE(applyFieldEdit(parsed, error)) << error;
    }

    ProjectHistory history;
};

// An extra value is part of the project: its change is seen by the change poll and the
// save question, is one undo entry named after its edit, and undo and redo bring it back
// without touching the record.
TEST_F(ExtraValuesTest, AChangeIsSeenSavedAndUndone) {
    auto before = std::make_unique<ProjectRecord>(project);
    setByName("climateOrigin=1");
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
    EXPECT_TRUE(differsFromComputed());
    EXPECT_TRUE(differsFromSaved());
    calculate();
    takeComputedSnapshot();
    EXPECT_FALSE(differsFromComputed());

    EXPECT_TRUE(history.differs());
    ASSERT_TRUE(history.commit());
    EXPECT_EQ(history.undoEdit(), ProjectEdit::location);
    EXPECT_FALSE(history.commit());  // nothing new

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginZone);
    EXPECT_TRUE(history.atSaved());
    calculate();
    EXPECT_EQ(std::memcmp(before.get(), &project, sizeof project), 0)
        << "the undo of an extra value changed the record";
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
    EXPECT_FALSE(history.atSaved());
}

// A record edit and an extra value between the same two commit points are one entry.
TEST_F(ExtraValuesTest, ARecordEditAndAValueTogetherAreOneEntry) {
    project.latitude = 47.0f;
    projectExtras.set(climateOrigin, climateOriginWeatherFile);
    calculate();
    ASSERT_TRUE(history.commit());
    EXPECT_EQ(history.undoCount(), 1u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(project.latitude, 41.4f);
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginZone);
}

TEST_F(ExtraValuesTest, EditsByNameKeepTheRowsRangeAndType) {
    const struct {
        const char* edit;
        const char* message;
    } refused[] = {
        {"climateOrigin=2", "climateOrigin 2 is outside its range 0..1"},
        {"climateOrigin=-1", "climateOrigin -1 is outside its range 0..1"},
        {"climateOrigin=0.5", "climateOrigin takes whole numbers (0..1)"},
        {"climateOrigin=x", "\"x\" is no number"},
        {"climateOrigin[0]=1", "climateOrigin takes no index"},
        {"climateOrigins=1", "no field is named climateOrigins"},
    };
    for (const auto& c : refused) {
        FieldEdit edit;
        std::string error;
        const bool parsed = parseFieldEdit(c.edit, edit, error);
        if (parsed) {
            EXPECT_FALSE(applyFieldEdit(edit, error)) << c.edit;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.edit << ": " << error;
        EXPECT_TRUE(projectExtras == ExtraValues{}) << c.edit << " changed a value";
    }
    FieldElement element;
    std::string error;
    ASSERT_TRUE(parseFieldElement("climateOrigin", element, error)) << error;
    EXPECT_FALSE(element.holdsFloat());
    EXPECT_EQ(elementValue(element), 0.0);
}

}  // namespace
