// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/interior_window.h"

#include <QSlider>

#include "building/interior_picture.h"
#include "building_window_fixture.h"
#include "shell/graphics.h"

namespace {

// These tests drive the interior window through its edits and sliders and check what reaches the
// global project record, then check the picture functions without a window. The fixture sets the
// record before open() is called, so that the window starts from known values. An edit or slider
// change is limited, stored and shown again in the controls. While detailed divisions exist, a
// change to a value derived from them first raises a question, whose answer must be queued in the
// script beforehand.
class InteriorWindowTest : public BuildingWindowTest {
  protected:
    void SetUp() override {
        BuildingWindowTest::SetUp();
        project.interiorHDivisions = 0.5f;
        project.interiorWeight = 300.0f;
        project.interiorReflectance = 0.5f;
    }
    InteriorWindow* open() {
        return openActive<InteriorWindow>(interiorSlot, "DLG_INTERIOR", openInteriorWindow);
    }
};

// A value within its limits keeps the text as typed, while a corrected one is rewritten with two
// decimals: "600" stays, but "700" becomes "600.00". Text that is no number ends at the lower
// limit, here 10.
TEST_F(InteriorWindowTest, TypedValuesAreClampedAndTheWeightShowsItsClamp) {
    const struct {
        int id;
        const char* typed;
        const float* field;
        float stored;
        const char* shown;
    } cases[] = {
        {104, "600", &project.interiorWeight, 600.0f, "600"},
        {104, "700", &project.interiorWeight, 600.0f, "600.00"},
        {104, "abc", &project.interiorWeight, 10.0f, "10.00"},
        {206, "1.5", &project.interiorHDivisions, 1.0f, "1.00"},
        {210, "-2", &project.interiorVConnections, 0.0f, "0.00"},
        {208, "0.95", &project.interiorReflectance, 0.9f, "0.90"},
        {211, "2000000", &project.addedInteriorMass, 1000000.0f, "1000000.00"},
    };
    InteriorWindow* window = open();
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        typeAndLeave(window->edit(c.id), QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(*c.field, c.stored) << c.id << " typed " << c.typed;
        EXPECT_EQ(window->edit(c.id)->text().toStdString(), c.shown)
            << c.id << " typed " << c.typed;
    }
    // The "abc" case left the weight at 10, so a slider at 600 can only come from this entry.
    typeAndLeave(window->edit(104), QStringLiteral("700"));
    EXPECT_EQ(window->slider(205)->value(), 600);
}

TEST_F(InteriorWindowTest, DetailedDivisionsAreAskedForButNotForTheReflectance) {
    // One floor entry is enough for the window to treat the divisions as detailed.
    project.divisionCountFloors = 1;
    InteriorWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Answer 101 declines: the record keeps 0.5 and the slider jumps back from 900 to 500, as it
    // counts in thousandths.
    script.expect(answerYesNo(101));
    window->slider(200)->setValue(900);
    EXPECT_FLOAT_EQ(project.interiorHDivisions, 0.5f);
    EXPECT_EQ(window->slider(200)->value(), 500);
    EXPECT_EQ(project.divisionCountFloors, 1);

    window->slider(202)->setValue(300);
    EXPECT_NEAR(project.interiorReflectance, 0.3f, 1e-6) << "no question for the reflectance";
    // Zero shows that the queued answer was used up, so the question did appear for the first
    // slider.
    EXPECT_EQ(script.pending(), 0);

    script.expect(answerYesNo(100));
    typeAndLeave(window->edit(206), QStringLiteral("0.8"));
    EXPECT_FLOAT_EQ(project.interiorHDivisions, 0.8f);
    EXPECT_EQ(project.divisionCountFloors, 0) << "yes drops the lists";
}

// Checks both ends of each range. A fully open wall has a half width of 30, half of its spacing of
// 60, and the wall level steps up exactly at 480.
TEST(InteriorPicture, WallSpacingAndOpeningsFollowTheDivisions) {
    EXPECT_EQ(interiorWallSpacing(0.0f), 60);
    EXPECT_EQ(interiorWallSpacing(1.0f), 9);
    EXPECT_EQ(interiorOpeningHalfWidth(60, 0.0f), 0);
    EXPECT_EQ(interiorOpeningHalfWidth(60, 1.0f), 30);
    EXPECT_EQ(interiorColour(0.0f), QColor(139, 129, 131));
    EXPECT_EQ(interiorColour(1.0f), QColor(255, 255, 255));
    EXPECT_EQ(interiorWallLevel(479.0f), 4);
    EXPECT_EQ(interiorWallLevel(480.0f), 5);
}

TEST(InteriorPicture, PlanShowsTheWallsInsideTheSkinRingOnWhite) {
    InteriorPictureInputs inputs{};
    inputs.hDivisions = 0.0f;  // walls 60 pixels from the diagonals through the centre
    inputs.hConnections = 0.0f;
    inputs.reflectance = 0.0f;
    inputs.weight = 100.0f;
    inputs.skinWeight = 100.0f;
    QImage& buffer = offscreenBuffer(0);
    drawInteriorPlan(buffer, inputs);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), inside = qRgb(139, 129, 131);
    EXPECT_EQ(buffer.pixel(100, 100), inside) << "no wall through the centre";
    // The wall from (10, 140) to (190, -60) crosses x = 64 at y = 80.
    bool wall = false;
    // Three rows are searched because rounding in the line drawing may shift the wall by a pixel.
    for (int y = 79; y <= 81; ++y)
        wall = wall || buffer.pixel(64, y) == black;
    EXPECT_TRUE(wall) << "a wall 60 pixels off the centre's diagonal";
    // Ten pixels separate the two samples, which places the disc's edge between 50 and 60 pixels
    // below the centre.
    EXPECT_EQ(buffer.pixel(100, 150), black) << "the skin ring";
    EXPECT_EQ(buffer.pixel(100, 160), white) << "white outside the disc";
    EXPECT_EQ(buffer.pixel(5, 5), white);
}

}  // namespace
