// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_graph_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cstring>
#include <memory>

#include "calc/adaptive_comfort.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "views/season_graph_picture.h"
#include "views/season_graph_state.h"

namespace {

// Checks the season graph in two ways: by drawing it into offscreen buffer 0 and reading single
// pixels back, and by opening its window and working the controls. Drawing tests pass their own
// state and record, while window tests go through the shared view, curve table, season and
// project, which the fixture resets before each test. A pixel read shows what the last drawing
// left in the buffer, so a test has to draw first. At the opening view, 0 degC lies on row 310 of
// the upper graph and each degree takes 7 rows, which is where the expected rows come from.
QColor bufferPixel(int x, int y) {
    return offscreenBuffer(0).pixelColor(x, y);
}

// Summer at the window's opening view, with the curve table's first curves.
SeasonGraphState summerAtOpening() {
    // The curves are copied, so a test can switch them on and off in its state without touching
    // the shared table.
    SeasonGraphState state;
    std::copy(defaultCurveTable(), defaultCurveTable() + curveCount, state.curves);
    state.season = summer;
    state.view = SeasonGraphView{};
    return state;
}

// Draws from a fresh record rather than the shared project, so the result depends on the given
// state alone.
void drawSummer(const SeasonGraphState& state) {
    const auto record = std::make_unique<ProjectRecord>();
    drawSeasonGraph(offscreenBuffer(0), *record, state);
}

class SeasonGraphTest : public ::testing::Test {
  protected:
    // These globals outlive a test. Choosing the band also writes the project's comfort standard,
    // so a choice of ASHRAE 55 made by one test is put back here for the next.
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        Language = languageEnglish;
        resetCurveTable();
        resetSeasonGraphView();
        chooseAdaptiveBand(AdaptiveBand::en16798CategoryII);
        selectedSeason = summer;
    }
    // The caption test ends in another language, so English is restored for tests that follow.
    void TearDown() override {
        closeSlot(seasonGraphSlot);
        Language = languageEnglish;
    }

    // Null if the slot's widget is no season graph window. Tests also call this again after
    // closing the window, or while it is still open.
    SeasonGraphWindow* open() {
        return qobject_cast<SeasonGraphWindow*>(
            openInSlot(nullptr, seasonGraphSlot, localResource("DLG_GRAFICA"), openSeasonGraph));
    }
};

TEST_F(SeasonGraphTest, UpperGraphIsLabelledZeroToFortyAtTheOpening) {
    EXPECT_EQ(upperScale(1), 7);
    EXPECT_EQ(upperZeroLine(1, 40), 300);
    const int ku = upperScale(1), bu = upperZeroLine(1, 40);
    const struct {
        int degrees, y;
    } labels[] = {{0, 310}, {10, 240}, {20, 170}, {30, 100}, {40, 30}};
    drawSummer(summerAtOpening());
    for (const auto& label : labels) {
        // One pixel inside the tick's far end. For 30 degC the row is 310 - 30 * 7 = 100.
        EXPECT_EQ(upperTop + bu - label.degrees * ku, label.y) << label.degrees;
        // The long tick of a multiple of 10 reaches 15 pixels left of the frame.
        EXPECT_EQ(bufferPixel(graphLeft - 14, label.y), QColor(0, 0, 0)) << label.degrees;
    }
    EXPECT_EQ(lowerZeroLine(1, 240), 120) << "the lower graph shows 0 at its bottom edge";
}

