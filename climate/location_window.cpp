// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/location_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>

#include "calc/site_climate.h"
#include "climate/climate_data_window.h"
#include "climate/climate_database.h"
#include "climate/location.h"
#include "climate/location_question.h"
#include "climate/map_view.h"
#include "climate/map_view_picture.h"
#include "climate/site_windows.h"
#include "helpview/glossary_tooltips.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"

namespace {

enum : int {
    latitudeEdit = 100,
    longitudeEdit = 101,
    seaDistanceEdit = 102,
    heightEdit = 103,
    densityEdit = 104,
    radiationEdit = 105,
    temperatureEdit = 106,
    swingEdit = 107,
    windEdit = 108,
    zoneEdit = 109,
    climateDataButton = 110,
    zoomOutRadio = 111,
    zoomInRadio = 112,
    moveRadio = 113,
    setRadio = 114,
    citiesCheck = 115,
    zonesCheck = 116,
    humidityEdit = 117,
    windSpeedEdit = 118,
    daylightEdit = 119,
    noiseEdit = 120,
    // The column "at the site": the climate corrected for the site's height, sea distance
    // and urban density, beside the value it corrects.
    siteRadiationEdit = 121,
    siteTemperatureEdit = 122,
    siteSwingEdit = 123,
    siteHumidityEdit = 124,
    siteDaylightEdit = 125,
    siteNoiseEdit = 126,
};

constexpr int timerPeriod = 50;

// Per tool (0 zoom in, 1 zoom out, 2 move, 3 set): its radio, the radio's bitmap slot,
// its place and the map's cursor.
constexpr struct {
    int radio;
    int bitmapSlot;
    int x;
    int cursor;
} tools[4] = {
    {zoomInRadio, 13, 80, 2},
    {zoomOutRadio, 14, 40, 3},
    {moveRadio, 15, 120, 4},
    {setRadio, 20, 160, 5},
};
constexpr int toolRow = 535;
// The frame a bitmap button draws around its bitmap.
constexpr int buttonBorder = 4;

constexpr struct {
    int id;
    const char* anchor;
} hotSpots[] = {
    {900, "radiation"},      {901, "Temperature"}, {902, "Temperature_swing"},
    {903, "Wind_direction"}, {904, "Height"},      {905, "Urban_density"},
};

bool strictlyInsidePanel(QPoint at) {
    return at.x() > mapPanelLeft && at.x() < mapPanelLeft + mapPanelSize && at.y() > mapPanelTop &&
           at.y() < mapPanelTop + mapPanelSize;
}

bool insidePanel(QPoint at) {
    return at.x() >= mapPanelLeft && at.x() <= mapPanelLeft + mapPanelSize &&
           at.y() >= mapPanelTop && at.y() <= mapPanelTop + mapPanelSize;
}

QString seaDistanceText(float distance) {
    if (distance == -1.0f) return QStringLiteral(">100");
    if (distance == 0.0f) return QStringLiteral("0");
    return QString::asprintf("%.0f", distance);
}

void storeUrbanDensity(double density) {
    project.urbanDensity = static_cast<float>(density);
    // The density is kept in 0..15, so the divisor is at least 1.5.
    project.urbanFactor = static_cast<float>(density / (density + 1.5));
}

void registerHotSpots(TemplateDialog* window, int table, const auto& spots) {
    clearHelpRegions(table);
    for (const auto& spot : spots)
        if (QWidget* label = window->control(spot.id)) {
            QRect area = label->geometry();
            addHelpRegion(table, area.left(), area.top(), area.left() + area.width(),
                          area.top() + area.height(), spot.anchor);
        }
    watchHelpRegions(window, table);
}

}  // namespace

