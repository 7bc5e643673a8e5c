// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/summary_panel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <cmath>

#include "calc/adaptive_comfort.h"
#include "calc/energy_needs.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "report/view_export.h"
#include "services/building_use_dialog.h"
#include "services/efficiency_dialog.h"
#include "services/summary_panel_picture.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/no_result_picture.h"
#include "shell/ui_text.h"
#include "views/season_values.h"

namespace {

enum : int {
    volumeEdit = 200,
    peopleEdit = 201,
    firstUseRadio = 202,
    otherUseRadio = 205,
    otherButton = 100,
    detailedDataButton = 101,
    efficiencyButton = 102,
    consumptionGroup = 206,
};

constexpr int panelHeight = 500;
constexpr int timerPeriod = 100;
constexpr int panelFontPixels = 11;

constexpr const char* basicDataHeadings[3] = {"BASIC DATA", "DADES BÀSIQUES", "DATOS BÁSICOS"};
constexpr const char* resultsHeadings[3] = {"RESULTS", "RESULTATS", "RESULTADOS"};
constexpr const char* detailedDataCaptions[3] = {"Detailed data", "Dades detallades",
                                                 "Datos detallados"};
constexpr int ruleRows[4] = {2, 130, 458, 497};

constexpr struct {
    int id;
    const char* anchor;
} hotSpots[] = {
    {900, "Heating"}, {901, "Cooling"}, {902, "Lighting"}, {903, "Hot_water"},
    {904, "Cooking"}, {905, "Others"},  {906, "Eln"},      {907, "Li"},
};

QString text(int index) {
    return QString::fromUtf8(uiText(index, currentLanguage()));
}

}  // namespace

SummaryPanel::SummaryPanel(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource, true) {
    resize(width(), panelHeight);
    // The comfort gauges, the two squares and the consumption bars.
    surface().offerExport(QRect(0, comfortGaugeTop[3] - 10, width(), 260), project,
                          ExportView::summary);
    // The panel's many labels and captions fit its narrow strip in a small face.
    QFont small = font();
    small.setPixelSize(panelFontPixels);
    setFont(small);
    summaryPanelSize = QSize(width(), panelHeight);
    if (parent) move(parent->width() - width() - 1, 0);

    bindEdit(volumeEdit, project.buildingVolume, inputRange("buildingVolume"));
    bindEdit(peopleEdit, project.occupants, inputRange("occupants"));

    // The panel docks inside the main window, so its window is the dialogs' owner.
    if (QAbstractButton* other = button(otherButton)) {
        other->setEnabled(project.buildingUse == 3);
        connect(other, &QAbstractButton::clicked, this,
                [this] { showBuildingUseDialog(window()); });
    }
    if (QAbstractButton* efficiency = button(efficiencyButton))
        connect(efficiency, &QAbstractButton::clicked, this,
                [this] { showEfficiencyDialog(window()); });
    if (QAbstractButton* detailed = button(detailedDataButton)) {
        detailed->setFont(uiFont(6));
        connect(detailed, &QAbstractButton::clicked, this, [] { openWindow(detailedDataSlot); });
    }
    for (int use = 0; use < 4; ++use)
        if (QAbstractButton* radio = button(firstUseRadio + use))
            connect(radio, &QAbstractButton::clicked, this, [this, use] { chooseUse(use); });

    clearHelpRegions(helpSummary);
    for (const auto& spot : hotSpots)
        if (QWidget* label = control(spot.id)) {
            QRect area = label->geometry();
            addHelpRegion(helpSummary, area.left(), area.top(), area.left() + area.width(),
                          area.top() + area.height(), spot.anchor);
        }
    watchHelpRegions(this, helpSummary);

    connect(&timer_, &QTimer::timeout, this, &SummaryPanel::tick);
    timer_.start(timerPeriod);
    tick();
    drawSummary(this);
}

SummaryPanel::~SummaryPanel() {
    timer_.stop();
}

void SummaryPanel::redrawView() {
    drawSummary(this);
}

void SummaryPanel::tick() {
    if (QAbstractButton* detailed = button(detailedDataButton))
        detailed->setText(localString(detailedDataCaptions));
}

void SummaryPanel::chooseUse(int use) {
    project.buildingUse = use;
    if (QAbstractButton* other = button(otherButton)) other->setEnabled(use == 3);
}

QString SummaryPanel::gaugeToolTip(QPoint at) const {
    for (int season = 0; season < seasonCount; ++season) {
        if (!QRect(gaugeLeft, comfortGaugeTop[season], gaugeWidth, gaugeHeight).contains(at))
            continue;
        const double share = seasonAdaptiveComfort(project.exteriorTempSeries[season],
                                                   project.sensationTempSeries[season])
                                 .shares.categoryII;
        return QStringLiteral("cat. II: ") + QString::fromStdString(formatResult("%.0f %%", share));
    }
    return {};
}

bool SummaryPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = gaugeToolTip(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return TemplateDialog::event(event);
}

void SummaryPanel::paintEvent(QPaintEvent* event) {
    TemplateDialog::paintEvent(event);
    Device device(this);
    selectPen(device, 3, 255, 40, 40);
    for (int row : ruleRows)
        drawLine(device, 10, row, width() - 10, row);
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    drawText(device, 10, 5, localString(basicDataHeadings));
    drawText(device, 10, 133, localString(resultsHeadings));
}

void SummaryPanel::keyPressEvent(QKeyEvent* event) {
    // The panel stays docked: Escape does not close it as it would a dialog.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TemplateDialog::keyPressEvent(event);
}

void drawSummary(SummaryPanel* panel) {
    if (!panel) return;
    panel->edits().refresh();
    int use = project.buildingUse;
    if (use >= 0 && use < 4)
        if (QAbstractButton* radio = panel->button(firstUseRadio + use)) radio->setChecked(true);
    // The button follows the use also when a loaded project changed it.
    if (QAbstractButton* other = panel->button(otherButton)) other->setEnabled(use == 3);

    storeTotalConsumption();
    if (QGroupBox* consumption = panel->group(consumptionGroup))
        consumption->setTitle(
            std::isfinite(project.totalConsumption)
                ? QStringLiteral("%1: %2 kWh/(m³·%3)")
                      .arg(text(21), QString::asprintf("%.2f", project.totalConsumption), text(22))
                : QStringLiteral("%1: %2").arg(text(21), noResultText()));

    const SummaryPictureInputs inputs = summaryPictureInputs(project, consumptionByUse);
    PictureSurface& surface = panel->surface();
    QRegion gauges;
    {
        Device device(&surface.image(panel->width(), panel->height()));
        gauges = drawSummaryGauges(device, inputs);
    }
    surface.changed(gauges);
    drawDaylightSquare(offscreenBuffer(0), inputs);
    surface.copyFromBuffer(daylightSquareLeft, squareTop, squareSize, squareSize, 0, 0);
    drawNoiseSquare(offscreenBuffer(0), inputs);
    surface.copyFromBuffer(noiseSquareLeft, squareTop, squareSize, squareSize, 0, 0);
}

QWidget* openSummaryPanel(QWidget* parent, const QString& resource) {
    return new SummaryPanel(parent, resource);
}
