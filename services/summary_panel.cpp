// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/summary_panel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QToolTip>
#include <cmath>

#include "calc/adaptive_comfort.h"
#include "calc/energy_indicators.h"
#include "calc/energy_needs.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "report/view_export.h"
#include "services/building_use_dialog.h"
#include "services/efficiency_dialog.h"
#include "services/energy_carriers_dialog.h"
#include "services/summary_panel_picture.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/no_result_picture.h"
#include "shell/ui_text.h"
#include "shell/user_settings.h"
#include "views/season_values.h"

namespace {

// Keeps the docked summary strip in step with the project: basic data on top, energy figures,
// comfort gauges and two squares below. drawSummary is the full redraw; it refreshes the edits,
// stores the total consumption and then shows the figures and pictures that rest on it. The
// constructor runs it once, and redrawView runs it again on request. The unit toggle takes a
// shorter path and rewrites just the energy figures. A timer keeps one button caption in the
// current language, while tooltips are worked out when the mouse asks for them.
enum : int {
    volumeEdit = 200,
    peopleEdit = 201,
    // The four use radios are consecutive, 202 to 205, and an id is this one plus the stored
    // buildingUse.
    firstUseRadio = 202,
    otherUseRadio = 205,
    otherButton = 100,
    detailedDataButton = 101,
    efficiencyButton = 102,
    consumptionGroup = 206,
    indicatorsLabel = 208,
    unitToggle = 209,
    carriersButton = 103,
};

constexpr int panelHeight = 542;
// Milliseconds, so tick runs about ten times a second and must stay cheap.
constexpr int timerPeriod = 100;
constexpr int panelFontPixels = 11;

constexpr const char* basicDataHeadings[3] = {"BASIC DATA", "DADES BÀSIQUES", "DATOS BÁSICOS"};
constexpr const char* resultsHeadings[3] = {"RESULTS", "RESULTATS", "RESULTADOS"};
constexpr const char* detailedDataCaptions[3] = {"Detailed data", "Dades detallades",
                                                 "Datos detallados"};
// The y positions of the red rules. The first two sit 3 pixels above the headings drawn at 5 and
// 133, and the last must stay below panelHeight to be visible.
constexpr int ruleRows[4] = {2, 130, 500, 539};

// Pairs a label's control id with the help anchor for its area; an id missing from the template is
// skipped when the regions are built.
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

constexpr const char* toggleTips[3] = {"energy per m² of floor or per m³ of volume",
                                       "energia per m² de superfície o per m³ de volum",
                                       "energía por m² de superficie o por m³ de volumen"};
// The six places are, in order, total primary energy, its non-renewable part, CO2, cost, floor
// area and unit. They are filled in a single arg call, so a translation may reorder or repeat them
// but has to keep the numbers.
constexpr const char* indicatorTips[3] = {
    "primary energy %1 kWh/%6 year (non-renewable %2), CO₂ %3 kg/%6 year, cost %4 EUR/%6 "
    "year; floor area %5",
    "energia primària %1 kWh/%6 any (no renovable %2), CO₂ %3 kg/%6 any, cost %4 EUR/%6 any; "
    "superfície %5",
    "energía primaria %1 kWh/%6 año (no renovable %2), CO₂ %3 kg/%6 año, coste %4 EUR/%6 "
    "año; superficie %5"};
constexpr const char* estimatedWords[3] = {"estimated", "estimada", "estimada"};

QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// The consumption group's caption and the line of primary energy and CO2 beside it,
// per m2 of floor or per m3 of volume.
void showEnergyFigures(SummaryPanel* panel, bool perFloorArea) {
    // Reads the project as it stands. The caption also uses project.totalConsumption, which
    // drawSummary stores before it calls this function.
    const EnergyIndicators figures = energyIndicators(project, projectExtras, consumptionByUse);
    const double volume = project.buildingVolume;
    const double per = perFloorArea ? figures.floorArea.area : volume;
    // An area or volume of 0 gives 0 instead of infinity. For example, 5000 kWh over 100 m² is
    // shown as 50.
    const auto share = [per](double value) { return per > 0 ? value / per : 0.0; };
    const QString unit = perFloorArea ? QStringLiteral("m²") : QStringLiteral("m³");
    // The stored total is already per m³, so it is shown undivided; the value per m² comes ready
    // from the indicators.
    const double delivered =
        perFloorArea ? figures.perFloorArea.delivered : double(project.totalConsumption);
    // Decides for the caption and the line together, so that one does not show a number while the
    // other says there is no result.
    const bool finite =
        std::isfinite(project.totalConsumption) && std::isfinite(figures.primaryTotal);
    if (QGroupBox* consumption = panel->group(consumptionGroup))
        consumption->setTitle(
            finite ? QStringLiteral("%1: %2 kWh/(%3·%4)")
                         .arg(text(21), QString::asprintf("%.2f", delivered), unit, text(22))
                   : QStringLiteral("%1: %2").arg(text(21), noResultText()));
    if (QAbstractButton* toggle = panel->button(unitToggle)) {
        // Callers pass the state the toggle already has, so this emits no toggled signal and does
        // not call back into this function.
        toggle->setChecked(perFloorArea);
        toggle->setText(QStringLiteral("/") + unit);
    }
    QLabel* line = panel->label(indicatorsLabel);
    if (!line) return;
    if (!finite) {
        line->setText(noResultText());
        // Removes the previous figures, which would otherwise still pop up beside the no-result
        // text.
        line->setToolTip({});
        return;
    }
    // Values per m³ get one decimal more, and CO2 one more than energy: 150.34 and 30.26 per m²
    // show as 150 and 30.3, while 50.11 and 10.087 per m³ show as 50.1 and 10.09.
    const int decimals = perFloorArea ? 0 : 1;
    line->setText(QStringLiteral("EP %1 kWh, %2 kg CO₂")
                      .arg(fixed(share(figures.primaryTotal), decimals),
                           fixed(share(figures.co2), decimals + 1)));
    QString area = fixed(figures.floorArea.area, 0) + QStringLiteral(" m²");
    if (figures.floorArea.estimated)
        area += QStringLiteral(" (%1)").arg(localString(estimatedWords));
    line->setToolTip(localString(indicatorTips)
                         .arg(fixed(share(figures.primaryTotal), 1),
                              fixed(share(figures.primaryNonRenewable), 1),
                              fixed(share(figures.co2), 2), fixed(share(figures.cost), 2), area,
                              unit));
}

}  // namespace

