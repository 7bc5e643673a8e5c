// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/detailed_data_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "calc/adaptive_comfort.h"
#include "calc/energy_needs.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/data_paths.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"
#include "views/detailed_data_picture.h"
#include "views/season_graph_state.h"
#include "views/season_graph_window.h"

namespace {

TEST(DetailedDataLayout, PanelsOfAnEightHundredBySixHundredClientArea) {
    DetailedDataLayout layout = detailedDataLayout(800, 600);
    EXPECT_EQ(layout.panelWidth, 400);
    EXPECT_EQ(layout.panelHeight, 198);  // the energy table takes 176 rows under the strip
    EXPECT_NEAR(layout.sampleStep, 0.4762f, 1e-4f);
    EXPECT_EQ(layout.graphBase, 168);
    EXPECT_EQ(layout.stripTop, 398);
    EXPECT_EQ(layout.tableTop, 424);
    EXPECT_EQ(layout.stripWidth, 799);
    EXPECT_EQ(panelLeft(layout, 1), 399) << "neighbours share their border";
    EXPECT_EQ(panelTop(layout, 2), 197);
    const struct {
        int x, y, panel;
    } hits[] = {{10, 10, 0},   {410, 10, 1}, {10, 300, 2},  {790, 350, 3},
                {400, 10, -1}, {0, 10, -1},  {10, 198, -1}, {10, 410, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(panelAt(layout, hit.x, hit.y), hit.panel) << hit.x << "," << hit.y;
    // A window larger than buffer 0 does not draw beyond it.
    EXPECT_LE(detailedDataLayout(4000, 3000).stripWidth, 1280);
}

// Each panel shows "cat. II:" with the share of its season's half hours within category II
// of EN 16798-1: at 20 degC outside the band is 21.4 to 28.4 degC, and a season half at 28
// degC and half warmer spends 50 % of its time within it; a winter at 0 degC none.
TEST(DetailedDataPanel, ShowsTheSeasonsCategoryIIShare) {
    const auto record = std::make_unique<ProjectRecord>();
    for (int i = 0; i < seriesLength; ++i) {
        record->exteriorTempSeries[summer][i] = 20.0f;
        // Half within category II (and above I), a quarter within III only, a quarter above.
        record->sensationTempSeries[summer][i] = i < 336 ? 28.0f : i < 504 ? 29.0f : 35.0f;
    }
    const DetailedDataLayout layout = detailedDataLayout(800, 600 + energyTableHeight);
    // With ASHRAE 55 as the project's standard the panel shows the 80 % band's share: at
    // 20 degC outside it ends at 27.5 degC, below every half hour of this summer.
    const struct {
        int season;
        int standard;
        const char* shown;
    } cases[] = {{summer, comfortStandardEn16798, "50 %"},
                 {winter, comfortStandardEn16798, "0 %"},
                 {summer, comfortStandardAshrae55, "0 %"}};
    for (const auto& c : cases) {
        DetailedDataResults results{};
        results.comfortStandard = c.standard;
        QImage panel(layout.panelWidth, layout.panelHeight, QImage::Format_RGB32);
        const std::vector<HelpLabel> labels =
            drawSeasonPanel(panel, *record, results, layout, c.season);
        const auto label = std::find_if(labels.begin(), labels.end(), [](const HelpLabel& l) {
            return std::strcmp(l.anchor, "Adaptive_comfort") == 0;
        });
        ASSERT_NE(label, labels.end()) << c.shown;
        EXPECT_EQ(label->top, layout.graphBase - 52) << "under the results row";
        // The value as the panel writes values, on the panel's grey.
        const int x = std::max(130, label->right + 3);
        QImage expected(panel.size(), QImage::Format_RGB32);
        expected.fill(QColor(200, 200, 200));
        {
            Device device(&expected);
            selectFont(device, 2, true, 0, 0, 0, 0, 100, 0);
            drawText(device, x, label->top, QString::fromLatin1(c.shown));
        }
        const QRect value(x, label->top, 60, label->bottom - label->top);
        EXPECT_EQ(panel.copy(value), expected.copy(value)) << "the panel does not show " << c.shown;
    }
}

// A season whose interior air reaches saturation names its condensation risk in the
// comfort row, as a help label of its own; the others do not.
TEST(DetailedDataPanel, NamesTheCondensationRiskOfASaturatedSeason) {
    const auto record = std::make_unique<ProjectRecord>();
    record->interiorHumidity[winter] = 100.0f;
    record->interiorHumidity[spring] = 99.9f;
    const DetailedDataResults results{};
    const DetailedDataLayout layout = detailedDataLayout(800, 600 + energyTableHeight);
    Language = languageCatalan;
    for (int season : {winter, spring}) {
        QImage panel(layout.panelWidth, layout.panelHeight, QImage::Format_RGB32);
        const std::vector<HelpLabel> labels =
            drawSeasonPanel(panel, *record, results, layout, season);
        const auto label = std::find_if(labels.begin(), labels.end(), [](const HelpLabel& l) {
            return std::strcmp(l.anchor, "Condensation_risk") == 0;
        });
        if (season == spring) {
            EXPECT_EQ(label, labels.end()) << "99.9 % is no saturation";
            continue;
        }
        ASSERT_NE(label, labels.end());
        EXPECT_EQ(label->top, layout.graphBase - 52) << "in the comfort row";
        QImage expected(panel.size(), QImage::Format_RGB32);
        expected.fill(QColor(200, 200, 200));
        {
            Device device(&expected);
            selectFont(device, 2, true, 0, 0, 0, 200, 0, 0);
            drawText(device, label->left, label->top, QString::fromUtf8("risc de condensació"));
        }
        const QRect text(label->left, label->top, label->right - label->left,
                         label->bottom - label->top);
        EXPECT_EQ(panel.copy(text), expected.copy(text)) << "the label in red, in Catalan";
    }
    Language = languageEnglish;
}

// The panel keeps its frame, headings and labels between drawings: a change of language,
// of size or of the labels' places draws them again, and coming back gives the same
// pixels as the first time, whatever was drawn in between.
TEST(DetailedDataPanel, DrawsItsKeptLabelsAgainWhenTheyChange) {
    const auto record = std::make_unique<ProjectRecord>();
    for (int i = 0; i < seriesLength; ++i) {
        record->exteriorTempSeries[winter][i] = 5.0f + static_cast<float>(i % 48) * 0.2f;
        record->interiorTempSeries[winter][i] = 18.0f;
    }
    const DetailedDataResults results{};
    const auto draw = [&](int width, int language) {
        Language = language;
        const DetailedDataLayout layout = detailedDataLayout(width, 600);
        QImage panel(layout.panelWidth, layout.panelHeight, QImage::Format_RGB32);
        panel.fill(Qt::white);
        drawSeasonPanel(panel, *record, results, layout, winter);
        return panel;
    };
    const QImage english = draw(800, languageEnglish);
    EXPECT_NE(draw(800, languageCatalan), english) << "the headings in Catalan";
    EXPECT_EQ(draw(800, languageEnglish), english);
    EXPECT_NE(draw(900, languageEnglish).size(), english.size());
    EXPECT_EQ(draw(800, languageEnglish), english) << "after another size";
    // A value long enough to push the next label on moves the label: drawn after the
    // panel as it was, the picture is the one drawn after a change of language.
    record->seasonVentilation[winter].gv = 1.0e9f;
    draw(800, languageCatalan);
    const QImage pushed = draw(800, languageEnglish);
    record->seasonVentilation[winter].gv = 0.0f;
    EXPECT_EQ(draw(800, languageEnglish), english);
    record->seasonVentilation[winter].gv = 1.0e9f;
    EXPECT_EQ(draw(800, languageEnglish), pushed) << "the label moved with the value";
    record->seasonVentilation[winter].gv = 0.0f;
    EXPECT_EQ(draw(800, languageEnglish), english) << "and came back";
    Language = languageEnglish;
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
    // 24 labels in each of four panels, and the six uses of the strip.
    EXPECT_EQ(helpRegionTables[helpDetailedData].count, 4 * 24 + 6);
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
