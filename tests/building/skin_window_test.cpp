// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_window.h"

#include "building/skin_picture.h"
#include "building/skin_redistribution.h"
#include "building/skin_table.h"
#include "building_window_fixture.h"
#include "shell/graphics.h"

namespace {

// North: 100 m2 with 20 % settled, 60 % opaque fixed and 40 % transparent fixed of the
// rest; south: 100 m2 without any share yet. Every surface has a day U-value of 1 and a
// weight of 100.
class SkinWindowTest : public BuildingWindowTest {
  protected:
    // South has an area but no category areas, so the first summary sees only the north's external
    // 80 m2 and an opaque share of 48 / 80 = 60 %.
    void SetUp() override {
        BuildingWindowTest::SetUp();
        SkinOrientation& north = project.skinOrientations[orientationN];
        north.area = 100.0f;
        north.categories[categorySettlement].pct = 20.0f;
        north.categories[categorySettlement].area = 20.0f;
        north.categories[categoryOpaqueFixed].pct = 60.0f;
        north.categories[categoryOpaqueFixed].area = 48.0f;
        north.categories[categoryTransparentFixed].pct = 40.0f;
        north.categories[categoryTransparentFixed].area = 32.0f;
        project.skinOrientations[orientationS].area = 100.0f;
        for (SkinOrientation& o : project.skinOrientations)
            for (SurfaceCategory& c : o.categories) {
                c.kDay = 1.0f;
                c.weight = 100.0f;
            }
        // Comes last, so that the totals the window shows agree with the table above.
        summariseSkin();
    }
    SkinWindow* open() { return openActive<SkinWindow>(skinSlot, "DLG_PIEL", openSkinWindow); }
    static const SurfaceCategory& category(int orientation, int category) {
        return project.skinOrientations[orientation].categories[category];
    }
};

// North keeps its split, all of it in the fixed categories: 30 % of its external 80 m2 is 24 and
// 70 % is 56. South has no split to keep and gets a default one, opaque 90 to 10 and transparent
// half and half, so 30 becomes 27 and 3, and 70 becomes 35 and 35. The external area shown then
// grows to 80 + 100 = 180.
TEST_F(SkinWindowTest, OpaqueShareIsRedistributedKeepingEachSplit) {
    SkinWindow* window = open();
    ASSERT_NE(window, nullptr);
    typeAndLeave(window->edit(opaquePercentEdit), QStringLiteral("30"));
    const struct {
        int orientation, category;
        float pct, area;
    } expected[] = {
        {orientationN, categoryOpaqueFixed, 30.0f, 24.0f},
        {orientationN, categoryOpaqueOperable, 0.0f, 0.0f},
        {orientationN, categoryTransparentFixed, 70.0f, 56.0f},
        {orientationN, categoryTransparentOperable, 0.0f, 0.0f},
        {orientationS, categoryOpaqueFixed, 27.0f, 27.0f},
        {orientationS, categoryOpaqueOperable, 3.0f, 3.0f},
        {orientationS, categoryTransparentFixed, 35.0f, 35.0f},
        {orientationS, categoryTransparentOperable, 35.0f, 35.0f},
    };
    for (const auto& e : expected) {
        EXPECT_NEAR(category(e.orientation, e.category).pct, e.pct, 1e-4)
            << "orientation " << e.orientation << " category " << e.category;
        EXPECT_NEAR(category(e.orientation, e.category).area, e.area, 1e-4)
            << "orientation " << e.orientation << " category " << e.category;
    }
    EXPECT_NEAR(project.opaquePct, 30.0f, 1e-4);
    EXPECT_EQ(window->edit(transparentPercentEdit)->text().toStdString(), "70");
    EXPECT_EQ(window->edit(206)->text().toStdString(), "180") << "external area shown";
}

// The cases build on each other. The first spreads shares to the south as well, which makes the
// external area 180 m2; only then are 45 m2 transparent 45 / 180 = 25 % and leave 75 % opaque.
// Percentages are held between 0 and 100, so -5 transparent means all opaque.
TEST_F(SkinWindowTest, ShareAreasAreCappedAtTheExternalArea) {
    const struct {
        int edit;
        double typed, opaque;
    } cases[] = {
        {opaqueAreaEdit, 1000.0, 100.0},
        {transparentAreaEdit, 45.0, 75.0},
        {transparentPercentEdit, -5.0, 100.0},
        {opaquePercentEdit, 250.0, 100.0},
    };
    for (const auto& c : cases) {
        applySkinShareEdit(c.edit, c.typed);
        EXPECT_NEAR(project.opaquePct, c.opaque, 1e-3) << c.edit << " typed " << c.typed;
    }
}

TEST_F(SkinWindowTest, LeavingAShareBoxUntouchedRedistributesNothing) {
    // Set after the summary and at odds with the stored area, so a redistribution would overwrite
    // 33.3 and give itself away.
    project.skinOrientations[orientationN].categories[categoryOpaqueFixed].pct = 33.3f;
    SkinWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Focus enters the box and leaves it again with the text unchanged, which ends an edit without
    // there having been one.
    window->edit(opaquePercentEdit)->setFocus();
    QApplication::processEvents();
    window->edit(transparentPercentEdit)->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(category(orientationN, categoryOpaqueFixed).pct, 33.3f);
}

// Typing a new mean multiplies every surface by new over old mean: 2.0 over 1 doubles them all,
// settled ones included. The typed mean is limited as well, 0.05 to 0.1 and 5000 to 3000.
TEST_F(SkinWindowTest, CharacteristicsScaleEverySurfaceWithinTheirClamps) {
    SkinWindow* window = open();
    ASSERT_NE(window, nullptr);
    typeAndLeave(window->edit(211), QStringLiteral("2.0"));
    EXPECT_FLOAT_EQ(category(orientationS, categoryOpaqueFixed).kDay, 2.0f) << "doubled";
    EXPECT_FLOAT_EQ(category(orientationN, categorySettlement).kDay, 2.0f) << "doubled";
    typeAndLeave(window->edit(211), QStringLiteral("0.05"));
    EXPECT_NEAR(project.skinKDay, 0.1f, 1e-6);
    EXPECT_EQ(window->edit(211)->text().toStdString(), "0.10");
    typeAndLeave(window->edit(213), QStringLiteral("5000"));
    EXPECT_NEAR(project.skinWeight, 3000.0f, 1e-2);
}

// A mean of 0 gives no factor to scale by, so each surface takes the typed value itself.
TEST_F(SkinWindowTest, AMeanOfZeroIsReplacedInsteadOfDivided) {
    for (SkinOrientation& o : project.skinOrientations)
        for (SurfaceCategory& c : o.categories)
            c.reflectance = 0.0f;
    // Refreshes the mean after the table was changed directly; the call below has to be given 0
    // and not the mean from SetUp.
    summariseSkin();
    scaleSkinCharacteristic(fieldReflectance, project.skinReflectance, 0.4);
    EXPECT_FLOAT_EQ(category(orientationN, categoryOpaqueFixed).reflectance, 0.4f);
    EXPECT_NEAR(project.skinReflectance, 0.4f, 1e-6);
}

// The volume is 2000 m3, so 500 m2 stop at 200; a negative area becomes 0.
TEST_F(SkinWindowTest, SolarAreasAreCappedAtATenthOfTheVolume) {
    SkinWindow* window = open();
    ASSERT_NE(window, nullptr);
    typeAndLeave(window->edit(217), QStringLiteral("500"));
    EXPECT_FLOAT_EQ(project.solarThermalArea, 200.0f);
    EXPECT_EQ(window->edit(217)->text().toStdString(), "200.00");
    typeAndLeave(window->edit(219), QStringLiteral("-3"));
    EXPECT_FLOAT_EQ(project.pvArea, 0.0f);
}

TEST_F(SkinWindowTest, AnsweringNoOverDetailedSkinKeepsTheTable) {
    project.detailedSkinDefined = 1;
    SkinWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Has to be queued before the box is left. After the no, the box shows 60 again, the 48 of 80
    // m2 still in the table.
    script.expect(answerYesNo(101));
    typeAndLeave(window->edit(opaquePercentEdit), QStringLiteral("10"));
    EXPECT_FLOAT_EQ(category(orientationN, categoryOpaqueFixed).pct, 60.0f);
    EXPECT_EQ(window->edit(opaquePercentEdit)->text().toStdString(), "60");
    EXPECT_EQ(project.detailedSkinDefined, 1);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(SkinWindowTest, ButtonsOpenTheirWindowsOwnedByTheSkin) {
    SkinWindow* window = open();
    ASSERT_NE(window, nullptr);
    for (int id : {216, 218, 220}) {
        QWidget* owner = nullptr;
        // The callback runs during the click and writes to a variable of this loop pass. It closes
        // the dialog itself, so the test does not wait for a user.
        script.expect([&owner](QWidget* dialog) {
            owner = dialog->parentWidget();
            dialog->close();
        });
        window->button(id)->click();
        EXPECT_EQ(owner, window) << "button " << id;
    }
    // Stops the test here if a dialog is missing, as the indexes below would otherwise run past
    // the end.
    ASSERT_EQ(script.seen().size(), 3u);
    EXPECT_NE(script.seen()[0], script.seen()[1]);
    EXPECT_EQ(script.seen()[2].toStdString(), "detailed skin surfaces");
}

// The circle is centred on (100, 100), so y 142 is radius 42. The U-value ring covers radii 42 to
// 44, and five weight rings of one pixel cover 50 to 54, which makes 155 the first white point
// outside.
TEST(SkinPicture, CircleShowsWeightRingsTheUValueRingAndItsCells) {
    EXPECT_EQ(skinWeightRings(850.0f), 5);
    EXPECT_EQ(skinUValueLevel(5.5f, 5.5f), 15);
    QImage& buffer = offscreenBuffer(0);
    drawSkinCircle(buffer, SkinPictureInputs{850.0f, 5.5f, 5.5f, 30.0f, 0.4f});
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const struct {
        int y;
        QRgb colour;
        const char* what;
    } column[] = {
        {141, white, "inside the U ring"}, {142, black, "U ring 42"},
        {144, black, "U ring 44"},         {150, black, "weight ring 50"},
        {154, black, "weight ring 54"},    {155, white, "outside the fifth ring"},
    };
    for (const auto& c : column)
        EXPECT_EQ(buffer.pixel(100, c.y), c.colour) << c.what;
    // The cell is centred on (146, 100), between the U-value ring and the weight rings. Two pixels
    // below the centre lies on its outline, and the centre itself stays white.
    EXPECT_EQ(buffer.pixel(146, 102), black) << "cell of radius 2 at distance 46, angle 0";
    EXPECT_EQ(buffer.pixel(146, 100), white) << "inside that cell";
}

}  // namespace
