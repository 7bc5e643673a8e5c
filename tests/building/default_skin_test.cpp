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

// Each facade gives its area to the two rows around its azimuth by angle: the rows by
// steps of 15 degrees once put a block at 15 or 30 degrees into the table's nearest row,
// and the heating need of a long block went up and down as it turned.
TEST_F(DefaultSkinTest, FacadesShareTheirAreaBetweenTheRowsAroundThemByAngle) {
    project.shapeOrientation = 0.0f;
    regenerateSkinFromShape();
    // At 0 the short facades face north and south, the long ones east and west.
    const double w = area(orientationN), l = area(orientationE);
    ASSERT_GT(l, w);
    const struct {
        float degrees;
        double n, e, se, s, sw, west;  // in short (w) and long (l) facades
    } cases[] = {
        // short 15 (N 75/90, E 15/90), 195 (S 30/45, SW 15/45); long 105 (E 30/45, SE
        // 15/45), 285 (W 75/90, N 15/90)
        {15.0f, 5.0 / 6 * w + 1.0 / 6 * l, 1.0 / 6 * w + 2.0 / 3 * l, 1.0 / 3 * l, 2.0 / 3 * w,
         1.0 / 3 * w, 5.0 / 6 * l},
        {15.9f, 5.0 / 6 * w + 1.0 / 6 * l, 1.0 / 6 * w + 2.0 / 3 * l, 1.0 / 3 * l, 2.0 / 3 * w,
         1.0 / 3 * w, 5.0 / 6 * l},
        // the table's own rows at the multiples of 45
        {45.0f, 0.5 * w + 0.5 * l, 0.5 * w, l, 0.0, w, 0.5 * l},
        {90.0f, l, w, 0.0, l, 0.0, w},
        // short 7 and 187, long 97 and 277
        {7.0f, 83.0 / 90 * w + 7.0 / 90 * l, 7.0 / 90 * w + 38.0 / 45 * l, 7.0 / 45 * l,
         38.0 / 45 * w, 7.0 / 45 * w, 83.0 / 90 * l},
        // 181 is the block at 1, and -20 the block at 340 (160)
        {181.0f, 89.0 / 90 * w + 1.0 / 90 * l, 1.0 / 90 * w + 44.0 / 45 * l, 1.0 / 45 * l,
         44.0 / 45 * w, 1.0 / 45 * w, 89.0 / 90 * l},
    };
    for (const auto& c : cases) {
        project.shapeOrientation = c.degrees;
        regenerateSkinFromShape();
        const double expected[6] = {c.n, c.e, c.se, c.s, c.sw, c.west};
        for (int o = 0; o < 6; ++o)
            EXPECT_NEAR(area(o), expected[o], 1e-4 * w)
                << "orientation " << c.degrees << " row " << o << ": " << area(o) << ", expected "
                << expected[o];
        EXPECT_NEAR(facadeSum(), project.facadeArea, project.facadeArea * 1e-5)
            << "orientation " << c.degrees;
    }
    project.shapeOrientation = -20.0f;
    regenerateSkinFromShape();
    float turned[6];
    for (int o = 0; o < 6; ++o)
        turned[o] = area(o);
    project.shapeOrientation = 160.0f;
    regenerateSkinFromShape();
    for (int o = 0; o < 6; ++o)
        EXPECT_EQ(turned[o], area(o)) << "-20 against 160, row " << o;
    project.shapeOrientation = std::nanf("");
    regenerateSkinFromShape();
    EXPECT_EQ(facadeSum(), 0.0f) << "an orientation that is no number adds no facades";
    EXPECT_GT(area(orientationRoof), 0.0f);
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