LocationWindow::LocationWindow(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource) {
    setWindowIcon(QApplication::windowIcon());
    setMouseTracking(true);
    centreLeftOfSummaryPanel(this);
    markCheckedToolButtons(this);

    for (int tool = 0; tool < 4; ++tool) {
        QAbstractButton* radio = button(tools[tool].radio);
        if (!radio) continue;
        const BitmapSlot& bitmap = bitmapSlots[tools[tool].bitmapSlot];
        radio->setGeometry(tools[tool].x, toolRow, bitmap.width + buttonBorder,
                           bitmap.height + buttonBorder);
        setButtonBitmap(radio, tools[tool].bitmapSlot);
        connect(radio, &QAbstractButton::toggled, this, [this, tool](bool checked) {
            if (checked) selectTool(tool);
        });
    }
    // The boxes show the overlays the map still has from an earlier opening.
    const int overlays = selectedLocationBitmap();
    for (int check : {citiesCheck, zonesCheck})
        if (QAbstractButton* box = button(check)) {
            box->setChecked(overlays > 0 && (overlays & (check == citiesCheck ? 1 : 2)));
            connect(box, &QAbstractButton::toggled, this, &LocationWindow::chooseOverlay);
        }
    if (QAbstractButton* climate = button(climateDataButton))
        connect(climate, &QAbstractButton::clicked, this, &LocationWindow::openClimateData);

    // The height reaches the record when the focus leaves its box; it is kept between the
    // sea and the highest ground of the map.
    bindEdit(heightEdit, project.siteHeight, inputRange("siteHeight")).withOutOfRangeFormat("%.2f");
    edits().bind(
        edit(densityEdit), [] { return static_cast<double>(project.urbanDensity); },
        storeUrbanDensity, inputRange("urbanDensity"));

    resetMapView();
    selectTool(mapToolZoomIn);
    showLocationFields();
    registerHotSpots(this, helpLocation, hotSpots);
    explainGlossaryLabels(this, language());
    // The first box to type in, rather than a read-only one.
    if (QLineEdit* height = edit(heightEdit)) height->setFocus();

    drawPanel();
    connect(&timer_, &QTimer::timeout, this, &LocationWindow::tick);
    timer_.start(timerPeriod);
}

LocationWindow::~LocationWindow() {
    disconnectControls(this);
    timer_.stop();
}

void LocationWindow::showLocationFields() {
    edits().refresh();
    auto show = [this](int id, const QString& text) {
        if (QLineEdit* box = edit(id)) box->setText(text);
    };
    auto number = [](const char* format, double value) { return QString::asprintf(format, value); };
    show(longitudeEdit, number("%.2f", project.longitude));
    show(latitudeEdit, number("%.2f", project.latitude));
    show(seaDistanceEdit, seaDistanceText(project.seaDistance));

    // The climate as chosen (the zone's, or the weather file's season means) and beside it
    // the same corrected for the site. Both come from inputs alone, so that the window
    // shows the same numbers after a map click, an import, an undo or its reopening as
    // after the calculation.
    const ClimateRecord& chosen = project.climateEdited;
    ClimateRecord site = chosen;
    for (int s = 0; s < seasonCount; ++s)
        correctSiteClimate(project, site, s);
    project.meanTemperature = annualMean(chosen, valueT);
    show(temperatureEdit, number("%.2f", project.meanTemperature));
    project.meanTemperatureSwing = annualMean(chosen, valueDT);
    show(swingEdit, number("%.2f", project.meanTemperatureSwing));
    project.meanRadiation = annualMean(chosen, valueR);
    show(radiationEdit, number("%.2f", project.meanRadiation));
    project.windDirection = windDirection(chosen);
    show(windEdit, number("%.2f", project.windDirection));
    show(zoneEdit, QString::number(project.climateZone));
    show(humidityEdit, number("%.2f", annualMean(chosen, valueHrel)));
    show(windSpeedEdit, number("%.2f", annualMean(chosen, valueVspeed)));
    show(daylightEdit, number("%.2f", annualMean(chosen, valueE)));
    show(noiseEdit, number("%.2f", annualMean(chosen, valueL)));
    const struct {
        int id;
        int value;
    } corrected[] = {{siteRadiationEdit, valueR}, {siteTemperatureEdit, valueT},
                     {siteSwingEdit, valueDT},    {siteHumidityEdit, valueHrel},
                     {siteDaylightEdit, valueE},  {siteNoiseEdit, valueL}};
    for (const auto& c : corrected)
        show(c.id, number("%.2f", annualMean(site, c.value)));
}

