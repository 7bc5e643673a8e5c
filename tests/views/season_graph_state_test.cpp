// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_graph_state.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules that keep the season graph's zoom, time offset and value bars in range, without
// opening a window. The functions under test change one shared view, so the fixture resets it
// before each test, and within a test every call starts from where the previous one left it. The
// curve table is shared in the same way, and its test resets it directly instead of through the
// fixture.
class SeasonGraphStateTest : public ::testing::Test {
  protected:
    void SetUp() override { resetSeasonGraphView(); }
};

TEST_F(SeasonGraphStateTest, ZoomOneShowsAllFourteenDaysAndKeepsTheOffsetAtZero) {
    EXPECT_EQ(timeOffsetLimit(1), 0);
    chooseZoom(1);
    for (ScrollStep step : {ScrollStep::lineForward, ScrollStep::pageForward, ScrollStep::thumb}) {
        scrollTime(step, 100);
        EXPECT_EQ(seasonGraphView.offset, 0);
    }
}

// At zoom 2 half of the 672 samples are visible, which leaves 672 - 336 = 336 as the last offset.
// A page is 24 samples and a line one: 336 - 24 = 312, then 311.
TEST_F(SeasonGraphStateTest, ZoomTwoRunsTheOffsetFromZeroTo336) {
    chooseZoom(2);
    EXPECT_EQ(timeOffsetLimit(2), 336);
    scrollTime(ScrollStep::thumb, 500);
    EXPECT_EQ(seasonGraphView.offset, 336);
    scrollTime(ScrollStep::pageForward, 0);
    EXPECT_EQ(seasonGraphView.offset, 336);
    scrollTime(ScrollStep::pageBack, 0);
    EXPECT_EQ(seasonGraphView.offset, 312);
    scrollTime(ScrollStep::lineBack, 0);
    EXPECT_EQ(seasonGraphView.offset, 311);
    scrollTime(ScrollStep::toEnd, 0);
    EXPECT_EQ(seasonGraphView.offset, 311) << "the time bar knows no end step";
    scrollTime(ScrollStep::thumb, -5);
    EXPECT_EQ(seasonGraphView.offset, 0);
    EXPECT_EQ(timeOffsetLimit(5), 537) << "672 - 134.4, cut";
    // One day of 48 samples is visible at zoom 14: 672 - 48 = 624.
    EXPECT_EQ(timeOffsetLimit(14), 624);
}

TEST_F(SeasonGraphStateTest, ZoomOutKeepsTheOffsetInRangeAndZoomOneRestoresTheOpening) {
    chooseZoom(4);
    // 504 is the limit at zoom 4 (672 - 168), so going to zoom 2 has to pull the offset back to
    // 336.
    scrollTime(ScrollStep::thumb, 504);
    scrollUpperValue(ScrollStep::thumb, 10);
    scrollLowerValue(ScrollStep::thumb, 100);
    chooseZoom(2);
    EXPECT_EQ(seasonGraphView.offset, 336);
    EXPECT_EQ(seasonGraphView.upperValue, 10);
    chooseZoom(1);
    EXPECT_EQ(seasonGraphView.offset, 0);
    EXPECT_EQ(seasonGraphView.upperValue, 40);
    EXPECT_EQ(seasonGraphView.lowerValue, 240);
    chooseZoom(99);
    EXPECT_EQ(seasonGraphView.zoom, zoomCount);
}

TEST_F(SeasonGraphStateTest, ValueBarsStepByOneAndTwentyToTheEnd) {
    const struct {
        ScrollStep step;
        int thumb;
        int upper;
    } steps[] = {
        {ScrollStep::lineBack, 0, 39},    {ScrollStep::pageBack, 0, 38},
        {ScrollStep::lineForward, 0, 39}, {ScrollStep::pageForward, 0, 40},
        {ScrollStep::toEnd, 0, 60},       {ScrollStep::toEnd, 0, 60},
        {ScrollStep::other, 0, 60},       {ScrollStep::thumb, 7, 7},
        {ScrollStep::thumb, -3, 0},
    };
    // The rows build on each other, starting from the opening value of 40, so their order matters.
    for (const auto& s : steps) {
        scrollUpperValue(s.step, s.thumb);
        EXPECT_EQ(seasonGraphView.upperValue, s.upper);
    }
    scrollLowerValue(ScrollStep::lineForward, 0);
    EXPECT_EQ(seasonGraphView.lowerValue, 240);
    scrollLowerValue(ScrollStep::thumb, 120);
    EXPECT_EQ(seasonGraphView.lowerValue, 120);
}

TEST(CurveTable, DefaultsSwitchOnTheExteriorInteriorSensationIndirectAndComfortCurves) {
    // Switches on a curve that is off by default, so the reset has something to undo.
    curveTable[1].on = true;
    resetCurveTable();
    const bool on[curveCount] = {true, false, true, true, true, false, false, false, false, true};
    for (int curve = 0; curve < curveCount; ++curve)
        EXPECT_EQ(curveTable[curve].on, on[curve]) << "curve " << curve;
    EXPECT_EQ(curveTable[4].green, 93);
    EXPECT_EQ(curveTable[comfortBandCurve].green, 160);
}

}  // namespace