TEST_F(SeasonGraphTest, SummerComfortBandSpansTwentyThreeToTwentySevenUnlessScrolledOut) {
    int top = 0, bottom = 0;
    ASSERT_TRUE(comfortBandRows(summer, 1, 40, &top, &bottom));
    // Row 121 for 27 degC and row 149 for 23 degC; warmer is higher up, so the top row has the
    // smaller number.
    EXPECT_EQ(top, 310 - 27 * 7);
    EXPECT_EQ(bottom, 310 - 23 * 7);
    SeasonGraphState state = summerAtOpening();
    state.curves[adaptiveBandCurve].on = false;  // the fixed band alone
    drawSummer(state);
    // The middle row, (121 + 149) / 2 = 135, is filled, while row 149 itself already shows the
    // background: the bottom row is exclusive.
    EXPECT_EQ(bufferPixel(300, (top + bottom) / 2), QColor(0, 160, 0));
    EXPECT_EQ(bufferPixel(300, bottom), QColor(200, 200, 200)) << "the band ends above 23 degC";

    // vu 10: the graph's bottom edge is 30 degC, 23 lies below it.
    EXPECT_FALSE(comfortBandRows(summer, 1, 10, &top, &bottom));
    state.view.upperValue = 10;
    drawSummer(state);
    EXPECT_NE(bufferPixel(300, 200), QColor(0, 160, 0));
    state.curves[comfortBandCurve].on = false;
    // Back at the opening scroll position, where row 135 was green above, so the switch is the one
    // thing that can have removed the band.
    state.view.upperValue = 40;
    drawSummer(state);
    EXPECT_NE(bufferPixel(300, 135), QColor(0, 160, 0)) << "switched off";
}

// Pixels of the adaptive band's colour in a row of the upper graph, from day 1 to day 14.
int bandPixels(int row, int fromX = graphLeft + 1, int toX = graphLeft + graphWidth) {
    // Matches the exact colour of the default table, so it counts correctly as long as the drawn
    // state keeps that colour. A curve or another band drawn over a pixel takes it out of the
    // count. The end column toX is not included.
    const SeasonCurve& band = defaultCurveTable()[adaptiveBandCurve];
    int count = 0;
    for (int x = fromX; x < toX; ++x)
        count += bufferPixel(x, row) == QColor(band.red, band.green, band.blue);
    return count;
}

// At 20 degC outside every day the EN 16798-1 category II band spans 21.4 to 28.4 degC and
// the ASHRAE 55 80 % band 20.5 to 27.5: at 7 pixels per degree from 0 degC at row 310,
// rows 112..160 and 118..166, edged with its limits and hatched over the whole width.
TEST_F(SeasonGraphTest, AdaptiveBandShadesTheChosenStandardsLimits) {
    const auto record = std::make_unique<ProjectRecord>();
    for (float& t : record->exteriorTempSeries[summer])
        t = 20.0f;
    SeasonGraphState state = summerAtOpening();
    // The fixed band fills rows 121 to 148, inside the rows checked here, and would disturb the
    // counts.
    state.curves[comfortBandCurve].on = false;
    const struct {
        AdaptiveBand band;
        int top, bottom;
    } cases[] = {{AdaptiveBand::en16798CategoryII, 112, 160},
                 {AdaptiveBand::ashrae55Acceptable80, 118, 166}};
    for (const auto& c : cases) {
        state.adaptiveBand = c.band;
        // Both cases draw into the same buffer. Row 117, checked as empty for ASHRAE 55, lies
        // within the category II band of the first pass, so a drawing that left old pixels behind
        // would fail.
        drawSeasonGraph(offscreenBuffer(0), *record, state);
        const char* name = adaptiveBandName(c.band);
        EXPECT_EQ(bandPixels(c.top - 1), 0) << name << ": above the band";
        EXPECT_EQ(bandPixels(c.bottom + 1), 0) << name << ": below the band";
        // Every column within the frame's outline.
        EXPECT_EQ(bandPixels(c.top), graphWidth - 2) << name << ": its top limit";
        EXPECT_EQ(bandPixels(c.bottom), graphWidth - 2) << name << ": its bottom limit";
        // The limits are solid lines, but the rows between them are hatched, so the count has to
        // fall well short of the full width without reaching zero.
        for (int row = c.top + 1; row < c.bottom; ++row) {
            const int hatched = bandPixels(row);
            EXPECT_TRUE(hatched > 40 && hatched < 200) << name << ": row " << row << " " << hatched;
        }
    }
    state.curves[adaptiveBandCurve].on = false;
    drawSeasonGraph(offscreenBuffer(0), *record, state);
    // Row 140 lies inside both bands, so a band of either standard would show up here.
    EXPECT_EQ(bandPixels(140), 0) << "switched off";
}