SummaryPanel::SummaryPanel(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource, true) {
    // The template's width is kept, but its height is replaced by the fixed one.
    resize(width(), panelHeight);
    // The comfort gauges, the two squares and the consumption bars.
    surface().offerExport(QRect(0, comfortGaugeTop[3] - 10, width(), 260), project,
                          ExportView::summary);
    // The panel's many labels and captions fit its narrow strip in a small face.
    QFont small = font();
    small.setPixelSize(panelFontPixels);
    setFont(small);
    summaryPanelSize = QSize(width(), panelHeight);
    // Docks at the right edge with a gap of one pixel: a 200-pixel panel in a parent 1000 wide
    // starts at x = 799.
    if (parent) move(parent->width() - width() - 1, 0);

    bindEdit(volumeEdit, project.buildingVolume, inputRange("buildingVolume"));
    bindEdit(peopleEdit, project.occupants, inputRange("occupants"));

    // The panel docks inside the main window, so its window is the dialogs' owner.
    if (QAbstractButton* other = button(otherButton)) {
        // Use 3 is the one whose details are edited in a dialog of their own; chooseUse and
        // drawSummary apply the same test.
        other->setEnabled(project.buildingUse == 3);
        connect(other, &QAbstractButton::clicked, this,
                [this] { showBuildingUseDialog(window()); });
    }
    if (QAbstractButton* efficiency = button(efficiencyButton))
        connect(efficiency, &QAbstractButton::clicked, this,
                [this] { showEfficiencyDialog(window()); });
    if (QAbstractButton* carriers = button(carriersButton))
        connect(carriers, &QAbstractButton::clicked, this,
                [this] { showEnergyCarriersDialog(window()); });
    if (QAbstractButton* toggle = button(unitToggle)) {
        toggle->setCheckable(true);
        // Restored before the signal is connected, so that loading the saved choice does not save
        // it again. The drawSummary call at the end of the constructor reads this state.
        toggle->setChecked(summaryPerFloorArea());
        toggle->setToolTip(localString(toggleTips));
        // The stored totals do not depend on the unit, so the pictures and edits are left alone.
        connect(toggle, &QAbstractButton::toggled, this, [this](bool perFloorArea) {
            saveSummaryPerFloorArea(perFloorArea);
            showEnergyFigures(this, perFloorArea);
        });
    }
    if (QAbstractButton* detailed = button(detailedDataButton)) {
        detailed->setFont(uiFont(6));
        connect(detailed, &QAbstractButton::clicked, this, [] { openWindow(detailedDataSlot); });
    }
    for (int use = 0; use < 4; ++use)
        if (QAbstractButton* radio = button(firstUseRadio + use))
            connect(radio, &QAbstractButton::clicked, this, [this, use] { chooseUse(use); });

    // The regions are kept outside the panel, so those of an earlier panel are dropped before new
    // ones are added.
    clearHelpRegions(helpSummary);
    for (const auto& spot : hotSpots)
        if (QWidget* label = control(spot.id)) {
            // The far corner is left plus width and top plus height, one pixel beyond what
            // QRect::right and QRect::bottom return. The geometry is read once, so labels moved
            // later would leave their regions behind.
            QRect area = label->geometry();
            addHelpRegion(helpSummary, area.left(), area.top(), area.left() + area.width(),
                          area.top() + area.height(), spot.anchor);
        }
    watchHelpRegions(this, helpSummary);

    connect(&timer_, &QTimer::timeout, this, &SummaryPanel::tick);
    timer_.start(timerPeriod);
    // Sets the caption at once instead of after the first timer period.
    tick();
    drawSummary(this);
}

