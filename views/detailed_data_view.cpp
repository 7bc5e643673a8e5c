// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/detailed_data_view.h"

#include <QMouseEvent>
#include <algorithm>
#include <iterator>

#include "calc/adaptive_comfort.h"
#include "calc/building_loads.h"
#include "calc/energy_indicators.h"
#include "calc/energy_needs.h"
#include "shell/ui_text.h"

#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "views/detailed_data_picture.h"
#include "views/season_graph_state.h"

DetailedDataView::DetailedDataView(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource) {
    centreLeftOfSummaryPanel(this, parentWidget());
    drawDetailedData(this);
    watchHelpRegions(this, helpDetailedData);
}

void DetailedDataView::redrawView() {
    drawDetailedData(this);
}

void DetailedDataView::mousePressEvent(QMouseEvent* event) {
    // A click on a label has already opened the glossary and gone no further.
    if (event->button() == Qt::LeftButton) {
        QPoint at = event->position().toPoint();
        openSeasonGraphAt(this, at.x(), at.y());
    }
    TemplateDialog::mousePressEvent(event);
}

namespace {

// The live project's results that the calculation keeps outside the record.
DetailedDataResults liveResults() {
    DetailedDataResults results;
    for (int season = 0; season < seasonCount; ++season)
        results.interiorNoise[season] = seasonInteriorNoise(season);
    std::copy(std::begin(consumptionByUse), std::end(consumptionByUse), results.consumption);
    results.energy = energyIndicators(project, projectExtras, consumptionByUse);
    results.comfortStandard = projectExtras.get(comfortStandardRow);
    return results;
}

// The labels of a picture drawn at (x, y) of the window become its help regions.
void addHelpLabels(const std::vector<HelpLabel>& labels, int x, int y) {
    for (const HelpLabel& label : labels)
        addHelpRegion(helpDetailedData, x + label.left, y + label.top, x + label.right,
                      y + label.bottom, label.anchor);
}

}  // namespace

void drawDetailedData(DetailedDataView* view) {
    if (!view) return;
    clearHelpRegions(helpDetailedData);
    const DetailedDataLayout layout = detailedDataLayout(view->width(), view->height());
    const DetailedDataResults results = liveResults();
    PictureSurface& surface = view->surface();
    for (int panel = 0; panel < 4; ++panel) {
        const int x = panelLeft(layout, panel), y = panelTop(layout, panel);
        addHelpLabels(
            drawSeasonPanel(offscreenBuffer(0), project, results, layout, panelSeasons[panel]), x,
            y);
        surface.copyFromBuffer(x, y, layout.panelWidth, layout.panelHeight, 0, 0);
    }
    addHelpLabels(drawConsumptionStrip(offscreenBuffer(0), results, layout), 0, layout.stripTop);
    surface.copyFromBuffer(0, layout.stripTop, layout.stripWidth, stripHeight, 0, 0);
    drawEnergyTable(offscreenBuffer(0), results, layout, currentLanguage());
    surface.copyFromBuffer(0, layout.tableTop, layout.stripWidth, energyTableHeight, 0, 0);
}

void openSeasonGraphAt(const DetailedDataView* view, int x, int y) {
    static bool opening = false;
    if (opening || !view) return;
    const int panel = panelAt(detailedDataLayout(view->width(), view->height()), x, y);
    if (panel < 0) return;
    opening = true;
    selectedSeason = panelSeasons[panel];
    openWindow(seasonGraphSlot);
    opening = false;
}

QWidget* openDetailedDataView(QWidget* parent, const QString& resource) {
    return new DetailedDataView(parent, resource);
}
