// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/shape_window.h"

#include <QSlider>

#include "building/default_skin.h"
#include "building/shape_elevation.h"
#include "building/shape_picture.h"
#include "building_window_fixture.h"
#include "shell/graphics.h"

namespace {

// Drives the shape window through its edit boxes and sliders, checks what reaches the shared
// project record, and tests the elevation and plan drawings without a window. A typed or slid
// value is limited, stored in the record and shown again in its box, unless a question about the
// detailed skin is answered with no. Such an answer has to be queued in the script before the edit
// that raises the question. The picture tests read single pixels from off-screen buffer 0, which
// they share.
class ShapeWindowTest : public BuildingWindowTest {
  protected:
    // The result can be null, so callers assert it before they touch a control.
    ShapeWindow* open() { return openActive<ShapeWindow>(shapeSlot, "DLG_FORMA", openShapeWindow); }
};

// All cases run in one window, each starting from the record the previous one left. Orientation
// snaps down to a multiple of 15, not to the nearest one: 44 is 2.93 steps and becomes 30, while
// 45 stays. The text abc counts as 0.
TEST_F(ShapeWindowTest, TypedValuesAreClampedSnappedAndShownAsStored) {
    const struct {
        int id;
        const char* typed;
        float ShapeRecordValue;
        const char* shown;
    } cases[] = {
        {103, "200", 180.0f, "180"}, {103, "44", 30.0f, "30"},    {103, "45", 45.0f, "45"},
        {100, "1.5", 1.0f, "1.00"},  {100, "0", 0.1f, "0.10"},    {101, "abc", 0.0f, "0.00"},
        {102, "0.95", 0.8f, "0.80"}, {104, "0.9", 0.86f, "0.86"}, {104, "-1", 0.1f, "0.10"},
    };
    ShapeWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Indexed by control id minus 100, so the order has to follow the ids 100 to 104.
    const float* fields[] = {&project.shapeCompactness, &project.shapePorosity,
                             &project.shapeLengthening, &project.shapeOrientation,
                             &project.shapeSlenderness};
    for (const auto& c : cases) {
        // Cleared for each case, since a flag left over from the case before would hide a missing
        // change.
        shapeChanged = false;
        typeAndLeave(window->edit(c.id), QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(*fields[c.id - 100], c.ShapeRecordValue) << c.id << " typed " << c.typed;
        EXPECT_EQ(window->edit(c.id)->text().toStdString(), c.shown)
            << c.id << " typed " << c.typed;
        EXPECT_TRUE(shapeChanged) << "a stored shape value regenerates the skin";
    }
    EXPECT_EQ(window->slider(108)->value(), 3) << "orientation slider at 45 / 15";
}

// Slider 109 counts in thousandths, so 860 is 0.86; slider 108 counts in steps of 15 degrees, so 7
// is 105.
TEST_F(ShapeWindowTest, SlidersStoreTheirValuesAndSlendernessRunsUpwards) {
    ShapeWindow* window = open();
    ASSERT_NE(window, nullptr);
    window->slider(109)->setValue(860);
    EXPECT_NEAR(project.shapeSlenderness, 0.86f, 1e-6);
    EXPECT_EQ(window->edit(104)->text().toStdString(), "0.86");
    window->slider(108)->setValue(7);
    EXPECT_FLOAT_EQ(project.shapeOrientation, 105.0f);
    EXPECT_EQ(window->edit(103)->text().toStdString(), "105");
    EXPECT_EQ(window->slider(109)->orientation(), Qt::Vertical);
    EXPECT_FALSE(window->slider(109)->invertedAppearance()) << "largest value at the top";
}

TEST_F(ShapeWindowTest, AnsweringNoOverDetailedSkinLeavesTheRecordAsItWas) {
    project.detailedSkinDefined = 1;
    ShapeWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Queued before the edit, because the question comes up while the box is being left. Answer
    // 101 is the no, 100 further down the yes.
    script.expect(answerYesNo(101));
    typeAndLeave(window->edit(100), QStringLiteral("0.9"));
    EXPECT_FLOAT_EQ(project.shapeCompactness, 0.64f);
    EXPECT_EQ(window->edit(100)->text().toStdString(), "0.64");
    script.expect(answerYesNo(101));
    // Position 100 would be a lengthening of 0.1; after the no the slider has to go back to 500
    // for the stored 0.5.
    window->slider(107)->setValue(100);
    EXPECT_FLOAT_EQ(project.shapeLengthening, 0.5f);
    EXPECT_EQ(window->slider(107)->value(), 500) << "the slider shows the record again";
    EXPECT_EQ(project.detailedSkinDefined, 1);

    script.expect(answerYesNo(100));
    typeAndLeave(window->edit(100), QStringLiteral("0.9"));
    EXPECT_FLOAT_EQ(project.shapeCompactness, 0.9f);
    EXPECT_EQ(project.detailedSkinDefined, 0) << "yes drops the detailed surfaces";
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(ShapeWindowTest, ClosingOverDetailedSkinDoesNotReadTheBoxes) {
    const struct {
        int detailed;
        float stored;
    } cases[] = {{1, 0.64f}, {0, 0.7f}};
    for (const auto& c : cases) {
        // Set again on each pass, so that both cases start from 0.64 and only the detailed flag
        // differs.
        project.shapeCompactness = 0.64f;
        project.detailedSkinDefined = c.detailed;
        ShapeWindow* window = open();
        ASSERT_NE(window, nullptr);
        window->edit(100)->setFocus();
        // Qt does not report setText as typing, so 0.7 exists only in the focused box when the
        // window closes.
        window->edit(100)->setText(QStringLiteral("0.7"));
        window->close();
        QApplication::processEvents();
        EXPECT_FLOAT_EQ(project.shapeCompactness, c.stored) << "detailed " << c.detailed;
        EXPECT_EQ(slotWindow(shapeSlot), nullptr);
    }
    EXPECT_EQ(script.pending(), 0);
}

// Width squared times height stays near 105000: 30 x 30 x 115 = 103500 and 45 x 45 x 52 = 105300.
// The left edge is the centre 50 minus half the width in whole pixels, so a width of 77 starts at
// 50 - 38 = 12.
TEST(ShapeElevationBlock, FollowsTheSlendernessAtConstantVolume) {
    const struct {
        float slenderness;
        int width, height, left;
    } cases[] = {
        {0.86f, 30, 115, 35},
        {0.1f, 77, 18, 50 - 38},
        {0.5f, 45, 52, 50 - 22},
    };
    for (const auto& c : cases) {
        ElevationBlock block = shapeElevationBlock(c.slenderness, 50, 180);
        EXPECT_EQ(block.right - block.left, c.width) << "slenderness " << c.slenderness;
        EXPECT_EQ(block.bottom - block.top, c.height) << "slenderness " << c.slenderness;
        EXPECT_EQ(block.left, c.left) << "slenderness " << c.slenderness;
        EXPECT_EQ(block.bottom, 180);
    }
    // The drawing limit is 0.99, wider than the 0.86 at which a typed slenderness stops.
    const ElevationBlock beyond = shapeElevationBlock(2.0f, 50, 180);
    const ElevationBlock highest = shapeElevationBlock(0.99f, 50, 180);
    EXPECT_EQ(beyond.top, highest.top) << "an old file's value draws as 0.99";
    EXPECT_EQ(beyond.left, highest.left);
    project.shapeSlenderness = 2.0f;
    clampStoredSlenderness(project);
    EXPECT_FLOAT_EQ(project.shapeSlenderness, 0.99f) << "an old file's value is pulled in";
}

// What the shape window draws before it draws: a slenderness beyond 0.99 stored back as
// 0.99, the first drawing of such a project being a change of the record.
TEST_F(ShapeWindowTest, DrawingPullsAStoredSlendernessIntoRange) {
    project.shapeSlenderness = 2.0f;
    ASSERT_NE(open(), nullptr);
    EXPECT_FLOAT_EQ(project.shapeSlenderness, 0.99f);
}

// Compactness 1 and orientation 0 are fixed, so a picture test varies only the other three values.
ShapePictureInputs shapeInputs(float porosity, float lengthening, float slenderness) {
    return {1.0f, porosity, lengthening, 0.0f, slenderness};
}

// At slenderness 0.86 the block runs from x 35 to 65 around the centre 50, so x 35 falls on the
// outline and x 20 beside it.
TEST(ShapePicture, ElevationFillsTheBlockInBrown) {
    QImage& buffer = offscreenBuffer(0);
    drawShapeElevation(buffer, shapeInputs(0.0f, 0.0f, 0.86f));
    EXPECT_EQ(buffer.pixel(50, 120), qRgb(100, 50, 50)) << "inside the block";
    EXPECT_EQ(buffer.pixel(35, 120), qRgb(200, 100, 100)) << "its outline";
    EXPECT_EQ(buffer.pixel(20, 120), qRgb(255, 255, 255)) << "beside it";
    EXPECT_EQ(buffer.pixel(50, 60), qRgb(255, 255, 255)) << "above its top at 65";
}

// Porosity 0.11 itself still draws no yards. The last two cases differ only in lengthening, which
// alone turns the point beside the block from grey to white.
TEST(ShapePicture, PlanShowsCourtyardsOnlyAbovePorosity011AndTheFootprint) {
    const QRgb brown = qRgb(100, 50, 50), white = qRgb(255, 255, 255), grey = qRgb(150, 150, 150);
    const struct {
        float porosity, lengthening;
        QRgb centre, smallYard, besideBlock;
    } cases[] = {
        {0.11f, 0.0f, brown, brown, grey},
        {0.5f, 0.0f, white, white, grey},
        {0.5f, 0.8f, white, white, white},
    };
    for (const auto& c : cases) {
        // The same buffer serves every case, so the white expected last at (165, 110) also needs
        // the grey of the case before to be wiped.
        QImage& buffer = offscreenBuffer(0);
        drawShapePlan(buffer, shapeInputs(c.porosity, c.lengthening, 0.4f));
        EXPECT_EQ(buffer.pixel(100, 100), c.centre) << "porosity " << c.porosity;
        EXPECT_EQ(buffer.pixel(130, 70), c.smallYard) << "porosity " << c.porosity;
        EXPECT_EQ(buffer.pixel(100, 120), brown) << "between the yards";
        EXPECT_EQ(buffer.pixel(165, 110), c.besideBlock) << "lengthening " << c.lengthening;
    }
}

}  // namespace