// The band follows each day's running mean: after a week at 10 degC day 8 accepts less
// than day 1, which follows a week at 30 (the sequence repeats). Top limits 0.33 Trm +
// 21.8: 30.56 degC (row 97) on day 1, 26.24 degC (row 127) on day 8.
TEST_F(SeasonGraphTest, AdaptiveBandStepsFromDayToDay) {
    const auto record = std::make_unique<ProjectRecord>();
    // Days 1 to 7 are at 10 degC and days 8 to 14 at 30.
    for (int i = 0; i < seriesLength; ++i)
        record->exteriorTempSeries[summer][i] = i < 7 * samplesPerDay ? 10.0f : 30.0f;
    SeasonGraphState state = summerAtOpening();
    state.curves[comfortBandCurve].on = false;
    // The exterior curve is among these four. It jumps from 10 to 30 degC at day 8, just where the
    // counted columns begin, and could cover band pixels there.
    for (int curve = 0; curve < 4; ++curve)
        state.curves[curve].on = false;
    drawSeasonGraph(offscreenBuffer(0), *record, state);
    // At zoom 1 a sample takes one column, so day 8 begins 7 * 48 = 336 columns to the right. The
    // 40 columns counted from each start stay within that one day.
    const int day1 = graphLeft + 1, day8 = graphLeft + 7 * samplesPerDay;
    // An empty row directly above a full one fixes the limit to the pixel: 30.56 * 7 = 213.9, cut
    // to 213, and 310 - 213 = 97.
    EXPECT_EQ(bandPixels(96, day1, day1 + 40), 0);
    EXPECT_EQ(bandPixels(97, day1, day1 + 40), 40);
    EXPECT_EQ(bandPixels(126, day8, day8 + 40), 0);
    EXPECT_EQ(bandPixels(127, day8, day8 + 40), 40);
}

TEST_F(SeasonGraphTest, AdaptiveBandChoiceIsAControlAndSurvivesReopening) {
    SeasonGraphWindow* window = open();
    ASSERT_NE(window, nullptr);
    QComboBox* choice = window->combo(111);
    QAbstractButton* check = window->button(110);
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->currentText().toStdString(), "EN 16798-1 cat. II");
    EXPECT_TRUE(check->isChecked());
    // Setting the index emits the same change signal as a choice by the user, so the window's own
    // handler runs.
    choice->setCurrentIndex(1);
    EXPECT_EQ(adaptiveBandChoice(), AdaptiveBand::ashrae55Acceptable80);
    // The choice is the project's comfort standard: saved, undone, followed elsewhere.
    EXPECT_EQ(projectExtras.get(comfortStandardRow), comfortStandardAshrae55);
    EXPECT_EQ(shownSeasonGraph().adaptiveBand, AdaptiveBand::ashrae55Acceptable80);
    check->click();
    EXPECT_FALSE(curveTable[adaptiveBandCurve].on);
    // The window is closed and opened anew, so what it shows afterwards must come from state kept
    // outside it.
    window->close();
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->combo(111)->currentText().toStdString(), "ASHRAE 55 80 %");
    EXPECT_FALSE(window->button(110)->isChecked());
    // The legend's square of the band lies beside its check box.
    const QRect square(5, 579, 14, 14);
    // The square is widened by 40 pixels to the right, so the check box passes if it starts within
    // that distance and shares some of the square's rows.
    EXPECT_TRUE(window->button(110)->geometry().intersects(square.adjusted(0, 0, 40, 0)));
}

