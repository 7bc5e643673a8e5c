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

#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "views/season_graph_picture.h"
#include "views/season_graph_state.h"

namespace {

QColor bufferPixel(int x, int y) {
    return offscreenBuffer(0).pixelColor(x, y);
}

// Summer at the window's opening view, with the curve table's first curves.
SeasonGraphState summerAtOpening() {
    SeasonGraphState state;
    std::copy(defaultCurveTable(), defaultCurveTable() + curveCount, state.curves);
    state.season = summer;
    state.view = SeasonGraphView{};
    return state;
}

void drawSummer(const SeasonGraphState& state) {
    const auto record = std::make_unique<ProjectRecord>();
    drawSeasonGraph(offscreenBuffer(0), *record, state);
}

class SeasonGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        Language = languageEnglish;
        resetCurveTable();
        resetSeasonGraphView();
        selectedSeason = summer;
    }
    void TearDown() override {
        closeSlot(seasonGraphSlot);
        Language = languageEnglish;
    }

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
        EXPECT_EQ(upperTop + bu - label.degrees * ku, label.y) << label.degrees;
        // The long tick of a multiple of 10 reaches 15 pixels left of the frame.
        EXPECT_EQ(bufferPixel(graphLeft - 14, label.y), QColor(0, 0, 0)) << label.degrees;
    }
    EXPECT_EQ(lowerZeroLine(1, 240), 120) << "the lower graph shows 0 at its bottom edge";
}

TEST_F(SeasonGraphTest, SummerComfortBandSpansTwentyThreeToTwentySevenUnlessScrolledOut) {
    int top = 0, bottom = 0;
    ASSERT_TRUE(comfortBandRows(summer, 1, 40, &top, &bottom));
    EXPECT_EQ(top, 310 - 27 * 7);
    EXPECT_EQ(bottom, 310 - 23 * 7);
    SeasonGraphState state = summerAtOpening();
    drawSummer(state);
    EXPECT_EQ(bufferPixel(300, (top + bottom) / 2), QColor(0, 160, 0));
    EXPECT_EQ(bufferPixel(300, bottom), QColor(200, 200, 200)) << "the band ends above 23 degC";

    // vu 10: the graph's bottom edge is 30 degC, 23 lies below it.
    EXPECT_FALSE(comfortBandRows(summer, 1, 10, &top, &bottom));
    state.view.upperValue = 10;
    drawSummer(state);
    EXPECT_NE(bufferPixel(300, 200), QColor(0, 160, 0));
    state.curves[comfortBandCurve].on = false;
    state.view.upperValue = 40;
    drawSummer(state);
    EXPECT_NE(bufferPixel(300, 135), QColor(0, 160, 0)) << "switched off";
}

TEST_F(SeasonGraphTest, SegmentThatLeavesTheGraphIsDroppedWhole) {
    float series[seriesLength];
    for (float& sample : series)
        sample = 10.0f;
    series[100] = 100.0f;  // far above the upper graph's top
    QImage image(seasonGraphWidth, seasonGraphHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Device device(&image);
        drawClippedCurve(device, series, QColor(255, 0, 0), 0, 1, graphLeft, upperTop, graphWidth,
                         upperHeight, 7.0f, upperZeroLine(1, 40));
    }
    const int y = 310 - 70;
    EXPECT_EQ(image.pixelColor(graphLeft + 98, y), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(graphLeft + 99, y), QColor(Qt::white)) << "segment 99-100 dropped";
    EXPECT_EQ(image.pixelColor(graphLeft + 100, y), QColor(Qt::white)) << "segment 100-101 dropped";
    EXPECT_EQ(image.pixelColor(graphLeft + 101, y), QColor(255, 0, 0));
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
    EXPECT_EQ(window->scrollBar(402)->value(), 40);
    EXPECT_EQ(window->scrollBar(401)->value(), 240);

    time->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(seasonGraphView.offset, 0);
    EXPECT_EQ(time->value(), 0);

    zoom->setCurrentIndex(1);
    EXPECT_EQ(seasonGraphView.zoom, 2);
    EXPECT_EQ(time->maximum(), 336);
    time->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(seasonGraphView.offset, 24);
    EXPECT_EQ(time->value(), 24);
    time->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(time->value(), 24) << "the time bar knows no end step";

    QScrollBar* upper = window->scrollBar(402);
    upper->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(seasonGraphView.upperValue, 60);
    EXPECT_EQ(upper->value(), 60);
    upper->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(upper->value(), 59) << "a page is one degree";

    zoom->setCurrentIndex(0);
    EXPECT_EQ(seasonGraphView.offset, 0);
    EXPECT_EQ(upper->value(), 40);
}

}  // namespace
