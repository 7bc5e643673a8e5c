// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program, built as the program builds it, against the mouse: each
// enabled input control takes a click at its centre, and no help page opens for it, even
// where a help region surrounds the control; each help region still opens its page from
// its own surface (a caption, a label, a picture, the empty area of a frame).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "building/divisions_window.h"
#include "building/skin_surfaces_window.h"
#include "climate/climate_data_window.h"
#include "helpview/about_dialog.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "services/building_use_dialog.h"
#include "services/efficiency_dialog.h"
#include "services/energy_carriers_dialog.h"
#include "services/photovoltaic_dialog.h"
#include "services/solar_hot_water_dialog.h"
#include "shell/graphics.h"
#include "shell/yes_no_dialog.h"
#include "shell_test_support.h"

namespace {

// A window of the program and how the program opens it: its slot, or the class its
// command runs (shown here without a modal loop, so that the test can click in it).
struct ProgramWindow {
    const char* templateBase;
    int helpTable;  // -1: the window has no help regions
    std::function<QWidget*(MainWindow* main)> open;
};

template <typename Dialog>
std::function<QWidget*(MainWindow*)> dialogOf(const char* templateBase) {
    return
        [templateBase](MainWindow* main) { return new Dialog(main, localResource(templateBase)); };
}

std::function<QWidget*(MainWindow*)> slotOf(int slot) {
    return [slot](MainWindow*) { return openWindow(slot); };
}

const ProgramWindow programWindows[] = {
    {"DLG_UBICACION", helpLocation, slotOf(locationSlot)},
    {"DLG_ENTORNO", helpSurroundings, slotOf(environmentSlot)},
    {"DLG_FORMA", helpShape, slotOf(shapeSlot)},
    {"DLG_PIEL", helpSkin, slotOf(skinSlot)},
    {"DLG_INTERIOR", helpInterior, slotOf(interiorSlot)},
    {"DLG_RESUM", helpSummary, slotOf(summarySlot)},
    {"DLG_DETAILEDDATA", helpDetailedData, slotOf(detailedDataSlot)},
    {"DLG_GRAFICA", -1, slotOf(seasonGraphSlot)},
    {"DLG_HELP", -1,
     [](MainWindow*) {
         showGlossary();  // the area with its browser
         return slotWindow(helpSlot);
     }},
    {"DLG_MODIFICARDATOSCLIMATICOS", helpClimateData,
     dialogOf<ClimateDataWindow>("DLG_MODIFICARDATOSCLIMATICOS")},
    {"DLG_DETALLESUPERFICIESDEPIEL", helpSkinSurfaces,
     dialogOf<SkinSurfacesWindow>("DLG_DETALLESUPERFICIESDEPIEL")},
    {"DLG_DETALLEDESEPARACIONESINTERIORES", -1,
     dialogOf<DivisionsWindow>("DLG_DETALLEDESEPARACIONESINTERIORES")},
    {"DLG_EFFICIENCY", -1, dialogOf<EfficiencyDialog>("DLG_EFFICIENCY")},
    {"DLG_CARRIERS", -1, dialogOf<EnergyCarriersDialog>("DLG_CARRIERS")},
    {"DLG_PARAMETROSEDIFICIO", -1, dialogOf<BuildingUseDialog>("DLG_PARAMETROSEDIFICIO")},
    {"DLG_SISTEMASACTIVOS_SOLARESELECTRICOS", -1,
     dialogOf<PhotovoltaicDialog>("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS")},
    {"DLG_SISTEMASACTIVOS_SOLARTERMICOS", -1,
     dialogOf<SolarHotWaterDialog>("DLG_SISTEMASACTIVOS_SOLARTERMICOS")},
    {"DLG_SIONO", -1,
     [](MainWindow* main) { return new YesNoDialog(main, QStringLiteral("go on?")); }},
    {"DLG_ACERCADE", -1, [](MainWindow* main) { return createAboutDialog(main); }},
};

// The controls a person types into, picks from or presses.
bool isInputControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// The widget itself or the input control it is a part of (a list's viewport).
bool withinInputControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* part = widget; part && part != window; part = part->parentWidget())
        if (isInputControl(part)) return true;
    return false;
}

// The enabled, visible input controls of the window, each taken whole (not the header
// of a list or the edit of a combo).
std::vector<QWidget*> inputControls(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (isInputControl(widget) && widget->isVisible() && widget->isEnabled() &&
            !withinInputControl(widget->parentWidget(), window))
            found.push_back(widget);
    return found;
}