void LocationWindow::showRestoredProject() {
    // The annual values are worked out again, as the window's opening does; what it
    // stores of them is no edit.
    showLocationFields();
    drawPanel();
}

void LocationWindow::selectTool(int tool) {
    if (tool < 0 || tool > 3) return;
    MapView.mapTool = tool;
    if (QAbstractButton* radio = button(tools[tool].radio)) radio->setChecked(true);
    toolCursor = tools[tool].cursor;
    showPointerShape(last_);
}

void LocationWindow::tick() {
    if (pressed_) applyTool(last_);
}

void LocationWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && strictlyInsidePanel(at)) {
        // A click in the map is the end of typing in the site boxes.
        edits().commitAll();
        pressed_ = true;
        pointBefore_ = QPoint(project.mapX, project.mapY);
        last_ = at;
        applyTool(at);
        return;
    }
    TemplateDialog::mousePressEvent(event);
}

void LocationWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    last_ = at;
    if (!insidePanel(at))
        endPressUnapplied();  // dragged out of the map: the release applies nothing
    else if (pressed_)
        applyTool(at);
    showPointerShape(at);
    TemplateDialog::mouseMoveEvent(event);
}

void LocationWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        TemplateDialog::mouseReleaseEvent(event);
        return;
    }
    last_ = event->position().toPoint();
    if (pressed_) {
        pressed_ = false;
        placeChosenPoint();
    }
}

void LocationWindow::placeChosenPoint() {
    // Zooming, moving the view or a click on the point itself leaves the location, and
    // with it the climate and the skin, as it is.
    if (QPoint(project.mapX, project.mapY) == pointBefore_) return;
    if (!confirmLocationChange(this)) {
        restorePointBefore();
        return;
    }
    applyLocation();
    showLocationFields();
    drawPanel();
}

void LocationWindow::endPressUnapplied() {
    if (!pressed_) return;
    pressed_ = false;
    restorePointBefore();
}

void LocationWindow::restorePointBefore() {
    // The set tool writes the point as the pointer moves; a press that applies nothing
    // leaves the point where the location was applied.
    project.mapX = pointBefore_.x();
    project.mapY = pointBefore_.y();
    drawPanel();
}

void LocationWindow::applyTool(QPoint at) {
    const MapToolResult result = applyMapTool(MapView, project, at.x(), at.y());
    drawPanel();
    if (result.undefinedZoneWarning) {
        endPressUnapplied();
        QMessageBox::warning(this, QString::fromUtf8(undefinedZoneTitle),
                             QString::fromUtf8(undefinedZoneText));
    }
}

void LocationWindow::drawPanel() {
    drawMapView(offscreenBuffer(0), MapView, project);
    surface().copyFromBuffer(mapPanelLeft, mapPanelTop, mapPanelSize, mapPanelSize, 0, 0);
}

void LocationWindow::chooseOverlay() {
    QAbstractButton* cities = button(citiesCheck);
    QAbstractButton* zones = button(zonesCheck);
    const bool withCities = cities && cities->isChecked();
    const bool withZones = zones && zones->isChecked();
    selectLocationBitmap((withCities ? 1 : 0) + (withZones ? 2 : 0));
    drawPanel();
}

void LocationWindow::openClimateData() {
    timer_.stop();
    runClimateDataDialog(this);
    // The summaries follow the climate data as edited.
    showLocationFields();
    timer_.start(timerPeriod);
}

void LocationWindow::showPointerShape(QPoint at) {
    if (strictlyInsidePanel(at))
        setCursor(cursorTable[toolCursor]);
    else if (!isOverHelpRegion(helpLocation, at.x(), at.y()))
        setCursor(cursorTable[0]);
}

QWidget* openLocationWindow(QWidget* parent, const QString& resource) {
    return new LocationWindow(parent, resource);
}
