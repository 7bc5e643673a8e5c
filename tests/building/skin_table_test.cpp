// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "building/skin_table.h"
#include "project/project_record.h"

namespace {

// Checks how the skin table is summed up into the totals and means of the project record, then how
// typed surface values are limited and how orientations are named. The summary tests zero the
// global record, fill orientation areas and categories by hand, call summariseSkin() and read the
// results back from the same record. Areas and shares are written separately, so a test can also
// build tables that contradict themselves. The remaining tests need no record.
class SkinSummaryTest : public ::testing::Test {
  protected:
    // Clears the record byte by byte, which also wipes the totals an earlier test left in the
    // global. One test calls it again between its cases.
    void SetUp() override { std::memset(&project, 0, sizeof project); }

    // The braces in the tests fill these by position, so a changed order would shift values
    // without an error wherever the types still fit.
    struct Surface {
        float pct, area, kDay, kNight, reflectance, weight;
    };
    // Stores share and area as given and derives neither from the other; the area of the
    // orientation has to be set separately.
    static void set(int orientation, int category, const Surface& s) {
        SurfaceCategory& c = project.skinOrientations[orientation].categories[category];
        c.pct = s.pct;
        c.area = s.area;
        c.kDay = s.kDay;
        c.kNight = s.kNight;
        c.reflectance = s.reflectance;
        c.weight = s.weight;
    }
};

// The total is 200 m2, and means are weighted by area over all of it, settled and adjoining parts
// included. The day U-value is (20 + 20 + 60 + 60 + 40 + 12 + 40) / 200 = 252 / 200 = 1.26. Opaque
// and transparent shares refer to the external 130 m2 only. Special surfaces count as external but
// as neither of the two, so 70 and 40 leave 20 over.
TEST_F(SkinSummaryTest, TotalsAndMeansOfAHandMadeTable) {
    // N 100 m2: 20 adjoining, external 80 split 50/25/25; ground 50 m2 settled;
    // roof 50 m2: 60 % opaque operable, 40 % special.
    project.skinOrientations[orientationN].area = 100.0f;
    project.skinOrientations[orientationGround].area = 50.0f;
    project.skinOrientations[orientationRoof].area = 50.0f;
    set(orientationN, categoryAdjoining, {20, 20, 1.0f, 1.0f, 0.3f, 300});
    set(orientationN, categoryOpaqueFixed, {50, 40, 0.5f, 1.0f, 0.3f, 200});
    set(orientationN, categoryTransparentFixed, {25, 20, 3.0f, 2.0f, 0.3f, 20});
    set(orientationN, categoryTransparentOperable, {25, 20, 3.0f, 2.0f, 0.3f, 20});
    set(orientationGround, categorySettlement, {100, 50, 0.8f, 1.0f, 0.3f, 1000});
    set(orientationRoof, categoryOpaqueOperable, {60, 30, 0.4f, 1.0f, 0.7f, 150});
    set(orientationRoof, categorySpecial, {40, 20, 2.0f, 1.0f, 0.7f, 50});
    // The solar areas are not part of the table; the summary has to leave them as they are.
    project.pvArea = 12.0f;
    project.solarThermalArea = 5.0f;
    project.solarDuctArea = 3.0f;

    summariseSkin();

    const struct {
        const char* name;
        float value;
        double expected;
    } cases[] = {
        {"settlementArea", project.settlementArea, 50},
        {"settlementPct", project.settlementPct, 25},
        {"adjoinArea", project.adjoinArea, 20},
        {"adjoinPct", project.adjoinPct, 10},
        {"externalArea", project.externalArea, 130},
        {"externalPct", project.externalPct, 65},
        {"opaqueArea", project.opaqueArea, 70},
        {"opaquePct", project.opaquePct, 70.0 / 130.0 * 100.0},
        {"transparentArea", project.transparentArea, 40},
        {"transparentPct", project.transparentPct, 40.0 / 130.0 * 100.0},
        {"skinKDay", project.skinKDay, 252.0 / 200.0},
        {"skinKNight", project.skinKNight, 240.0 / 200.0},
        {"skinReflectance", project.skinReflectance, 80.0 / 200.0},
        {"skinWeight", project.skinWeight, 70300.0 / 200.0},
        {"pvArea", project.pvArea, 12},
        {"solarThermalArea", project.solarThermalArea, 5},
        {"solarDuctArea", project.solarDuctArea, 3},
    };
    // The tolerance is a millionth of the expected value, so a weight of 351.5 and a reflectance
    // of 0.4 are held to the same relative precision.
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, std::fabs(c.expected) * 1e-6)
            << c.name << " = " << c.value << ", expected " << c.expected;
}

