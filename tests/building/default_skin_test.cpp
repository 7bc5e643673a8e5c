// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "building/default_skin.h"
#include "project/project_record.h"

namespace {

class DefaultSkinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = 2000.0f;
        project.shapeCompactness = 0.64f;
        project.shapePorosity = 0.25f;
        project.shapeSlenderness = 0.3f;
        project.shapeLengthening = 0.5f;
        project.shapeOrientation = 0.0f;
    }

    static float area(int orientation) { return project.skinOrientations[orientation].area; }

    static float facadeSum() {
        float sum = 0.0f;
        for (int o = orientationN; o <= orientationW; ++o)
            sum += area(o);
        return sum;
    }
};

TEST_F(DefaultSkinTest, SlendernessIsClampedAndStoredBack) {
    const struct {
        float typed;
        float stored;
    } cases[] = {{0.05f, 0.1f}, {1.0f, 0.9999f}, {0.5f, 0.5f}, {0.1f, 0.1f}};
    for (const auto& c : cases) {
        project.shapeSlenderness = c.typed;
        regenerateSkinFromShape();
        EXPECT_EQ(project.shapeSlenderness, c.stored) << "typed " << c.typed;
        EXPECT_TRUE(std::isfinite(project.buildingHeight)) << "typed " << c.typed;
    }
}

TEST_F(DefaultSkinTest, EquivalentBlockMatchesReferenceValues) {
    // Reference from an independent evaluation of the block formulas; the tolerance is
    // tight enough to notice a mistyped exponent (0.33333 against 0.3333333).
    regenerateSkinFromShape();
    const struct {
        const char* name;
        float value;
        double expected;
    } cases[] = {
        {"footprintArea", project.footprintArea, 210.5451965},
        {"groundArea", project.groundArea, 210.5451965},
        {"roofArea", project.roofArea, 210.5451965},
        {"buildingHeight", project.buildingHeight, 9.498929024},
        {"planWidth", project.planWidth, 10.84888649},
        {"planLength", project.planLength, 21.69777298},
        {"facadeArea", project.facadeArea, 618.3168335},
        {"yardArea", project.yardArea, 245.3814697},
        {"skinArea", project.skinArea, 1284.788696},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.expected * 1e-6)
            << c.name << " = " << c.value << ", expected " << c.expected;
    EXPECT_EQ(area(orientationGround), project.groundArea);
    EXPECT_EQ(area(orientationRoof), project.roofArea);
    EXPECT_EQ(area(orientationYard), project.yardArea);
}

TEST_F(DefaultSkinTest, EveryOrientationDistributesTheWholeFacade) {
    for (int degrees = 0; degrees <= 180; degrees += 15) {
        project.shapeOrientation = static_cast<float>(degrees);
        regenerateSkinFromShape();
        EXPECT_NEAR(facadeSum(), project.facadeArea, project.facadeArea * 1e-5)
            << "orientation " << degrees;
        float pctSum = 0.0f;
        for (const SkinOrientation& o : project.skinOrientations)
            pctSum += o.pct;
        EXPECT_NEAR(pctSum, 100.0f, 1e-3f) << "orientation " << degrees;
    }
}

TEST_F(DefaultSkinTest, MirroredOrientationsMirrorTheFacades) {
    // A long axis at 180 - a is the mirror image of one at a about the north-south line:
    // east and west swap, and so do south-east and south-west.
    float first[6];
    for (int degrees = 0; degrees <= 90; degrees += 15) {
        project.shapeOrientation = static_cast<float>(degrees);
        regenerateSkinFromShape();
        for (int o = 0; o < 6; ++o)
            first[o] = area(o);
        project.shapeOrientation = static_cast<float>(180 - degrees);
        regenerateSkinFromShape();
        const int mirror[6] = {orientationN, orientationW,  orientationSW,
                               orientationS, orientationSE, orientationE};
        for (int o = 0; o < 6; ++o)
            EXPECT_EQ(first[o], area(mirror[o]))
                << "orientation " << degrees << " row " << o << " against " << 180 - degrees;
    }
}

TEST_F(DefaultSkinTest, LongAxisEastWestPutsTheLongFacadesNorthAndSouth) {
    project.shapeOrientation = 90.0f;
    regenerateSkinFromShape();
    EXPECT_GT(area(orientationN), area(orientationE));
    EXPECT_EQ(area(orientationN), area(orientationS));
    EXPECT_EQ(area(orientationE), area(orientationW));
    EXPECT_EQ(area(orientationSE), 0.0f);
    EXPECT_EQ(area(orientationSW), 0.0f);
    // Lengthening 0.5 makes the plan twice as long as it is wide.
    EXPECT_NEAR(area(orientationN), 2.0f * area(orientationE), 1e-3f);
}

TEST_F(DefaultSkinTest, OrientationOffTheStepsAddsNoFacade) {
    const struct {
        float degrees;
        bool facades;
    } cases[] = {{7.0f, false}, {15.9f, true}, {181.0f, false}, {-20.0f, false}};
    for (const auto& c : cases) {
        project.shapeOrientation = c.degrees;
        regenerateSkinFromShape();
        EXPECT_EQ(facadeSum() > 0.0f, c.facades) << "orientation " << c.degrees;
        EXPECT_GT(area(orientationRoof), 0.0f) << "orientation " << c.degrees;
    }
}

