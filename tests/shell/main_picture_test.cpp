// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "shell/graphics.h"
#include "shell/main_picture.h"
#include "shell/ui_text.h"

namespace {

// Checks how the main picture's buttons are laid out, hit by the mouse and painted into offscreen
// buffer 0. The fixture loads the button bitmap into slot 24, creates the fonts and the buffer,
// and resets the shared mainPicture, whose highlight flags would otherwise carry over from one
// test to the next.
class MainPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadBitmapSlot(24, "MAINBUTTONS");
        createFonts();
        createBuffer(0, bufferWidth, bufferHeight);
        // The reset comes before the size, which it would otherwise wipe out.
        mainPicture = MainPicture{};
        mainPicture.width = 1000;
        mainPicture.height = 700;
    }
};

TEST_F(MainPictureTest, GeometryForAThousandBySevenHundred) {
    // Button i starts at margin + i * section. For button 2 that is 37 + 2 * 200 = 437, and it
    // ends at 437 + 125 = 562; vertically it runs from 609 to 659. The tests below use these
    // edges.
    MainButtonGeometry g = mainButtonGeometry(1000, 700);
    EXPECT_EQ(g.section, 200);
    EXPECT_EQ(g.bw, 125);
    EXPECT_EQ(g.bh, 50);
    EXPECT_EQ(g.margin, 37);
    EXPECT_EQ(g.top, 609);
}

TEST_F(MainPictureTest, ClicksHitAButtonOnlyStrictlyInside) {
    // The edges themselves miss: x 438 and 561 hit button 2, while 437 and 562 do not. The point
    // at x 200 lies in the gap between button 0, which ends at 162, and button 1, which starts at
    // 237.
    const struct {
        int x, y, button;
    } cases[] = {
        {438, 610, 2},        {561, 658, 2},        {437, 630, noButton}, {562, 630, noButton},
        {500, 609, noButton}, {500, 659, noButton}, {38, 630, 0},         {961, 630, 4},
        {200, 630, noButton}, {500, 300, noButton},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitMainButton(c.x, c.y, true), c.button) << "at " << c.x << "," << c.y;
    for (bool flag : mainPicture.highlight)
        EXPECT_FALSE(flag) << "a click does not highlight";
}

TEST_F(MainPictureTest, MovesRedrawOnlyWhenTheHighlightChanges) {
    // The moves build on one another. Going from 500 to 510 stays on button 2 and needs no redraw,
    // 700 lights button 3, 600 falls in the gap after 562 and puts it out, and 590 is still in
    // that gap.
    const struct {
        int x, y;
        int redraw;
        int highlighted;  // noButton: none
    } moves[] = {
        {500, 630, 1, 2},        {510, 640, 0, 2},        {700, 630, 1, 3},
        {600, 630, 1, noButton}, {590, 630, 0, noButton}, {100, 630, 1, 0},
    };
    for (const auto& m : moves) {
        // With false as the last argument the result tells whether to redraw, not which button was
        // hit.
        EXPECT_EQ(hitMainButton(m.x, m.y, false), m.redraw) << "move to " << m.x << "," << m.y;
        for (int i = 0; i < mainButtonCount; ++i)
            EXPECT_EQ(mainPicture.highlight[i], i == m.highlighted)
                << "button " << i << " after the move to " << m.x << "," << m.y;
    }
}

TEST_F(MainPictureTest, PictureShowsTheNormalOrHighlightedHalfAndTheLabels) {
    MainPicture state{1000, 700, {}};
    state.highlight[3] = true;
    QImage& buffer = offscreenBuffer(0);
    drawMainButtons(buffer, state, languageEnglish);
    const QImage& buttons = bitmapSlots[24].bitmap;
    EXPECT_EQ(buffer.pixel(0, 0), qRgb(0, 0, 0)) << "outline";
    EXPECT_EQ(buffer.pixel(999, 699), qRgb(0, 0, 0)) << "outline";
    EXPECT_EQ(buffer.pixel(500, 300), qRgb(128, 128, 128)) << "fill";
    // Button 2 from the upper half, button 3 from the lower one.
    EXPECT_EQ(buffer.pixel(437 + 62, 609 + 25), buttons.pixel(2 * 125 + 62, 25));
    EXPECT_EQ(buffer.pixel(637 + 62, 609 + 25), buttons.pixel(3 * 125 + 62, 50 + 25));
    // Labels in orange under the buttons.
    bool orange = false;
    // The band starts 10 pixels below the button's lower edge at 659. One pixel of the pure colour
    // is enough, so the check does not depend on the exact shape of the letters.
    for (int y = 669; y < 669 + 30; ++y)
        for (int x = 437; x < 562; ++x)
            orange = orange || buffer.pixel(x, y) == qRgb(255, 144, 0);
    EXPECT_TRUE(orange);
}

TEST_F(MainPictureTest, AnAreaLargerThanTheBufferEnlargesIt) {
    ASSERT_TRUE(fitMainPictureBuffer(1700, 1100));
    EXPECT_EQ(offscreenBuffer(0).size(), QSize(1700, 1100));
    // The buffer is fetched again after the enlargement, and the black corner pixel shows that the
    // outline follows the new size.
    drawMainButtons(offscreenBuffer(0), MainPicture{1700, 1100, {}}, languageEnglish);
    EXPECT_EQ(offscreenBuffer(0).pixel(1699, 1099), qRgb(0, 0, 0));
}

}  // namespace