std::string readTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where a real click at the point of the window lands: the deepest widget there that
// takes the mouse (the frames let it through).
QWidget* receiverAt(QWidget* window, QPoint at) {
    QWidget* under = window->childAt(at);
    return under ? under : window;
}

std::string describe(const QWidget* control, const QWidget* window) {
    QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
    std::string text;
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        text = " \"" + button->text().toStdString() + "\"";
    return std::string(control->metaObject()->className()) + text + " at " +
           std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
           std::to_string(at.width()) + "x" + std::to_string(at.height());
}

// The part of the control that answers the mouse: a check box or a radio button only
// on its box and its text, whatever the width of its rectangle.
QRect clickableArea(QWidget* control) {
    const bool radio = qobject_cast<QRadioButton*>(control);
    if (!radio && !qobject_cast<QCheckBox*>(control)) return control->rect();
    auto* button = static_cast<QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
}

// The point of the region's own surface (no input control there, and no earlier region
// that would take the click) nearest its centre.
std::optional<QPoint> surfacePoint(QWidget* window, int table, const HelpRegion& region) {
    const QPoint middle((region.left + region.right) / 2, (region.top + region.bottom) / 2);
    std::optional<QPoint> best;
    for (int y = region.top + 1; y < region.bottom; y += 2)
        for (int x = region.left + 1; x < region.right; x += 2) {
            const QPoint at(x, y);
            if (best && (at - middle).manhattanLength() >= (*best - middle).manhattanLength())
                continue;
            const HelpRegion* first = helpRegionAt(table, x, y);
            if (first && std::strcmp(first->anchor, region.anchor) == 0 &&
                !withinInputControl(receiverAt(window, at), window))
                best = at;
        }
    return best;
}

// Presses and releases the left button at the centre of the control's clickable part, as
// a person would, and says what went wrong; empty when the control took the click.
std::string clickControl(QWidget* control, QWidget* window) {
    const QPoint centre = control->mapTo(window, clickableArea(control).center());
    QWidget* receiver = receiverAt(window, centre);
    if (receiver != control && !control->isAncestorOf(receiver))
        return "its centre is covered by " + describe(receiver, window);
    const QPoint local = receiver->mapFrom(window, centre);
    auto click = [&] {
        QTest::mousePress(receiver, Qt::LeftButton, {}, local);
        QTest::mouseRelease(receiver, Qt::LeftButton, {}, local);
        QApplication::processEvents();
    };

    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // What the window does with a click (open a modal dialog, close itself) is not
        // this test's business: only that the click arrives.
        QObject::disconnect(button, nullptr, nullptr, nullptr);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        const bool wasChecked = button->isChecked();
        const bool exclusive = button->group() && button->group()->exclusive();
        click();
        if (clicked.count() != 1) return "no click arrived";
        if (button->isCheckable() && exclusive && !button->isChecked()) return "not chosen";
        if (button->isCheckable() && !exclusive && button->isChecked() == wasChecked)
            return "its state did not change";
        return {};
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        QObject::disconnect(slider, nullptr, nullptr, nullptr);
        QSignalSpy pressed(slider, &QAbstractSlider::sliderPressed);
        const int before = slider->value();
        click();
        // A track with no range (the surroundings' height before a material is chosen)
        // has nothing to move; the press must still open no help.
        if (slider->minimum() == slider->maximum()) return {};
        if (pressed.count() == 0 && slider->value() == before) return "it did not move";
        return {};
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QTest::mousePress(receiver, Qt::LeftButton, {}, local);
        QApplication::processEvents();
        const bool opened = combo->view()->isVisible();
        combo->hidePopup();
        QTest::mouseRelease(receiver, Qt::LeftButton, {}, local);
        QApplication::processEvents();
        return opened ? std::string() : "its list did not open";
    }
    // Edits, multi-line boxes and lists: the click puts the focus there, and a list picks
    // the entry under it.
    click();
    if (window->focusWidget() != control) return "it did not get the focus";
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        const QModelIndex under = view->indexAt(view->viewport()->mapFrom(window, centre));
        if (under.isValid() && view->currentIndex().row() != under.row())
            return "the entry under the pointer was not picked";
    }
    return {};
}

class ControlClicks : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        tickUntilRunning();
        ASSERT_NE(slotWindow(summarySlot), nullptr);
    }

    // Opens the window and makes it the active one, as a click of a person would.
    QWidget* show(const ProgramWindow& program) {
        QWidget* shown = program.open(window);
        if (!shown) return nullptr;
        shown->show();
        QWidget* top = shown->window();
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top)) << program.templateBase;
        QApplication::processEvents();
        return shown;
    }

    // Closes the window; the docked panel and help area stay, as they do in the program.
    void dispose(QWidget* shown) {
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            if (slotWindow(slot) == shown) {
                if (!isDockedSlot(slot)) closeSlot(slot);
                return;
            }
        delete shown;
    }
};

