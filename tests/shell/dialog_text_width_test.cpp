// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a window shows from its template fits its control, in each language and in
// the font the window gives it: a label, check box, radio button, push button or group box
// title that is wider or taller than its room, or that runs under a neighbouring control,
// is cut off on the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "building/divisions_window.h"
#include "building/interior_window.h"
#include "building/orientation_selector_picture.h"
#include "building/shape_window.h"
#include "building/skin_orientation.h"
#include "building/skin_surfaces_window.h"
#include "building/skin_window.h"
#include "climate/climate_data_window.h"
#include "climate/location_window.h"
#include "helpview/about_dialog.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "services/building_use_dialog.h"
#include "services/efficiency_dialog.h"
#include "services/energy_carriers_dialog.h"
#include "services/photovoltaic_dialog.h"
#include "services/solar_hot_water_dialog.h"
#include "services/summary_panel.h"
#include "shell/dialog_template.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"
#include "surroundings/surroundings_window.h"
#include "views/detailed_data_view.h"
#include "views/season_graph_window.h"

namespace {

// How each template becomes the window the program shows, with its panels placed where
// the user sees them.
struct WindowMaker {
    const char* templateName;
    std::function<QWidget*(const QString& resource)> make;
};

const WindowMaker windowMakers[] = {
    {"DLG_ACERCADE", [](const QString&) { return createAboutDialog(nullptr); }},
    {"DLG_DETAILEDDATA",
     [](const QString& resource) { return openDetailedDataView(nullptr, resource); }},
    {"DLG_DETALLEDESEPARACIONESINTERIORES",
     [](const QString& resource) -> QWidget* {
         auto* window = new DivisionsWindow(nullptr, resource);
         window->showDivisionPanel(0, -1);
         return window;
     }},
    {"DLG_DETALLESUPERFICIESDEPIEL",
     [](const QString& resource) { return new SkinSurfacesWindow(nullptr, resource); }},
    {"DLG_EFFICIENCY",
     [](const QString& resource) { return new EfficiencyDialog(nullptr, resource); }},
    {"DLG_CARRIERS",
     [](const QString& resource) { return new EnergyCarriersDialog(nullptr, resource); }},
    {"DLG_ENTORNO",
     [](const QString& resource) { return openSurroundingsWindow(nullptr, resource); }},
    {"DLG_FORMA", [](const QString& resource) { return openShapeWindow(nullptr, resource); }},
    {"DLG_GRAFICA", [](const QString& resource) { return openSeasonGraph(nullptr, resource); }},
    {"DLG_HELP",
     [](const QString&) { return createHelpArea(nullptr, QStringLiteral("DLG_HELP")); }},
    {"DLG_INTERIOR", [](const QString& resource) { return openInteriorWindow(nullptr, resource); }},
    {"DLG_MODIFICARDATOSCLIMATICOS",
     [](const QString& resource) { return new ClimateDataWindow(nullptr, resource); }},
    {"DLG_PARAMETROSEDIFICIO",
     [](const QString& resource) { return new BuildingUseDialog(nullptr, resource); }},
    {"DLG_PIEL", [](const QString& resource) { return openSkinWindow(nullptr, resource); }},
    {"DLG_RESUM", [](const QString& resource) { return openSummaryPanel(nullptr, resource); }},
    {"DLG_SIONO", [](const QString&) { return new YesNoDialog(nullptr, QStringLiteral("?")); }},
    {"DLG_SISTEMASACTIVOS_SOLARESELECTRICOS",
     [](const QString& resource) { return new PhotovoltaicDialog(nullptr, resource); }},
    {"DLG_SISTEMASACTIVOS_SOLARTERMICOS",
     [](const QString& resource) { return new SolarHotWaterDialog(nullptr, resource); }},
    {"DLG_UBICACION",
     [](const QString& resource) { return openLocationWindow(nullptr, resource); }},
};

const char* const languageSuffixes[3] = {"_ENG", "_CAT", "_CAS"};

// The room a text has in its control and the size it needs there, in pixels, and where
// it is drawn in the window.
struct Room {
    QString text;
    QSize available;
    QSize needed;
    QRect drawn;
};

// A label draws its text inside its contents, less its margin and, with a frame, an
// indent of half an "x" (as QLabel lays out plain text).
Room labelRoom(const QLabel& label) {
    QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    const QFontMetrics metrics(label.font());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
    if (indent > 0) {
        const Qt::Alignment alignment = label.alignment();
        if (alignment & Qt::AlignLeft) area.setLeft(area.left() + indent);
        if (alignment & Qt::AlignRight) area.setRight(area.right() - indent);
        if (alignment & Qt::AlignTop) area.setTop(area.top() + indent);
        if (alignment & Qt::AlignBottom) area.setBottom(area.bottom() - indent);
    }
    int flags = static_cast<int>(label.alignment());
    if (label.wordWrap()) flags |= Qt::TextWordWrap;
    const QRect text = metrics.boundingRect(QRect(area.topLeft(), QSize(area.width(), 10000)),
                                            flags, label.text());
    return {label.text(), area.size(), text.size(), text.translated(label.pos())};
}

// A button draws its one line of text in the style's contents area (beside the indicator
// of a check box or radio button, less an icon's width), centred: the line may overhang
// the area as long as its letters do not.
Room buttonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        contents = qobject_cast<const QCheckBox*>(&button) ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    QRect area = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull()) area.setLeft(area.left() + button.iconSize().width() + 4);
    const QFontMetrics metrics(button.font());
    const QRect letters = metrics.tightBoundingRect(button.text());
    const int baseline = (area.height() - metrics.height()) / 2 + metrics.ascent();
    const int top = baseline + letters.top(), bottom = baseline + letters.bottom() + 1;
    const QSize needed(metrics.size(Qt::TextShowMnemonic, button.text()).width(),
                       std::max(bottom, area.height()) - std::min(top, 0));
    const QRect line =
        QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(needed.width(), bottom - top), area);
    return {button.text(), area.size(), needed, line.translated(button.pos())};
}

