// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_surfaces_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cstring>

#include "building/default_skin.h"
#include "building/inverse_shape.h"
#include "building/orientation_selector_picture.h"
#include "building/skin_shares.h"
#include "building_window_fixture.h"
#include "shell/graphics.h"
#include "shell/picture_surface.h"

namespace {

// An orientation of 100 m2: settlement 20 %, adjoining 30 %, external 50 % split into
// opaque fixed 60 and transparent fixed 40.
SkinOrientation sampleOrientation() {
    // Only shares are filled in here; the areas come from the recomputation below: 60 % of the
    // external 50 m2 is 30 m2 opaque, 40 % is 20 m2 transparent.
    SkinOrientation o{};
    o.area = 100.0f;
    o.categories[categorySettlement].pct = 20.0f;
    o.categories[categoryAdjoining].pct = 30.0f;
    o.categories[categoryOpaqueFixed].pct = 60.0f;
    o.categories[categoryTransparentFixed].pct = 40.0f;
    // The recomputation works on a whole table, so the sample goes into the first place and the
    // remaining orientations are zero.
    SkinOrientation table[skinOrientationCount] = {o};
    recomputeSkinAreas(table);
    return table[0];
}

// Free shares absorb a change in proportion to their size. Raising settlement from 20 to 50 takes
// 30 points from adjoining 30 and external 50: adjoining loses 30 x 30 / 80 = 11.25 and ends at
// 18.75, external ends at 31.25. With adjoining locked at 30, a typed 80 stops at 70, where
// external is used up. A locked settlement ignores its own edit.
TEST(SkinShares, AFirstLevelShareIsAbsorbedByTheFreeShares) {
    const struct {
        int lockedShare;  // -1: none
        double typed;
        float settlement, adjoining;
    } cases[] = {
        {-1, 50.0, 50.0f, 18.75f},
        {lockAdjoining, 50.0, 50.0f, 30.0f},
        {lockAdjoining, 80.0, 70.0f, 30.0f},
        {lockSettlement, 50.0, 20.0f, 30.0f},
    };
    for (const auto& c : cases) {
        SkinOrientation o = sampleOrientation();
        bool locks[shareLockCount] = {};
        // With -1 no lock is set, and the index has to stay out of the array.
        if (c.lockedShare >= 0) locks[c.lockedShare] = true;
        // Share 0 is the settlement share, as the first expectation shows.
        applyFirstLevelShare(o, 0, c.typed, locks);
        EXPECT_FLOAT_EQ(o.categories[categorySettlement].pct, c.settlement)
            << "lock " << c.lockedShare << " typed " << c.typed;
        EXPECT_FLOAT_EQ(o.categories[categoryAdjoining].pct, c.adjoining)
            << "lock " << c.lockedShare << " typed " << c.typed;
        // External has no typed share in this test; it is what the other two leave of 100. As the
        // orientation measures 100 m2, percent and square metres are the same number.
        double external = 100.0 - c.settlement - c.adjoining;
        EXPECT_NEAR(externalArea(o), external, 1e-4);
        EXPECT_NEAR(o.categories[categoryOpaqueFixed].area, external * 0.6, 1e-4)
            << "the external categories keep their shares of the new external area";
    }
}

// Second-level shares divide the external part alone. Going from 60 to 80 leaves the transparent
// share 20, which is 20 % of the external 50 m2, hence 10 m2.
TEST(SkinShares, ASecondLevelShareChangesOnlyWhenItsWholeNumberDoes) {
    SkinOrientation o = sampleOrientation();
    bool locks[shareLockCount] = {};
    applySecondLevelShare(o, categoryOpaqueFixed, 60.7, locks);
    EXPECT_FLOAT_EQ(o.categories[categoryOpaqueFixed].pct, 60.0f) << "60.7 reads as the same 60";
    applySecondLevelShare(o, categoryOpaqueFixed, 80.0, locks);
    EXPECT_FLOAT_EQ(o.categories[categoryOpaqueFixed].pct, 80.0f);
    EXPECT_FLOAT_EQ(o.categories[categoryTransparentFixed].pct, 20.0f);
    EXPECT_NEAR(o.categories[categoryTransparentFixed].area, 10.0f, 1e-4);

    // Transparent fixed is the only other share above zero, so this one lock leaves nothing that
    // could take up the 30 points and the edit is dropped.
    locks[lockTransparentFixed] = true;
    applySecondLevelShare(o, categoryOpaqueFixed, 50.0, locks);
    EXPECT_FLOAT_EQ(o.categories[categoryOpaqueFixed].pct, 80.0f)
        << "every other share is locked or empty: nothing absorbs the change";
}

class InverseShapeTest : public BuildingWindowTest {
  protected:
    void SetUp() override {
        BuildingWindowTest::SetUp();
        // Ground and roof are needed before a height can be derived from the volume; the facades
        // are left to each test.
        project.skinOrientations[orientationGround].area = 100.0f;
        project.skinOrientations[orientationRoof].area = 100.0f;
    }
};

// The longer pair of facades sets the orientation: 90 when north and south are larger, 0 when east
// and west are. Lengthening is one minus short over long, here 1 - 50 / 100 = 0.5 both ways.
TEST_F(InverseShapeTest, TheLargestFacadeGivesOrientationAndLengthening) {
    const float areas[][4] = {{100, 50, 100, 50}, {50, 100, 50, 100}};  // N, E, S, W
    const float orientations[] = {90.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        project.skinOrientations[orientationN].area = areas[i][0];
        project.skinOrientations[orientationE].area = areas[i][1];
        project.skinOrientations[orientationS].area = areas[i][2];
        project.skinOrientations[orientationW].area = areas[i][3];
        ASSERT_TRUE(deriveShapeFromSkin());
        EXPECT_FLOAT_EQ(project.shapeOrientation, orientations[i]) << "case " << i;
        EXPECT_FLOAT_EQ(project.shapeLengthening, 0.5f) << "case " << i;
        EXPECT_FLOAT_EQ(project.facadeArea, 300.0f) << "2 x (50 + 100)";
        EXPECT_FLOAT_EQ(project.buildingHeight, 20.0f) << "2000 m3 over 100 m2";
    }
}

// The tilted 100 m2 count as 70.7 m2 of south facade. With side facades of 35.35 m2 the south is
// the larger one, and both lengths are taken twice for the facade area, 212.1 m2 in all.
TEST_F(InverseShapeTest, ATiltedSurfaceCountsAsSeventyPercentOfItsFacade) {
    project.skinOrientations[orientationSTilted].area = 100.0f;
    project.skinOrientations[orientationE].area = 35.35f;
    project.skinOrientations[orientationW].area = 35.35f;
    ASSERT_TRUE(deriveShapeFromSkin());
    EXPECT_FLOAT_EQ(project.shapeOrientation, 90.0f) << "south is the main facade";
    EXPECT_NEAR(project.facadeArea, 2.0 * (70.7 + 35.35), 1e-3);
}

// A failed derivation returns false and leaves the record alone. Each step repairs the previous
// cause before it sets up the next, so that one reason at a time explains the refusal.
TEST_F(InverseShapeTest, UndefinedShapesKeepThePreviousValues) {
    project.skinOrientations[orientationN].area = 100.0f;  // no side facade
    // Taken before the first call, since the later checks compare with the values that no failed
    // call may touch.
    const float before[] = {project.shapeCompactness, project.shapeSlenderness,
                            project.buildingHeight};
    EXPECT_FALSE(deriveShapeFromSkin());
    EXPECT_FLOAT_EQ(project.shapeCompactness, before[0]);
    EXPECT_FLOAT_EQ(project.shapeSlenderness, before[1]);
    EXPECT_FLOAT_EQ(project.buildingHeight, before[2]);
    project.skinOrientations[orientationE].area = 50.0f;
    project.buildingVolume = 0.0f;
    EXPECT_FALSE(deriveShapeFromSkin()) << "no volume";
    // A ground and roof next to nothing give a height no building has and the calculation
    // no number for (2e31 m).
    project.buildingVolume = 2000.0f;
    // Tiny but above zero, so a plain test for zero would let it through: 2000 / 1e-28 is a height
    // of 2e31 m.
    project.skinOrientations[orientationGround].area = 1e-28f;
    project.skinOrientations[orientationRoof].area = 1e-28f;
    EXPECT_FALSE(deriveShapeFromSkin()) << "no ground";
    EXPECT_FLOAT_EQ(project.buildingHeight, before[2]);
}

TEST_F(InverseShapeTest, ASkinFromTheShapeComesBackWithItsHeight) {
    const struct { float slenderness, derived; } cases[] = {{0.8f, 0.6667f}, {0.5f, 0.5f}};
    for (const auto& c : cases) {
        project.shapeSlenderness = c.slenderness;
        project.shapeOrientation = 0.0f;
        regenerateSkinFromShape();
        // Read between the two calls, because the derivation writes the height again.
        const float height = project.buildingHeight;
        ASSERT_TRUE(deriveShapeFromSkin());
        EXPECT_NEAR(project.buildingHeight, height, 1e-3 * height)
            << "slenderness " << c.slenderness;
        EXPECT_NEAR(project.shapeSlenderness, c.derived, 2e-3) << "slenderness " << c.slenderness;
    }
}

// A table typed in by hand can describe a building no shape slider reaches; the shape
// read back from it stays within the shape window's ranges (compactness 0.1..1,
// porosity 0..0.5, slenderness 0.1..0.86, lengthening 0..0.8), so the plan draws no
// courtyards nobody drew and the next load finds nothing out of range.
TEST_F(InverseShapeTest, DerivedShapeValuesStayWithinTheShapeWindowsRanges) {
    // The 0.66667 equals 20 / (20 + 10), the height of 2000 / 100 m against itself plus the square
    // root of the ground. Porosity is yard over ground to the power 1.5: 0.2 gives 0.08944, while
    // 0.8 would give 0.72 and stops at 0.5. The thin wall would lengthen to 1 - 1 / 1000 and stops
    // at 0.8. Compactness is the same in the four cases with facades of 100 and 50, whatever their
    // ground and volume.
    const struct {
        const char* skin;
        float north, east, ground, yard, volume;  // south = north, west = east, roof = ground
        float compactness, porosity, slenderness, lengthening;
    } cases[] = {
        {"an ordinary block", 100, 50, 100, 20, 2000, 0.81437f, 0.08944f, 0.66667f, 0.5f},
        {"a yard of 80 % of the ground", 100, 50, 100, 80, 2000, 0.81437f, 0.5f, 0.66667f, 0.5f},
        {"a thin wall", 1000, 1, 100, 0, 2000, 0.1f, 0.0f, 0.66667f, 0.8f},
        {"a tower", 100, 50, 10, 0, 100000, 0.81437f, 0.0f, 0.86f, 0.5f},
        {"a flat slab", 100, 50, 10000, 0, 1000, 0.81437f, 0.0f, 0.1f, 0.5f},
    };
    for (const auto& c : cases) {
        SkinOrientation* o = project.skinOrientations;
        // Each case writes every area and the volume it depends on, so nothing carries over from
        // the case before.
        o[orientationN].area = o[orientationS].area = c.north;
        o[orientationE].area = o[orientationW].area = c.east;
        o[orientationGround].area = o[orientationRoof].area = c.ground;
        o[orientationYard].area = c.yard;
        project.buildingVolume = c.volume;
        ASSERT_TRUE(deriveShapeFromSkin()) << c.skin;
        EXPECT_NEAR(project.shapeCompactness, c.compactness, 1e-4) << c.skin;
        EXPECT_NEAR(project.shapePorosity, c.porosity, 1e-4) << c.skin;
        EXPECT_NEAR(project.shapeSlenderness, c.slenderness, 1e-4) << c.skin;
        EXPECT_NEAR(project.shapeLengthening, c.lengthening, 1e-4) << c.skin;
        // Limits apply to the shape values only: a yard of 80 m2 is stored as 80 although its
        // porosity stops at 0.5.
        EXPECT_FLOAT_EQ(project.yardArea, c.yard) << c.skin << ": the geometry follows the table";
        EXPECT_FLOAT_EQ(project.facadeArea, 2.0f * (c.north + c.east)) << c.skin;
    }
}

// Points are pixels of the selector picture. A point near no label gives -1, which callers have to
// check before using the result as an index.
TEST(OrientationSelector, LabelsAreHitNearTheirCentresTheHighestIndexFirst) {
    EXPECT_EQ(orientationAtSelector(100, 173), orientationS);
    EXPECT_EQ(orientationAtSelector(100, 100), orientationYard);
    EXPECT_EQ(orientationAtSelector(101, 124), orientationRoof);
    EXPECT_EQ(orientationAtSelector(100, 60), orientationNTilted);
    EXPECT_EQ(orientationAtSelector(10, 10), -1);
}

class SkinSurfacesTest : public BuildingWindowTest {
  protected:
    void SetUp() override {
        BuildingWindowTest::SetUp();
        SkinOrientation o = sampleOrientation();
        // Starts at one of the three permitted positions, so that an edit to 0.5 or 0.9 is visible
        // as a change.
        for (SurfaceCategory& c : o.categories)
            c.insulationPosition = 0.1f;
        project.skinOrientations[orientationN] = o;
        project.skinOrientations[orientationS] = o;
        project.skinOrientations[orientationE] = o;
        // The sample was computed for 100 m2. Its category areas are wrong for 50 m2 until the
        // recomputation below, which therefore has to come after all areas are set.
        project.skinOrientations[orientationE].area = 50.0f;
        project.skinOrientations[orientationW] = project.skinOrientations[orientationE];
        project.skinOrientations[orientationGround].area = 100.0f;
        project.skinOrientations[orientationRoof].area = 100.0f;
        recomputeSkinAreas(project.skinOrientations);
        // Created only once the table is complete, so the boxes start from these numbers. It has
        // no parent, which leaves deleting it to TearDown.
        window = new SkinSurfacesWindow(nullptr, localResource("DLG_DETALLESUPERFICIESDEPIEL"));
        window->show();
        window->activateWindow();
        // Boxes take their value when focus leaves them, which needs an active window. A failed
        // assertion here makes the test body be skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        // The window goes before the base class tears down what the window was using.
        delete window;
        BuildingWindowTest::TearDown();
    }
    // Null until SetUp gets as far as creating the window; deleting null does nothing, so TearDown
    // also works after an early stop.
    SkinSurfacesWindow* window = nullptr;
};

// The window opens on north. Its settlement share goes from 20 to 50 and adjoining falls to 18.75,
// as in the share test. Facades of 100 and 50 m2 then give orientation 90 and lengthening 0.5,
// before anything is accepted.
TEST_F(SkinSurfacesTest, EditsGoIntoTheRecordAtOnceAndCancelRestoresEverything) {
    // Copied before the first edit, as edits change the live record at once and leave nothing else
    // to compare the cancelled state with.
    ProjectRecord* before = new ProjectRecord(project);
    typeAndLeave(window->edit(305), QStringLiteral("50"));
    EXPECT_FLOAT_EQ(project.skinOrientations[orientationN].categories[categorySettlement].pct,
                    50.0f);
    EXPECT_FLOAT_EQ(project.skinOrientations[orientationN].categories[categoryAdjoining].pct,
                    18.75f);
    EXPECT_EQ(project.detailedSkinDefined, 1);
    EXPECT_EQ(project.detailedSkinEdited, 1);
    EXPECT_FLOAT_EQ(project.shapeOrientation, 90.0f) << "the shape follows the table";
    EXPECT_FLOAT_EQ(project.shapeLengthening, 0.5f);

    window->selectOrientation(orientationE);
    // Area boxes are numbered 100 plus the orientation, so 101 is east whichever orientation is
    // selected.
    typeAndLeave(window->edit(101), QStringLiteral("80"));
    EXPECT_FLOAT_EQ(project.skinOrientations[orientationE].area, 80.0f);
    window->selectCategory(categoryOpaqueFixed);
    // A day U-value ends at 5.5, so the typed 9 is stored as 5.5.
    typeAndLeave(window->edit(400), QStringLiteral("9"));
    EXPECT_FLOAT_EQ(project.skinOrientations[orientationE].categories[categoryOpaqueFixed].kDay,
                    5.5f);

    window->button(901)->click();
    // A comparison byte by byte: areas computed anew with the slightest rounding difference would
    // fail, only the exact old values pass.
    EXPECT_EQ(std::memcmp(project.skinOrientations, before->skinOrientations,
                          sizeof project.skinOrientations),
              0)
        << "the table as it was";
    EXPECT_FLOAT_EQ(project.shapeCompactness, before->shapeCompactness);
    EXPECT_FLOAT_EQ(project.shapeOrientation, before->shapeOrientation);
    EXPECT_FLOAT_EQ(project.shapeLengthening, before->shapeLengthening);
    EXPECT_FLOAT_EQ(project.shapeSlenderness, before->shapeSlenderness);
    EXPECT_FLOAT_EQ(project.shapePorosity, before->shapePorosity);
    delete before;
}

// Button 900 accepts the edits. The yard area keeps the typed 80 while the porosity derived from
// it is limited.
TEST_F(SkinSurfacesTest, AcceptingALargeYardKeepsThePorosityWithinTheShapeWindowsRange) {
    typeAndLeave(window->edit(100 + orientationYard), QStringLiteral("80"));
    window->button(900)->click();
    EXPECT_FLOAT_EQ(project.yardArea, 80.0f);
    EXPECT_FLOAT_EQ(project.shapePorosity, 0.5f) << "(80 / 100)^1.5 = 0.72 is beyond the slider";
}

TEST_F(SkinSurfacesTest, AnExternalPartThatIsAllGoneShowsZeroNotMinusZero) {
    // 123 m2, 80 % settlement and 20 % adjoining: the rounded category areas add up to a
    // hair more than the whole, which leaves an external area of about -2e-6 m2.
    SkinOrientation o = sampleOrientation();
    o.area = 123.0f;
    o.categories[categorySettlement].pct = 80.0f;
    o.categories[categoryAdjoining].pct = 20.0f;
    project.skinOrientations[orientationN] = o;
    recomputeSkinAreas(project.skinOrientations);
    // Makes sure the rounding still gives a negative area; without it the checks below would pass
    // without testing anything.
    ASSERT_LT(externalArea(project.skinOrientations[orientationN]), 0.0) << "the case is gone";
    // The open window was built from the old table, so a new one is made for the changed numbers.
    // TearDown deletes the new one through the same pointer.
    delete window;
    window = new SkinSurfacesWindow(nullptr, localResource("DLG_DETALLESUPERFICIESDEPIEL"));
    // The external share and area, then the shares and areas of the external categories.
    for (int id : {313, 314, 317, 318, 321, 322, 325, 326, 329, 330, 331, 332})
        EXPECT_FALSE(window->edit(id)->text().startsWith(QLatin1Char('-')))
            << id << " shows " << window->edit(id)->text().toStdString();
    EXPECT_EQ(window->edit(314)->text().toStdString(), "0");
}

// The positions are 0.1, 0.5 and 0.9, and a typed value goes to the nearest: 0.6 is 0.1 away from
// 0.5 and 0.3 away from 0.9.
TEST_F(SkinSurfacesTest, InsulationSnapsToItsThreePositions) {
    const struct {
        const char* typed;
        float stored;
    } cases[] = {{"0.5", 0.5f}, {"0.6", 0.5f}, {"0.25", 0.1f}, {"0.75", 0.9f}};
    window->selectCategory(categoryOpaqueFixed);
    // Typing into a disabled box would change nothing, and the cases would then fail for the wrong
    // reason.
    ASSERT_TRUE(window->edit(408)->isEnabled());
    for (const auto& c : cases) {
        typeAndLeave(window->edit(408), QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(project.skinOrientations[orientationN]
                            .categories[categoryOpaqueFixed]
                            .insulationPosition,
                        c.stored)
            << "typed " << c.typed;
    }
    window->selectCategory(categoryTransparentFixed);
    EXPECT_FALSE(window->edit(408)->isEnabled()) << "glass has no insulation position";
    EXPECT_TRUE(window->edit(411)->isEnabled());
}

TEST_F(SkinSurfacesTest, TheSelectorPictureHoversAndSelectsOrientations) {
    PictureView* selector = window->selector();
    ASSERT_NE(selector, nullptr);
    // Sent straight to the picture, with no button held, so the hover does not depend on where the
    // real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 173), selector->mapToGlobal(QPointF(100, 173)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(selector, &move);
    QImage shown = selector->grab().toImage();
    bool blue = false;
    // One strongly blue pixel with little red is enough, because a label covers only part of this
    // rectangle. White has full red and does not count.
    for (int y = 166; y < 184 && !blue; ++y)
        for (int x = 95; x < 110 && !blue; ++x)
            blue = qBlue(shown.pixel(x, y)) > 200 && qRed(shown.pixel(x, y)) < 100;
    EXPECT_TRUE(blue) << "the label under the mouse turns blue";

    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(100, 173));
    EXPECT_EQ(window->selectedOrientation(), orientationS);
    // The list row equals the orientation index, so the picture and the list have to move
    // together.
    EXPECT_EQ(window->list(300)->currentIndex().row(), orientationS);
    EXPECT_EQ(window->edit(302)->text().toStdString(), "100") << "the south area";
    // This point hits no label, the -1 case of the selector, which must not become a selection.
    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(window->selectedOrientation(), orientationS) << "a click on nothing keeps it";
}

}  // namespace