TEST_F(ControlClicks, TableHoldsEveryDialogTemplate) {
    std::set<std::string> templates, listed;
    for (const QString& file : QDir(QStringLiteral(ZENTHARA_SOURCE_DIR "/resources/dialogs"))
                                   .entryList({QStringLiteral("*.json")}))
        templates.insert(file.chopped(5).toStdString());
    for (const ProgramWindow& program : programWindows)
        listed.insert(program.templateBase);
    EXPECT_EQ(listed, templates);
}

// The fault this guards: a help region drawn around a frame took every press inside it,
// so the buttons and sliders in the frame never saw theirs.
TEST_F(ControlClicks, EveryInputControlTakesItsClickAndOpensNoHelp) {
    for (const ProgramWindow& program : programWindows) {
        SCOPED_TRACE(program.templateBase);
        QWidget* shown = show(program);
        ASSERT_NE(shown, nullptr);
        for (QWidget* control : inputControls(shown)) {
            const std::string name = describe(control, shown);
            const std::string target = helpTarget;
            QPointer<QWidget> helpArea = slotWindow(helpSlot);
            const std::string fault = clickControl(control, shown);
            EXPECT_EQ(fault, "") << name;
            EXPECT_EQ(std::string(helpTarget), target) << name << ": a help page opened";
            EXPECT_TRUE(helpArea && slotWindow(helpSlot) == helpArea.data())
                << name << ": the help area opened again";
        }
        dispose(shown);
    }
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(ControlClicks, EveryHelpRegionOpensItsPageFromItsOwnSurface) {
    for (const ProgramWindow& program : programWindows) {
        if (program.helpTable < 0) continue;
        SCOPED_TRACE(program.templateBase);
        QWidget* shown = show(program);
        ASSERT_NE(shown, nullptr);
        const HelpRegionTable& table = helpRegionTables[program.helpTable];
        EXPECT_GT(table.count, 0);
        const std::vector<HelpRegion> regions(table.regions, table.regions + table.count);
        for (const HelpRegion& region : regions) {
            const std::optional<QPoint> at = surfacePoint(shown, program.helpTable, region);
            ASSERT_TRUE(at.has_value()) << region.anchor << ": no surface of its own";
            openHelpArea("IGNORE");
            QWidget* receiver = receiverAt(shown, *at);
            QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(shown, *at));
            QApplication::processEvents();
            EXPECT_EQ(std::string(helpTarget), helpCallerPath())
                << region.anchor << " at " << at->x() << "," << at->y();
            EXPECT_EQ(readTextFile(helpCallerPath()),
                      helpCallerText(glossaryAddress(currentLanguage(), region.anchor)))
                << region.anchor;
        }
        dispose(shown);
    }
}

TEST_F(ControlClicks, InputControlsInHelpRegionsShowTheirOwnCursor) {
    const Qt::CursorShape help = cursorTable[helpCursor].shape();
    for (const ProgramWindow& program : programWindows) {
        if (program.helpTable < 0) continue;
        SCOPED_TRACE(program.templateBase);
        QWidget* shown = show(program);
        ASSERT_NE(shown, nullptr);
        // The pointer finds the first window under it, not the topmost: the window sits
        // alone where it is (the docked panel lives in the main window).
        if (shown->isWindow()) {
            window->hide();
            shown->move(0, 0);
            QApplication::processEvents();
        }
        for (QWidget* control : inputControls(shown)) {
            const QPoint centre = control->mapTo(shown, clickableArea(control).center());
            const HelpRegion* region = helpRegionAt(program.helpTable, centre.x(), centre.y());
            if (!region) continue;
            const std::string name = describe(control, shown);
            // From the region's own surface, where the help cursor shows, onto the control.
            const std::optional<QPoint> surface = surfacePoint(shown, program.helpTable, *region);
            ASSERT_TRUE(surface.has_value()) << region->anchor;
            QWidget* receiver = receiverAt(shown, *surface);
            QTest::mouseMove(receiver, receiver->mapFrom(shown, *surface));
            ASSERT_EQ(receiver->cursor().shape(), help) << region->anchor;
            QTest::mouseMove(control, control->mapFrom(shown, centre));
            EXPECT_NE(control->cursor().shape(), help) << name;
        }
        dispose(shown);
        window->show();
    }
}

}  // namespace
