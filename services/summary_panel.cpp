#include "services/summary_panel.h"

#include <locale.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <cmath>
#include <cstdlib>

#include "calc/energy_needs.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "services/summary_panel_picture.h"
#include "shell/graphics.h"
#include "shell/main_window.h"
#include "shell/ui_text.h"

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
constexpr float minimumVolume = 25.0f;
constexpr float minimumOccupants = 0.0f;

constexpr const char* basicDataHeadings[3] = {"BASIC DATA", "DADES BASICAS", "DATOS BASICOS"};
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

int currentLanguage() {
    return Language >= 0 && Language < 3 ? Language : 0;
}

QString text(int index) {
    return QString::fromUtf8(uiText(index, currentLanguage()));
}

void showTemplateDialog(QWidget* owner, const char* templateBase) {
    TemplateDialog dialog(owner, localResource(templateBase));
    dialog.exec();
}

void showPlainBuildingUse(QWidget* owner) {
    showTemplateDialog(owner, "DLG_PARAMETROSEDIFICIO");
}

void showPlainEfficiency(QWidget* owner) {
    showTemplateDialog(owner, "DLG_EFFICIENCY");
}

QWidget* dialogOwner(QWidget* panel) {
    return mainWindow ? static_cast<QWidget*>(mainWindow) : panel->window();
}

}  // namespace

void (*showBuildingUseDialog)(QWidget* owner) = showPlainBuildingUse;
void (*showEfficiencyDialog)(QWidget* owner) = showPlainEfficiency;

double typedNumber(const QString& typed) {
    // The C rules (a point before the decimals) whatever locale the environment sets.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    QByteArray bytes = typed.toUtf8();
    double value =
        c ? strtod_l(bytes.constData(), nullptr, c) : std::strtod(bytes.constData(), nullptr);
    // guard: "nan" and "inf" read as numbers but are none a project can hold; they read as 0.
    return std::isfinite(value) ? value : 0.0;
}

SummaryPanel::SummaryPanel(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource, true) {
    resize(width(), panelHeight);
    // The panel's many labels and captions fit its narrow strip in a small face.
    QFont small = font();
    small.setPixelSize(panelFontPixels);
    setFont(small);
    summaryPanelSize = QSize(width(), panelHeight);
    if (parent) move(parent->width() - width() - 1, 0);

    if (QAbstractButton* other = button(otherButton)) {
        other->setEnabled(project.buildingUse == 3);
        connect(other, &QAbstractButton::clicked, this,
                [this] { showBuildingUseDialog(dialogOwner(this)); });
    }
    if (QAbstractButton* efficiency = button(efficiencyButton))
        connect(efficiency, &QAbstractButton::clicked, this,
                [this] { showEfficiencyDialog(dialogOwner(this)); });
    if (QAbstractButton* detailed = button(detailedDataButton)) {
        detailed->setFont(uiFont(6));
        connect(detailed, &QAbstractButton::clicked, this, [this] {
            if (mainWindow)
                mainWindow->openWindow(detailedDataSlot);
            else
                openSlot(window(), detailedDataSlot);
        });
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

    focused_ = QApplication::focusWidget();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusMoved(now); });
    connect(&timer_, &QTimer::timeout, this, &SummaryPanel::tick);
    timer_.start(timerPeriod);
    tick();
    drawSummary(this);
}

SummaryPanel::~SummaryPanel() {
    timer_.stop();
    // Destroying the controls moves the focus; the panel no longer follows it.
    disconnect(qApp, nullptr, this, nullptr);
    // A value still being typed when the panel goes (a language switch) is kept.
    commitEdit(QApplication::focusWidget());
}

void SummaryPanel::redrawView() {
    drawSummary(this);
}

void SummaryPanel::tick() {
    if (QAbstractButton* detailed = button(detailedDataButton))
        detailed->setText(QString::fromUtf8(detailedDataCaptions[currentLanguage()]));
}

void SummaryPanel::focusMoved(QWidget* now) {
    if (!now || now == focused_) return;
    commitEdit(focused_);
    focused_ = now;
}

void SummaryPanel::commitEdit(QWidget* widget) {
    if (!widget) return;
    if (widget == edit(volumeEdit)) {
        float volume = static_cast<float>(typedNumber(edit(volumeEdit)->text()));
        project.buildingVolume = volume < minimumVolume ? minimumVolume : volume;
        edit(volumeEdit)->setText(QString::asprintf("%.0f", project.buildingVolume));
    } else if (widget == edit(peopleEdit)) {
        float people = static_cast<float>(typedNumber(edit(peopleEdit)->text()));
        project.occupants = people < minimumOccupants ? minimumOccupants : people;
        edit(peopleEdit)->setText(QString::asprintf("%.0f", project.occupants));
    }
}

void SummaryPanel::chooseUse(int use) {
    project.buildingUse = use;
    if (QAbstractButton* other = button(otherButton)) other->setEnabled(use == 3);
}

void SummaryPanel::paintEvent(QPaintEvent* event) {
    TemplateDialog::paintEvent(event);
    Device device(this);
    selectPen(device, 3, 255, 40, 40);
    for (int row : ruleRows)
        drawLine(device, 10, row, width() - 10, row);
    int language = currentLanguage();
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    drawText(device, 10, 5, QString::fromLatin1(basicDataHeadings[language]));
    drawText(device, 10, 133, QString::fromLatin1(resultsHeadings[language]));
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
    if (QLineEdit* volume = panel->edit(volumeEdit))
        volume->setText(QString::asprintf("%.0f", project.buildingVolume));
    if (QLineEdit* people = panel->edit(peopleEdit))
        people->setText(QString::asprintf("%.0f", project.occupants));
    int use = project.buildingUse;
    if (use >= 0 && use < 4)
        if (QAbstractButton* radio = panel->button(firstUseRadio + use)) radio->setChecked(true);
    // The button follows the use also when a loaded project changed it.
    if (QAbstractButton* other = panel->button(otherButton)) other->setEnabled(use == 3);

    project.totalConsumption = summaryTotalConsumption(consumptionByUse);
    if (QGroupBox* consumption = panel->group(consumptionGroup))
        consumption->setTitle(
            QStringLiteral("%1: (%2 kwh/m³ %3)")
                .arg(text(21), QString::asprintf("%.2f", project.totalConsumption), text(22)));

    PictureSurface& surface = panel->surface();
    {
        Device device(&surface.image(panel->width(), panel->height()));
        drawSummaryGauges(device);
    }
    surface.changed(panel->rect());
    drawDaylightSquare();
    surface.copyFromBuffer(daylightSquareLeft, squareTop, squareSize, squareSize, 0, 0);
    drawNoiseSquare();
    surface.copyFromBuffer(noiseSquareLeft, squareTop, squareSize, squareSize, 0, 0);
}

QWidget* openSummaryPanel(QWidget* parent, const QString& resource) {
    return new SummaryPanel(parent, resource);
}

void installSummaryPanel() {
    setSlotProcedure(summarySlot, openSummaryPanel);
}
