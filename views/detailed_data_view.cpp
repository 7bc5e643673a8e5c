// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/detailed_data_view.h"

#include <QMouseEvent>

#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "report/view_export.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "views/detailed_data_picture.h"
#include "views/season_graph_state.h"

// Composes the detailed-data window from pictures drawn one after another into offscreen buffer 0
// and copied to their places on the view's surface. The same pass turns the label rectangles those
// pictures return into help regions. A left click is mapped back through the same layout to a
// panel, and that panel's season is selected before the graph window opens. Layout and results are
// obtained afresh at each drawing.
DetailedDataView::DetailedDataView(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource) {
    centreLeftOfSummaryPanel(this, parentWidget());
    // The whole view, at the size it has when the menu opens.
    surface().offerExport(QRect(0, 0, bufferWidth, bufferHeight), project, [this] {
        ViewExport view = standardViewExport(ExportView::detailedData, winter);
        view.detailedDataSize = size();
        return view;
    });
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

// The labels of a picture drawn at (x, y) of the window become its help regions.
void addHelpLabels(const std::vector<HelpLabel>& labels, int x, int y) {
    for (const HelpLabel& label : labels)
        addHelpRegion(helpDetailedData, x + label.left, y + label.top, x + label.right,
                      y + label.bottom, label.anchor);
}

}  // namespace

void drawDetailedData(DetailedDataView* view) {
    if (!view) return;
    // Regions are added again below at positions that depend on the current size, so those of the
    // previous drawing have to go first.
    clearHelpRegions(helpDetailedData);
    const DetailedDataLayout layout = detailedDataLayout(view->width(), view->height());
    const DetailedDataResults results = liveDetailedDataResults();
    PictureSurface& surface = view->surface();
    for (int panel = 0; panel < 4; ++panel) {
        const int x = panelLeft(layout, panel), y = panelTop(layout, panel);
        addHelpLabels(
            drawSeasonPanel(offscreenBuffer(0), project, results, layout, panelSeasons[panel]), x,
            y);
        // The copy must precede the next picture, which is drawn over the same corner of buffer 0.
        surface.copyFromBuffer(x, y, layout.panelWidth, layout.panelHeight, 0, 0);
    }
    addHelpLabels(drawConsumptionStrip(offscreenBuffer(0), results, layout), 0, layout.stripTop);
    surface.copyFromBuffer(0, layout.stripTop, layout.stripWidth, stripHeight, 0, 0);
    drawEnergyTable(offscreenBuffer(0), results, layout, currentLanguage());
    surface.copyFromBuffer(0, layout.tableTop, layout.stripWidth, energyTableHeight, 0, 0);
}

void openSeasonGraphAt(const DetailedDataView* view, int x, int y) {
    // Shared by all views: a call that arrives while openWindow is still running returns at once,
    // leaving selectedSeason alone. The flag is set only after the panel test, so a click on an
    // edge cannot leave it on.
    static bool opening = false;
    if (opening || !view) return;
    const int panel = panelAt(detailedDataLayout(view->width(), view->height()), x, y);
    if (panel < 0) return;
    opening = true;
    // Set before the window opens. A click in the top left panel, 0, selects panelSeasons[0] = 3,
    // winter.
    selectedSeason = panelSeasons[panel];
    openWindow(seasonGraphSlot);
    opening = false;
}

QWidget* openDetailedDataView(QWidget* parent, const QString& resource) {
    return new DetailedDataView(parent, resource);
}