TEST_F(SeasonGraphTest, SegmentThatLeavesTheGraphIsDroppedWhole) {
    float series[seriesLength];
    for (float& sample : series)
        sample = 10.0f;
    // At 7 pixels per degree the sample would lie at row 310 - 700 = -390, so both segments that
    // touch it leave the graph.
    series[100] = 100.0f;  // far above the upper graph's top
    QImage image(seasonGraphWidth, seasonGraphHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Device device(&image);
        drawClippedCurve(device, series, QColor(255, 0, 0), 0, 1, graphLeft, upperTop, graphWidth,
                         upperHeight, 7.0f, upperZeroLine(1, 40));
    }
    const int y = 310 - 70;
    // At offset 0 and zoom 1, sample n lies in column graphLeft + n. A segment leaves its last
    // pixel to the next one, so column 99 stays white although segment 98-99 is drawn, and column
    // 101 is coloured by segment 101-102.
    EXPECT_EQ(image.pixelColor(graphLeft + 98, y), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(graphLeft + 99, y), QColor(Qt::white)) << "segment 99-100 dropped";
    EXPECT_EQ(image.pixelColor(graphLeft + 100, y), QColor(Qt::white)) << "segment 100-101 dropped";
    EXPECT_EQ(image.pixelColor(graphLeft + 101, y), QColor(255, 0, 0));
    // Looks above the curve's own row as well, where a segment cut off at the graph's edge would
    // have left a steep stroke.
    for (int x = graphLeft + 99; x <= graphLeft + 101; ++x)
        for (int row = 0; row < y; ++row)
            ASSERT_EQ(image.pixelColor(x, row), QColor(Qt::white)) << "no part drawn at " << x;
}

TEST_F(SeasonGraphTest, CaptionNamesTheSeasonInTheLanguage) {
    const struct {
        int season, language;
        const char* caption;
    } cases[] = {{spring, 0, "spring"},
                 {summer, 0, "summer"},
                 {winter, 0, "winter"},
                 {autumn, 2, "otoño"},
                 {summer, 1, "estiu"}};
    for (const auto& c : cases) {
        selectedSeason = c.season;
        Language = c.language;
        // The window of the previous pass is still open, so a changed season and language must
        // reach the caption without closing it first. The pointer is fetched again each time
        // because the old one may no longer be valid.
        SeasonGraphWindow* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
    }
}

TEST_F(SeasonGraphTest, CurveChoicesSurviveClosingAndReopening) {
    SeasonGraphWindow* window = open();
    ASSERT_NE(window, nullptr);
    QAbstractButton* skin = window->button(101);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->isChecked());
    // The click goes through the button's handler, which has to write the choice into the shared
    // table; reopening then reads it from there.
    skin->click();
    EXPECT_TRUE(curveTable[1].on);
    window->close();
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->button(101)->isChecked());
    // The report puts the defaults back; an open graph shows them at its next redraw.
    resetCurveTable();
    window->redrawView();
    EXPECT_FALSE(window->button(101)->isChecked());
}

TEST_F(SeasonGraphTest, ScrollBarsFollowTheZoom) {
    SeasonGraphWindow* window = open();
    ASSERT_NE(window, nullptr);
    QScrollBar* time = window->scrollBar(400);
    QComboBox* zoom = window->combo(399);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->count(), 14);
    EXPECT_EQ(zoom->itemText(13).toStdString(), "14:1");
    // Bar 402 shows the upper graph's value and bar 401 the lower one's, both at their opening
    // positions.
    EXPECT_EQ(window->scrollBar(402)->value(), 40);
    EXPECT_EQ(window->scrollBar(401)->value(), 240);

    // At zoom 1 all samples are visible and the offset's limit is 0, so a page forward has nowhere
    // to go.
    time->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(seasonGraphView.offset, 0);
    EXPECT_EQ(time->value(), 0);

    // Entry i of the list stands for zoom i + 1, so index 1 chooses 2:1.
    zoom->setCurrentIndex(1);
    EXPECT_EQ(seasonGraphView.zoom, 2);
    EXPECT_EQ(time->maximum(), 336);
    time->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(seasonGraphView.offset, 24);
    EXPECT_EQ(time->value(), 24);
    // Qt by itself would take the bar to its maximum of 336; the window has to hold both the bar
    // and the offset at 24.
    time->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(time->value(), 24) << "the time bar knows no end step";

    QScrollBar* upper = window->scrollBar(402);
    upper->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(seasonGraphView.upperValue, 60);
    EXPECT_EQ(upper->value(), 60);
    upper->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(upper->value(), 59) << "a page is one degree";

    // Returning to zoom 1 restores the opening view, and the bars have to follow: the upper one
    // goes from 59 back to 40.
    zoom->setCurrentIndex(0);
    EXPECT_EQ(seasonGraphView.offset, 0);
    EXPECT_EQ(upper->value(), 40);
}

}  // namespace