// With a single category everywhere the weighted mean has to be that category's own value,
// whatever the number of orientations.
TEST_F(SkinSummaryTest, UniformOpaqueSkinHasTheMeansOfItsOnlyCategory) {
    for (int o = 0; o < skinOrientationCount; ++o) {
        project.skinOrientations[o].area = 100.0f;
        set(o, categoryOpaqueFixed, {100, 100, 0.7f, 0.6f, 0.35f, 250});
    }
    summariseSkin();
    EXPECT_FLOAT_EQ(project.externalPct, 100.0f);
    EXPECT_FLOAT_EQ(project.opaquePct, 100.0f);
    EXPECT_EQ(project.transparentPct, 0.0f);
    EXPECT_FLOAT_EQ(project.skinKDay, 0.7f);
    EXPECT_FLOAT_EQ(project.skinKNight, 0.6f);
    EXPECT_FLOAT_EQ(project.skinReflectance, 0.35f);
    EXPECT_FLOAT_EQ(project.skinWeight, 250.0f);
}

// The external area is zero here, so the two shares would be 0 / 0. They have to become 0 instead,
// and settlement 80 / 120 with adjoining 40 / 120 still makes 100 %.
TEST_F(SkinSummaryTest, SkinWithoutExternalPartHasNoOpaqueOrTransparentShare) {
    project.skinOrientations[orientationGround].area = 80.0f;
    project.skinOrientations[orientationN].area = 40.0f;
    set(orientationGround, categorySettlement, {100, 80, 0.5f, 0.5f, 0.3f, 500});
    set(orientationN, categoryAdjoining, {100, 40, 0.5f, 0.5f, 0.3f, 500});
    // Old shares are put in first, to show that they are overwritten and not just left out.
    project.opaquePct = 55.0f;
    project.transparentPct = 45.0f;
    summariseSkin();
    EXPECT_EQ(project.externalPct, 0.0f);
    EXPECT_EQ(project.opaquePct, 0.0f);
    EXPECT_EQ(project.transparentPct, 0.0f);
    EXPECT_FLOAT_EQ(project.settlementPct + project.adjoinPct, 100.0f);
}

// Two divisors can vanish separately: the sum of the orientation areas, as in 100 - 100, and the
// sum of the category areas, as in 60 - 60. The empty table has both at zero.
TEST_F(SkinSummaryTest, EmptyOrCancellingTablesStoreZeroInsteadOfUndefinedValues) {
    const struct {
        const char* name;
        float northArea, southArea, opaqueArea, specialArea;
    } cases[] = {
        {"empty table", 0, 0, 0, 0},
        {"orientation areas cancel", 100, -100, 60, 0},
        {"category areas cancel", 100, 0, 60, -60},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test, not per case, so the record is cleared by hand.
        SetUp();
        project.skinOrientations[orientationN].area = c.northArea;
        project.skinOrientations[orientationS].area = c.southArea;
        set(orientationN, categoryOpaqueFixed, {100, c.opaqueArea, 1.0f, 1.0f, 0.5f, 100});
        set(orientationN, categorySpecial, {0, c.specialArea, 1.0f, 1.0f, 0.5f, 100});
        // A leftover that must be replaced by 0 when the category areas add up to nothing.
        project.skinKDay = 9.0f;
        summariseSkin();
        // Walks the totals as a run of floats from settlementArea to skinWeight. This holds only
        // while the record keeps them side by side with nothing but floats between.
        const auto* first = reinterpret_cast<const float*>(&project.settlementArea);
        const auto* last = reinterpret_cast<const float*>(&project.skinWeight);
        for (const float* v = first; v <= last; ++v)
            EXPECT_TRUE(std::isfinite(*v)) << c.name << ": field " << v - first;
        // Comparing with zero exactly is fine here, because whole numbers of this size have no
        // rounding.
        if (c.northArea + c.southArea == 0) {
            EXPECT_EQ(project.externalPct, 0.0f) << c.name;
        }
        if (c.opaqueArea + c.specialArea == 0) {
            EXPECT_EQ(project.skinKDay, 0.0f) << c.name;
        }
    }
}