// A group box's title sits on its frame and may reach the box's right edge (the style
// reserves a blank after it, which need not show).
Room titleRoom(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const QFontMetrics metrics(box.font());
    return {box.title(), QSize(box.width() - title.left(), title.height()),
            QSize(metrics.size(Qt::TextShowMnemonic, box.title()).width(), title.height()),
            QRect()};
}

bool fits(const Room& room) {
    return room.needed.width() <= room.available.width() &&
           room.needed.height() <= room.available.height();
}

std::string describe(const QWidget& control, const QHash<const QWidget*, int>& ids) {
    std::ostringstream out;
    out << control.metaObject()->className();
    if (ids.contains(&control)) out << " " << ids.value(&control);
    const QRect at = control.geometry();
    out << " at (" << at.x() << ", " << at.y() << ")";
    return out.str();
}

// The texts of the window's controls that do not fit, one line each: too wide or too tall
// for their control, or drawn where another control lies over them.
std::vector<std::string> cutTexts(const QWidget& window) {
    QHash<const QWidget*, int> ids;
    if (auto* built = qobject_cast<const TemplateDialog*>(&window))
        for (int id = 0; id < 10000; ++id)
            if (QWidget* control = built->control(id)) ids.insert(control, id);
    std::vector<std::string> cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        Room room;
        if (auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->text().isEmpty()) continue;
            room = labelRoom(*label);
        } else if (auto* box = qobject_cast<const QGroupBox*>(control)) {
            if (box->title().isEmpty()) continue;
            room = titleRoom(*box);
        } else if (qobject_cast<const QCheckBox*>(control) ||
                   qobject_cast<const QRadioButton*>(control) ||
                   qobject_cast<const QPushButton*>(control)) {
            // Icon-only tool buttons show no text and are not among these.
            auto* button = static_cast<const QAbstractButton*>(control);
            if (button->text().isEmpty()) continue;
            room = buttonRoom(*button);
        } else {
            continue;
        }
        const std::string text = "\"" + room.text.toStdString() + "\"";
        if (!fits(room))
            cut.push_back(describe(*control, ids) + " " + text + " needs " +
                          std::to_string(room.needed.width()) + " x " +
                          std::to_string(room.needed.height()) + " pixels, has " +
                          std::to_string(room.available.width()) + " x " +
                          std::to_string(room.available.height()));
        // Group boxes are frames round other controls, not over them.
        if (room.drawn.isNull() || control->isHidden()) continue;
        for (const QWidget* other :
             control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != control && !other->isHidden() && !qobject_cast<const QGroupBox*>(other) &&
                other->geometry().intersects(room.drawn))
                cut.push_back(describe(*control, ids) + " " + text + " lies under " +
                              describe(*other, ids));
    }
    return cut;
}

class DialogTextWidth : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = 2000.0f;
        project.shapeCompactness = 0.64f;
        project.shapePorosity = 0.25f;
        project.shapeSlenderness = 0.3f;
        project.shapeLengthening = 0.5f;
    }
    void TearDown() override { Language = languageEnglish; }
};

TEST_F(DialogTextWidth, EveryTemplateHasItsWindowHere) {
    const QStringList templates =
        QDir(QStringLiteral(":/dialogs")).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(templates.isEmpty());
    for (const QString& file : templates) {
        const QString name = file.chopped(5);
        bool known = false;
        for (const WindowMaker& maker : windowMakers)
            known = known || name == QLatin1String(maker.templateName);
        EXPECT_TRUE(known) << name.toStdString() << " has no window in the table";
    }
}

TEST_F(DialogTextWidth, NoTextOfAnyWindowIsCutInAnyLanguage) {
    for (const WindowMaker& maker : windowMakers)
        for (int language = languageEnglish; language <= languageSpanish; ++language) {
            Language = language;
            const QString resource =
                QLatin1String(maker.templateName) + QLatin1String(languageSuffixes[language]);
            std::unique_ptr<QWidget> window(maker.make(resource));
            ASSERT_NE(window, nullptr) << resource.toStdString();
            // Polished as on the screen: the style and the fonts are in effect.
            window->ensurePolished();
            for (QWidget* child : window->findChildren<QWidget*>())
                child->ensurePolished();
            for (const std::string& line : cutTexts(*window))
                ADD_FAILURE() << resource.toStdString() << ": " << line;
        }
}

}  // namespace

// The detailed skin surfaces window draws its orientations' names in its selector
// picture, not in controls: each must lie whole inside the picture and clear of the others.
TEST_F(DialogTextWidth, OrientationSelectorLabelsFitAndStayApart) {
    const QRect picture(0, 0, orientationSelectorSize, orientationSelectorSize);
    for (int language = languageEnglish; language <= languageSpanish; ++language)
        for (int a = 0; a < skinOrientationCount; ++a) {
            const QRect area = orientationLabelArea(a, language);
            EXPECT_FALSE(area.isEmpty()) << "orientation " << a << ", language " << language;
            EXPECT_TRUE(picture.adjusted(1, 1, -1, -1).contains(area))
                << "orientation " << a << " at (" << area.x() << ", " << area.y() << ") "
                << area.width() << " x " << area.height() << " is cut, language " << language;
            for (int b = a + 1; b < skinOrientationCount; ++b)
                EXPECT_FALSE(area.intersects(orientationLabelArea(b, language)))
                    << "orientations " << a << " and " << b << " overlap, language " << language;
        }
}