TEST_F(DefaultSkinTest, CategoriesFollowTheDefaultSplit) {
    project.skinOrientations[orientationS].categories[categoryOpaqueFixed].kDay = 0.45f;
    regenerateSkinFromShape();
    const struct {
        int orientation;
        float share[surfaceCategoryCount];
    } cases[] = {
        {orientationN, {0, 0, 90, 5, 5, 0, 0}},
        {orientationS, {0, 0, 80, 5, 10, 5, 0}},
        {orientationGround, {100, 0, 100, 0, 0, 0, 0}},
        {orientationRoof, {0, 0, 100, 0, 0, 0, 0}},
        {orientationYard, {0, 0, 100, 0, 0, 0, 0}},
        {orientationSE, {0, 0, 100, 0, 0, 0, 0}},  // no area at orientation 0
    };
    for (const auto& c : cases) {
        const SkinOrientation& o = project.skinOrientations[c.orientation];
        const double external = o.area - o.categories[0].area - o.categories[1].area;
        for (int k = 0; k < surfaceCategoryCount; ++k) {
            EXPECT_EQ(o.categories[k].pct, c.share[k])
                << "orientation " << c.orientation << " category " << k;
            const double base = k < categoryOpaqueFixed ? o.area : external;
            EXPECT_NEAR(o.categories[k].area, base * c.share[k] * 0.01, 1e-3)
                << "orientation " << c.orientation << " category " << k;
        }
    }
    // The ground is wholly settled: its opaque fixed share of 100 has nothing to cover.
    const SkinOrientation& ground = project.skinOrientations[orientationGround];
    EXPECT_EQ(ground.categories[categorySettlement].area, ground.area);
    EXPECT_EQ(ground.categories[categoryOpaqueFixed].area, 0.0f);
    // Characteristics are not the derivation's business.
    EXPECT_EQ(project.skinOrientations[orientationS].categories[categoryOpaqueFixed].kDay, 0.45f);
}

TEST_F(DefaultSkinTest, NoPorosityMeansNoYard) {
    project.shapePorosity = 0.0f;
    regenerateSkinFromShape();
    EXPECT_EQ(project.yardArea, 0.0f);
    EXPECT_EQ(area(orientationYard), 0.0f);
    EXPECT_EQ(project.skinOrientations[orientationYard].pct, 0.0f);
}

TEST_F(DefaultSkinTest, RefreshesTheSummaryAndClearsTheDetailedFlag) {
    project.detailedSkinDefined = 1;
    regenerateSkinFromShape();
    EXPECT_EQ(project.detailedSkinDefined, 0);
    EXPECT_EQ(project.settlementArea, project.groundArea);
    EXPECT_NEAR(project.externalArea + project.settlementArea, project.skinArea,
                project.skinArea * 1e-6);
}

TEST_F(DefaultSkinTest, DegenerateShapesStoreOnlyFiniteValues) {
    // Volume 0 is the documented case; the others can only come from a foreign file.
    const struct {
        const char* name;
        float volume, compactness, porosity, lengthening;
    } cases[] = {
        {"volume 0", 0.0f, 0.64f, 0.25f, 0.5f},
        {"compactness 0", 2000.0f, 0.0f, 0.25f, 0.5f},
        {"lengthening 1", 2000.0f, 0.64f, 0.25f, 1.0f},
        {"negative volume", -100.0f, 0.64f, 0.25f, 0.5f},
        {"negative compactness", 2000.0f, -1.0f, 0.25f, 0.5f},
        {"negative porosity", 2000.0f, 0.64f, -0.1f, 0.5f},
        {"lengthening above 1", 2000.0f, 0.64f, 0.25f, 1.2f},
    };
    for (const auto& c : cases) {
        SetUp();
        project.buildingVolume = c.volume;
        project.shapeCompactness = c.compactness;
        project.shapePorosity = c.porosity;
        project.shapeLengthening = c.lengthening;
        regenerateSkinFromShape();
        // Every float from the shape inputs to the end of the skin summary.
        const auto* first = reinterpret_cast<const float*>(&project.shapeCompactness);
        const auto* last = reinterpret_cast<const float*>(&project.skinWeight);
        for (const float* v = first; v <= last; ++v)
            ASSERT_TRUE(std::isfinite(*v))
                << c.name << ": field at offset "
                << reinterpret_cast<const char*>(v) - reinterpret_cast<const char*>(&project);
    }
}

TEST_F(DefaultSkinTest, ZeroVolumeGivesZeroShares) {
    project.buildingVolume = 0.0f;
    regenerateSkinFromShape();
    EXPECT_EQ(project.skinArea, 0.0f);
    EXPECT_EQ(project.footprintArea, 1.0f);
    for (const SkinOrientation& o : project.skinOrientations)
        EXPECT_EQ(o.pct, 0.0f);
}

TEST_F(DefaultSkinTest, ZeroCompactnessIsStoredBackAsTheSmallestValue) {
    project.shapeCompactness = 0.0f;
    regenerateSkinFromShape();
    EXPECT_EQ(project.shapeCompactness, 0.01f);
}

}  // namespace
