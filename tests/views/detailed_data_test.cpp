// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/detailed_data_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <cstring>
#include <filesystem>

#include "calc/energy_needs.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/data_paths.h"
#include "project/project_record.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"
#include "views/detailed_data_picture.h"
#include "views/season_graph_state.h"
#include "views/season_graph_window.h"

namespace {

TEST(DetailedDataLayout, PanelsOfAnEightHundredBySixHundredClientArea) {
    DetailedDataLayout layout = detailedDataLayout(800, 600);
    EXPECT_EQ(layout.panelWidth, 400);
    EXPECT_EQ(layout.panelHeight, 286);
    EXPECT_NEAR(layout.sampleStep, 0.4762f, 1e-4f);
    EXPECT_EQ(layout.graphBase, 256);
    EXPECT_EQ(layout.stripTop, 574);
    EXPECT_EQ(layout.stripWidth, 799);
    EXPECT_EQ(panelLeft(layout, 1), 399) << "neighbours share their border";
    EXPECT_EQ(panelTop(layout, 2), 285);
    const struct {
        int x, y, panel;
    } hits[] = {{10, 10, 0},   {410, 10, 1}, {10, 300, 2},  {790, 500, 3},
                {400, 10, -1}, {0, 10, -1},  {10, 286, -1}, {10, 580, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(panelAt(layout, hit.x, hit.y), hit.panel) << hit.x << "," << hit.y;
    // A window larger than buffer 0 does not draw beyond it.
    EXPECT_LE(detailedDataLayout(4000, 3000).stripWidth, 1280);
}

class DetailedDataViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-detailed-" + std::to_string(getpid()));
        dataPaths.applicationFolder = (folder / "config").string();
        dataPaths.dataFolder = ZENTHARA_SOURCE_DIR "/data/";
        std::memset(&project, 0, sizeof project);
        std::memset(consumptionByUse, 0, sizeof consumptionByUse);
        Language = languageEnglish;
        installSlotWindows();
    }
    void TearDown() override {
        closeSlot(seasonGraphSlot);
        closeSlot(detailedDataSlot);
        closeSlot(helpSlot);
        installWindowTable({});
        std::filesystem::remove_all(folder);
    }

    DetailedDataView* open() {
        return qobject_cast<DetailedDataView*>(openInSlot(
            nullptr, detailedDataSlot, localResource("DLG_DETAILEDDATA"), openDetailedDataView));
    }

    std::filesystem::path folder;
};

const HelpRegion* regionOf(const char* anchor, int nth = 0) {
    const HelpRegionTable& table = helpRegionTables[helpDetailedData];
    for (int i = 0; i < table.count; ++i)
        if (std::strcmp(table.regions[i].anchor, anchor) == 0 && nth-- == 0)
            return &table.regions[i];
    return nullptr;
}

TEST_F(DetailedDataViewTest, EveryLabelIsAHelpRegionAtItsPlaceInTheWindow) {
    DetailedDataView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle().toStdString(), "Detailed data");
    // 23 labels in each of four panels, and the six uses of the strip.
    EXPECT_EQ(helpRegionTables[helpDetailedData].count, 4 * 23 + 6);
    DetailedDataLayout layout = detailedDataLayout(view->width(), view->height());
    const HelpRegion* springGv = regionOf("Gv", 1);
    ASSERT_NE(springGv, nullptr);
    EXPECT_EQ(springGv->left, layout.panelWidth - 1 + 210);
    EXPECT_EQ(springGv->top, 114);
    const HelpRegion* heating = regionOf("Heating");
    ASSERT_NE(heating, nullptr);
    EXPECT_EQ(heating->left, 10);
    EXPECT_EQ(heating->top, layout.stripTop + 5);
    const HelpRegion* cooling = regionOf("Cooling");
    ASSERT_NE(cooling, nullptr);
    EXPECT_GT(cooling->left, heating->right) << "each piece starts where the last ended";
}

TEST_F(DetailedDataViewTest, ClickOnALabelOpensTheGlossaryAndNoGraph) {
    DetailedDataView* view = open();
    ASSERT_NE(view, nullptr);
    const HelpRegion* gv = regionOf("Gv");
    ASSERT_NE(gv, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {},
                      QPoint((gv->left + gv->right) / 2, (gv->top + gv->bottom) / 2));
    auto* area = qobject_cast<HelpArea*>(slotWindow(helpSlot));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->browser(), nullptr);
    EXPECT_EQ(area->browser()->source().fragment().toStdString(), "Gv");
    EXPECT_EQ(slotWindow(seasonGraphSlot), nullptr);
}

TEST_F(DetailedDataViewTest, ClickElsewhereInAPanelOpensTheGraphOfItsSeason) {
    DetailedDataView* view = open();
    ASSERT_NE(view, nullptr);
    DetailedDataLayout layout = detailedDataLayout(view->width(), view->height());
    const struct {
        QPoint at;
        int season;
        const char* caption;
    } clicks[] = {
        {QPoint(layout.panelWidth - 20, 20), winter, "winter"},
        {QPoint(layout.panelWidth + 150, layout.panelHeight - 5), spring, "spring"},
        {QPoint(150, layout.panelHeight + 40), summer, "summer"},
        {QPoint(2 * layout.panelWidth - 20, 2 * layout.panelHeight - 20), autumn, "autumn"},
    };
    for (const auto& click : clicks) {
        QTest::mouseClick(view, Qt::LeftButton, {}, click.at);
        QWidget* graph = slotWindow(seasonGraphSlot);
        ASSERT_NE(graph, nullptr) << click.caption;
        EXPECT_EQ(selectedSeason, click.season);
        EXPECT_EQ(graph->windowTitle().toStdString(), click.caption);
    }
    // The consumption strip is no panel.
    closeSlot(seasonGraphSlot);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, layout.stripTop + 20));
    EXPECT_EQ(slotWindow(seasonGraphSlot), nullptr);
}

TEST_F(DetailedDataViewTest, RedrawShowsTheNewResults) {
    DetailedDataView* view = open();
    ASSERT_NE(view, nullptr);
    const QImage before = view->grab().toImage();
    for (int k = 0; k < seriesLength; ++k)
        project.interiorTempSeries[winter][k] = 30.0f;
    view->redrawView();
    const QImage after = view->grab().toImage();
    EXPECT_NE(before, after);
    // The winter panel's interior curve: cyan 27 pixels above its 0 degC line.
    DetailedDataLayout layout = detailedDataLayout(view->width(), view->height());
    EXPECT_EQ(after.pixelColor(layout.graphLeft + 100, layout.graphBase - 27), QColor(0, 255, 255));
}

}  // namespace