// Values beyond a limit become the limit, so a hermeticity of 1 turns into 2. Insulation goes to
// 0.1, 0.5 or 0.9; the midpoints 0.3 and 0.7 go outwards, to 0.1 and 0.9.
TEST(SurfaceFieldTest, TypedValuesAreBroughtIntoTheirLimits) {
    const struct {
        int field;
        float typed;
        float stored;
    } cases[] = {
        {fieldKDay, 0.05f, 0.1f},
        {fieldKNight, 6.0f, 5.5f},
        {fieldReflectance, 0.95f, 0.9f},
        {fieldTransparence, -0.2f, 0.0f},
        {fieldHermeticity, 1.0f, 2.0f},
        {fieldWeight, 0.0f, 1.0f},
        {fieldFRet, 1.2f, 1.1f},
        {fieldTss, 0.5f, 0.5f},
        {fieldInsulationPosition, 0.25f, 0.1f},
        {fieldInsulationPosition, 0.3f, 0.1f},
        {fieldInsulationPosition, 0.5f, 0.5f},
        {fieldInsulationPosition, 0.6f, 0.5f},
        {fieldInsulationPosition, 0.7f, 0.9f},
        {fieldInsulationPosition, 0.75f, 0.9f},
        {fieldArea, -5.0f, -5.0f},  // derived: not limited
    };
    for (const auto& c : cases)
        EXPECT_EQ(limitSurfaceValue(c.field, c.typed), c.stored)
            << "field " << c.field << " typed " << c.typed;
}

// Row i of the format table has to describe the i-th float counted from pct. A field moved in the
// structure or in the table alone breaks the match.
TEST(SurfaceFieldTest, FormatTableFollowsTheStoredFieldOrder) {
    SurfaceCategory category{};
    for (int i = 0; i < surfaceFieldCount; ++i) {
        const float* field = &(category.*surfaceFieldFormats[i].member);
        EXPECT_EQ(field - &category.pct, i) << "row " << i;
    }
}

// A set drops duplicates, so it reaches the number of orientations only if no two names are equal.
// List names and captions are checked apart, as the same text may serve in both.
TEST(OrientationNamesTest, ListNamesAreDistinctInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        std::set<std::string> names;
        std::set<std::string> captions;
        for (int o = 0; o < skinOrientationCount; ++o) {
            names.insert(orientationListName(o, language));
            captions.insert(orientationCaption(o, language));
        }
        EXPECT_EQ(names.size(), static_cast<std::size_t>(skinOrientationCount))
            << "language " << language;
        EXPECT_EQ(captions.size(), static_cast<std::size_t>(skinOrientationCount))
            << "language " << language;
    }
    EXPECT_STREQ(orientationListName(orientationSW, 1), "SO");
    EXPECT_STREQ(orientationCaption(orientationWTilted, 2), "O inclinado");
    EXPECT_STREQ(orientationHelpKey(orientationSTilted), "piel2_Tilded");
}

}  // namespace