SummaryPanel::~SummaryPanel() {
    timer_.stop();
}

void SummaryPanel::redrawView() {
    drawSummary(this);
}

// Looks the caption up again each time, so a language change shows within about a tenth of a
// second without a notification.
void SummaryPanel::tick() {
    if (QAbstractButton* detailed = button(detailedDataButton))
        detailed->setText(localString(detailedDataCaptions));
}

// Writes the record directly, so the button is enabled or disabled here without waiting for the
// next drawSummary.
void SummaryPanel::chooseUse(int use) {
    project.buildingUse = use;
    if (QAbstractButton* other = button(otherButton)) other->setEnabled(use == 3);
}

// Takes a point in panel coordinates and returns an empty string outside the gauges, which event
// uses to hide the tip.
QString SummaryPanel::gaugeToolTip(QPoint at) const {
    for (int season = 0; season < seasonCount; ++season) {
        if (!QRect(gaugeLeft, comfortGaugeTop[season], gaugeWidth, gaugeHeight).contains(at))
            continue;
        // Worked out from the season's temperature series at the moment of hovering, so no copy
        // has to be kept up to date.
        const AdaptiveComfortShares shares =
            seasonAdaptiveComfort(project.exteriorTempSeries[season],
                                  project.sensationTempSeries[season])
                .shares;
        // The share of the project's comfort standard.
        const bool ashrae = projectExtras.get(comfortStandardRow) == comfortStandardAshrae55;
        // The label and the share must follow the same standard: the 80 % acceptability share for
        // ASHRAE 55, category II otherwise.
        return QString::fromLatin1(ashrae ? "ASHRAE 55 80 %: " : "cat. II: ") +
               QString::fromStdString(
                   formatResult("%.0f %%", ashrae ? shares.acceptable80 : shares.categoryII));
    }
    return {};
}

bool SummaryPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = gaugeToolTip(help->pos());
        if (tip.isEmpty()) {
            // A tip still open from a gauge would otherwise linger after the mouse has moved off
            // it.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        // The event counts as handled in both cases, so the base class does not show a tip of its
        // own.
        return true;
    }
    return TemplateDialog::event(event);
}

void SummaryPanel::paintEvent(QPaintEvent* event) {
    // The base paints first; the rules and headings then lie on top of its picture.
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
        // An ignored key event is passed on to the parent widget, so the main window can still
        // react to Escape.
        event->ignore();
        return;
    }
    TemplateDialog::keyPressEvent(event);
}

// A null panel is accepted, so callers need not check whether the panel is open.
void drawSummary(SummaryPanel* panel) {
    if (!panel) return;
    panel->edits().refresh();
    int use = project.buildingUse;
    // A use outside 0 to 3 leaves the radios as they were.
    if (use >= 0 && use < 4)
        if (QAbstractButton* radio = panel->button(firstUseRadio + use)) radio->setChecked(true);
    // The button follows the use also when a loaded project changed it.
    if (QAbstractButton* other = panel->button(otherButton)) other->setEnabled(use == 3);

    // Must come before showEnergyFigures, which puts the stored total in the caption.
    storeTotalConsumption();
    const QAbstractButton* toggle = panel->button(unitToggle);
    // Without a toggle in the template the figures are per m³.
    showEnergyFigures(panel, toggle && toggle->isChecked());

    const SummaryPictureInputs inputs = summaryPictureInputs(project, consumptionByUse);
    PictureSurface& surface = panel->surface();
    QRegion gauges;
    {
        // The inner block ends the Device before the surface is told of the change and receives
        // the squares.
        Device device(&surface.image(panel->width(), panel->height()));
        gauges = drawSummaryGauges(device, inputs);
    }
    surface.changed(gauges);
    // Both squares are drawn in buffer 0, so this one is copied out before the noise square
    // replaces it.
    drawDaylightSquare(offscreenBuffer(0), inputs);
    surface.copyFromBuffer(daylightSquareLeft, squareTop, squareSize, squareSize, 0, 0);
    drawNoiseSquare(offscreenBuffer(0), inputs);
    surface.copyFromBuffer(noiseSquareLeft, squareTop, squareSize, squareSize, 0, 0);
}

QWidget* openSummaryPanel(QWidget* parent, const QString& resource) {
    // The parent owns the panel and deletes it; without a parent that falls to the caller. The
    // constructor has already drawn the contents.
    return new SummaryPanel(parent, resource);
}
