// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/summary_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "calc/energy_needs.h"
#include "helpview/help_viewer.h"
#include "project/data_paths.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "services/summary_panel_picture.h"
#include "shell/graphics.h"
#include "shell/main_window.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"
#include "shell/user_settings.h"

namespace {

// Opens the real summary panel in its window slot and drives it with focus changes, clicks and
// redraws, then checks its widgets, its drawn image and the global project data. Data goes both
// ways through those globals: the panel shows project, consumptionByUse and Language as they stand
// when it opens or redraws, and stores typed values back into project when an edit loses the focus
// or the panel closes. A test therefore sets the globals before it calls open(), or calls
// redrawView() after changing them. The fixture resets this shared state around each test.
class SummaryPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-summary-" + std::to_string(getpid()));
        // The application folder lies in the temporary folder, which TearDown deletes, while the
        // data is read from the source tree.
        dataPaths.applicationFolder = (folder / "config").string();
        dataPaths.dataFolder = ZENTHARA_SOURCE_DIR "/data/";
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = 600.0f;
        project.occupants = 4.0f;
        std::memset(consumptionByUse, 0, sizeof consumptionByUse);
        projectExtras = ExtraValues();
        Language = languageEnglish;
        installSlotWindows();
    }
    // The windows close first, while the slot table and the folder still exist; closing the panel
    // also stores pending edits. Language is global and would otherwise carry over into the next
    // test.
    void TearDown() override {
        closeSlot(summarySlot);
        closeSlot(helpSlot);
        installWindowTable({});
        Language = languageEnglish;
        std::filesystem::remove_all(folder);
    }

    SummaryPanel* open() {
        // localResource picks the dialog for the current Language, so a test has to set the
        // language before it opens the panel.
        auto* panel = qobject_cast<SummaryPanel*>(
            openInSlot(nullptr, summarySlot, localResource("DLG_RESUM"), openSummaryPanel));
        EXPECT_NE(panel, nullptr);
        return panel;
    }

    // The panel shown and active, so that the keyboard focus can move inside it.
    SummaryPanel* openActive() {
        SummaryPanel* panel = open();
        panel->activateWindow();
        // Qt sends focus events only within an active window. Without this wait setFocus() would
        // not make the edits store their text.
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
        return panel;
    }

    // Gives an empty string when the help slot is empty or its window has no browser, so callers
    // can compare without checking pointers.
    QString helpFragment() const {
        auto* area = qobject_cast<HelpArea*>(slotWindow(helpSlot));
        return area && area->browser() ? area->browser()->source().fragment() : QString();
    }

    std::filesystem::path folder;
};

TEST_F(SummaryPanelTest, TypedValuesAreStoredWhenTheFocusLeaves) {
    SummaryPanel* panel = openActive();
    QLineEdit* volume = panel->edit(200);
    QLineEdit* people = panel->edit(201);
    EXPECT_EQ(volume->text(), QLatin1String("600"));
    // The leading number of the text counts and the rest is ignored. Volumes below 25, and text
    // that is no number, become 25. The project keeps the exact value while the box shows it
    // rounded: 42.6 is stored and 43 shown.
    struct Case {
        const char* typed;
        float volume;
        const char* shown;
    } volumes[] = {
        {"10", 25, "25"},          {"1250", 1250, "1250"}, {"abc", 25, "25"},
        {"  42.6m3", 42.6f, "43"}, {"1e3", 1000, "1000"},  {"nan", 25, "25"},
    };
    for (const Case& c : volumes) {
        volume->setFocus();
        volume->setText(QLatin1String(c.typed));
        // Moving the focus to the other box is what makes the panel read, limit and reformat the
        // volume.
        people->setFocus();
        EXPECT_FLOAT_EQ(project.buildingVolume, c.volume) << "typed " << c.typed;
        EXPECT_EQ(volume->text(), QLatin1String(c.shown)) << "typed " << c.typed;
    }
    // The volume member holds the expected number of occupants here. Their lower limit is 0, which
    // is also the result for an empty box.
    Case peopleCases[] = {{"-3", 0, "0"}, {"7.6", 7.6f, "8"}, {"", 0, "0"}};
    for (const Case& c : peopleCases) {
        people->setFocus();
        people->setText(QLatin1String(c.typed));
        volume->setFocus();
        EXPECT_FLOAT_EQ(project.occupants, c.volume) << "typed " << c.typed;
        EXPECT_EQ(people->text(), QLatin1String(c.shown)) << "typed " << c.typed;
    }
}

TEST_F(SummaryPanelTest, ValueIsNotReadWhileTheBoxKeepsTheFocus) {
    SummaryPanel* panel = openActive();
    panel->edit(200)->setFocus();
    panel->edit(200)->setText(QStringLiteral("10"));
    // Lets the event loop run for a while, so that anything the panel does on a timer has had its
    // chance to read the box.
    QTest::qWait(150);
    EXPECT_FLOAT_EQ(project.buildingVolume, 600.0f);
    // A language switch replaces the panel: what was typed is kept.
    closeSlot(summarySlot);
    // The 10 typed above passes through the same lower limit on closing as on a focus change,
    // hence 25.
    EXPECT_FLOAT_EQ(project.buildingVolume, 25.0f);
}

TEST_F(SummaryPanelTest, OtherButtonOnlyForTheFourthUse) {
    project.buildingUse = 3;
    SummaryPanel* panel = open();
    QAbstractButton* other = panel->button(100);
    EXPECT_TRUE(other->isEnabled());
    // Radio buttons 202 to 205 stand for uses 0 to 3, so the use is the id less 202. Starting at
    // use 3 makes the first click a real change that has to disable the button.
    struct Case {
        int radio, use;
        bool enabled;
    } cases[] = {{204, 2, false}, {205, 3, true}, {202, 0, false}, {203, 1, false}, {205, 3, true}};
    for (const Case& c : cases) {
        QTest::mouseClick(panel->button(c.radio), Qt::LeftButton);
        EXPECT_EQ(project.buildingUse, c.use) << "radio " << c.radio;
        EXPECT_EQ(other->isEnabled(), c.enabled) << "radio " << c.radio;
    }
    // A project loaded with another use: the redraw sets both the radio and the button.
    project.buildingUse = 2;
    panel->redrawView();
    EXPECT_TRUE(panel->button(204)->isChecked());
    EXPECT_FALSE(other->isEnabled());
}

TEST_F(SummaryPanelTest, RedrawShowsTheTotalAndTheGauges) {
    // The six shares add up to exactly 10, so the bars are ten times the values: 6 gives 60
    // pixels, 2 gives 20 and 0.25 gives 2.5, truncated to 2.
    const float byUse[6] = {6, 2, 1, 0.5f, 0.25f, 0.25f};
    std::memcpy(consumptionByUse, byUse, sizeof byUse);
    project.sensationTempMean[3] = 30.0f;  // winter: 75 pixels
    project.sensationTempMean[1] = 25.0f;  // summer at its reference: 50
    const char* titles[3] = {"consumption: 10.00 kWh/(m³·year)", "consum: 10.00 kWh/(m³·any)",
                             "consumo: 10.00 kWh/(m³·año)"};
    for (int language = 0; language < 3; ++language) {
        Language = language;
        SummaryPanel* panel = open();
        // SetUp zeroed the project, so this total can only have been stored by opening the panel.
        EXPECT_FLOAT_EQ(project.totalConsumption, 10.0f);
        EXPECT_EQ(panel->group(206)->title(), QString::fromUtf8(titles[language]));
    }
    // The loop's pointer is out of scope; the slot holds the panel opened last.
    SummaryPanel* panel = qobject_cast<SummaryPanel*>(slotWindow(summarySlot));
    const QImage& drawn = panel->surface().image(panel->width(), panel->height());
    const QImage& thermometer = bitmapSlots[thermometerSlot].bitmap;
    const QImage& consumption = bitmapSlots[consumptionSlot].bitmap;
    struct Gauge {
        const char* name;
        const QImage& scale;
        int top, length;
    } gauges[] = {
        {"winter", thermometer, 182, 75},  {"summer", thermometer, 212, 50},
        {"spring", thermometer, 197, 0},   {"heating", consumption, 348, 60},
        {"cooling", consumption, 362, 20}, {"others", consumption, 418, 2},
    };
    for (const Gauge& g : gauges) {
        for (int x = 0; x < gaugeWidth; ++x) {
            // Row 4 of the scale lies in its full-coloured half and row 14 at the same height in
            // its pale half. Spring's temperature is still 0, so its gauge is pale from the first
            // column.
            QRgb expected = g.scale.pixel(x, x < g.length ? 4 : 14);
            // Setting the alpha byte on both sides limits the comparison to the colours.
            ASSERT_EQ(drawn.pixel(gaugeLeft + x, g.top + 4) | 0xff000000, expected | 0xff000000)
                << g.name << " column " << x;
        }
    }
}

TEST_F(SummaryPanelTest, ResultsThatAreNoNumberShowAsNoResult) {
    // One NaN makes the sum NaN. No share can be formed then, so the bars of the uses that do have
    // a number show no result either.
    const float byUse[6] = {NAN, 2, 1, 0.5f, 0.25f, 0.25f};
    std::memcpy(consumptionByUse, byUse, sizeof byUse);
    project.sensationTempMean[3] = NAN;  // winter
    project.sensationTempMean[1] = 25.0f;
    // An infinite value counts as no result and is not limited to a full square, as a finite value
    // above 1 is.
    project.interiorDaylight = INFINITY;
    SummaryPanel* panel = open();
    EXPECT_EQ(panel->group(206)->title(), QStringLiteral("consumption: no result"));
    const QImage& drawn = panel->surface().image(panel->width(), panel->height());
    // The colour that marks a missing result, so that it can be told from a gauge of length 0.
    const QRgb pale = 0xebebeb;
    struct Place {
        const char* name;
        int x, y;
        bool noResult;
    } places[] = {
        {"winter gauge", gaugeLeft + 2, 182 + 1, true},
        {"summer gauge", gaugeLeft + 2, 212 + 1, false},
        {"heating bar: the total is no number", gaugeLeft + 2, 348 + 1, true},
        {"others bar", gaugeLeft + 2, 418 + 1, true},
        {"daylight square", 30 + 2, 264 + 2, true},
    };
    // Compares both ways: summer's gauge, which has a valid temperature, must not show the marking
    // colour.
    for (const Place& p : places)
        EXPECT_EQ((drawn.pixel(p.x, p.y) & 0xffffff) == pale, p.noResult) << p.name;
}

// Each season's comfort gauge tells, as a tooltip, the share of the season's half hours
// within category II of EN 16798-1: at 20 degC outside summer's band is 21.4 to 28.4
// degC, and three quarters of its half hours at 25 degC lie within it.
TEST_F(SummaryPanelTest, ComfortGaugeToolTipGivesTheCategoryIIShare) {
    for (int i = 0; i < seriesLength; ++i) {
        project.exteriorTempSeries[summer][i] = 20.0f;
        project.sensationTempSeries[summer][i] = i % 4 == 0 ? 30.0f : 25.0f;
    }
    // A single half hour that is no number leaves the whole season without a share.
    project.sensationTempSeries[autumn][7] = std::nanf("");
    SummaryPanel* panel = open();
    // The points test the edges of the sensitive area: its first pixel and the one at 99, 9 belong
    // to it, the column left of it does not, and the consumption bars give no tip. Winter's series
    // are all zero, far below the band, hence 0 %.
    const struct {
        QPoint at;
        const char* tip;
    } cases[] = {
        {QPoint(gaugeLeft + 50, comfortGaugeTop[summer] + 5), "cat. II: 75 %"},
        {QPoint(gaugeLeft, comfortGaugeTop[summer]), "cat. II: 75 %"},
        {QPoint(gaugeLeft + 99, comfortGaugeTop[winter] + 9), "cat. II: 0 %"},
        {QPoint(gaugeLeft + 10, comfortGaugeTop[autumn] + 5), "cat. II: no result"},
        {QPoint(gaugeLeft - 1, comfortGaugeTop[summer] + 5), ""},
        {QPoint(gaugeLeft + 50, consumptionBarTop[0] + 5), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panel->gaugeToolTip(c.at).toStdString(), c.tip) << c.at.x() << "," << c.at.y();
}

TEST_F(SummaryPanelTest, SquaresAreCopiedToTheirPlaces) {
    // Half daylight turns the square white from row 26 down, so rows 20 and 30 below lie on either
    // side of the boundary.
    project.interiorDaylight = 0.5f;
    SummaryPanel* panel = open();
    const QImage& drawn = panel->surface().image(panel->width(), panel->height());
    EXPECT_EQ(drawn.pixel(56, 264 + 20) & 0xffffff, 0xc8c8c8u);
    EXPECT_EQ(drawn.pixel(56, 264 + 30) & 0xffffff, 0xffffffu);
    // The top left corner of the square is part of its black outline.
    EXPECT_EQ(drawn.pixel(30, 264) & 0xffffff, 0u);
    // Noise: interior below 20 dB leaves the square grey.
    EXPECT_EQ(drawn.pixel(164, 264 + 40) & 0xffffff, 0xc8c8c8u);
}

TEST_F(SummaryPanelTest, PanelPublishesItsSizeAndDrawsItsCaption) {
    const char* captions[3] = {"Detailed data", "Dades detallades", "Datos detallados"};
    for (int language = 0; language < 3; ++language) {
        Language = language;
        SummaryPanel* panel = open();
        // Opening the panel updates the global size. The height is the same in all three
        // languages, while the width is compared with the panel's own.
        EXPECT_EQ(summaryPanelSize, QSize(panel->width(), 542));
        EXPECT_EQ(panel->height(), 542);
        EXPECT_EQ(panel->button(101)->text(), QLatin1String(captions[language]));
        EXPECT_EQ(panel->button(101)->font().pixelSize(), 20);
    }
}

// The consumption per m2 of floor or per m3 of volume, as the user last chose; the primary
// energy and CO2 beside it, with the floor area said to be estimated.
TEST_F(SummaryPanelTest, TheUnitToggleIsRememberedAndShowsTheFiguresPerFloorArea) {
    const float byUse[6] = {6, 2, 1, 0.5f, 0.25f, 0.25f};
    std::memcpy(consumptionByUse, byUse, sizeof byUse);
    SummaryPanel* panel = openActive();
    EXPECT_EQ(panel->group(206)->title(), QString::fromUtf8("consumption: 10.00 kWh/(m³·year)"));
    QTest::mouseClick(panel->button(209), Qt::LeftButton);
    // 10 kWh per m3 of 600 m3, over 200 m2 estimated from the volume
    EXPECT_EQ(panel->group(206)->title(), QString::fromUtf8("consumption: 30.00 kWh/(m²·year)"));
    // The choice is kept outside the panel, which is why it can still be read after the panel is
    // closed below.
    EXPECT_TRUE(summaryPerFloorArea());
    EXPECT_TRUE(panel->label(208)->text().startsWith(QLatin1String("EP ")));
    EXPECT_TRUE(panel->label(208)->toolTip().contains(QString::fromUtf8("200 m² (estimated)")))
        << panel->label(208)->toolTip().toStdString();

    // Closing first makes open() build a new panel, whose button and title must then come from the
    // remembered choice.
    closeSlot(summarySlot);
    panel = open();
    EXPECT_TRUE(panel->button(209)->isChecked()) << "the choice outlives the panel";
    EXPECT_EQ(panel->group(206)->title(), QString::fromUtf8("consumption: 30.00 kWh/(m²·year)"));
    // A second click goes back to volume, which shows that the toggle clears the remembered choice
    // as well as setting it.
    QTest::mouseClick(panel->button(209), Qt::LeftButton);
    EXPECT_FALSE(summaryPerFloorArea());
}

// What a button opened: the modal dialog's class, resource and owner.
struct OpenedDialog {
    QString className;
    QString resource;
    QWidget* owner = nullptr;
};

// Clicks the button and answers the modal dialog it opens by closing it.
OpenedDialog modalOpenedBy(QAbstractButton* button) {
    // Stays empty, with a null owner, if no template dialog appears, and the caller's comparisons
    // then fail.
    OpenedDialog seen;
    // The timer is set before the click because click() does not return while a modal dialog is
    // open. The dialog's own event loop fires it.
    QTimer::singleShot(0, [&seen] {
        if (auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget())) {
            // Everything is copied before the dialog closes. The meta object gives the name of the
            // actual subclass, not of TemplateDialog.
            seen = {QLatin1String(dialog->metaObject()->className()), dialog->resource(),
                    dialog->parentWidget()};
            // Ends the dialog's event loop, without which click() would never return.
            dialog->close();
        }
    });
    button->click();
    return seen;
}

TEST_F(SummaryPanelTest, ButtonsOpenTheirDialogsAndTheDetailedData) {
    // A plain widget stands in for the detailed view and carries the requested resource as its
    // object name, so the test can see which one was asked for.
    setSlotProcedure(detailedDataSlot, [](QWidget* parent, const QString& resource) -> QWidget* {
        auto* view = new QWidget(parent);
        view->setObjectName(resource);
        return view;
    });
    // Button 100 is enabled only for use 3, and click() does nothing on a disabled button.
    project.buildingUse = 3;
    SummaryPanel* panel = open();
    OpenedDialog use = modalOpenedBy(panel->button(100));
    EXPECT_EQ(use.className, QLatin1String("BuildingUseDialog"));
    EXPECT_EQ(use.resource, QLatin1String("DLG_PARAMETROSEDIFICIO_ENG"));
    EXPECT_EQ(use.owner, panel->window());
    OpenedDialog efficiency = modalOpenedBy(panel->button(102));
    EXPECT_EQ(efficiency.className, QLatin1String("EfficiencyDialog"));
    EXPECT_EQ(efficiency.resource, QLatin1String("DLG_EFFICIENCY_ENG"));
    EXPECT_EQ(efficiency.owner, panel->window());
    OpenedDialog carriers = modalOpenedBy(panel->button(103));
    EXPECT_EQ(carriers.className, QLatin1String("EnergyCarriersDialog"));
    EXPECT_EQ(carriers.resource, QLatin1String("DLG_CARRIERS_ENG"));
    panel->button(101)->click();
    QWidget* first = slotWindow(detailedDataSlot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QLatin1String("DLG_DETAILEDDATA_ENG"));
    panel->button(101)->click();
    // A second click must leave a window in the slot and not act as a toggle. It is not compared
    // with the first, since the slot may hold a new one.
    EXPECT_NE(slotWindow(detailedDataSlot), nullptr);
    closeSlot(detailedDataSlot);
    setSlotProcedure(detailedDataSlot, nullptr);
}

TEST_F(SummaryPanelTest, HotSpotsOpenTheGlossaryAtTheirEntry) {
    SummaryPanel* panel = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    struct Case {
        int id;
        const char* anchor;
    } cases[] = {{900, "Heating"}, {903, "Hot_water"}, {905, "Others"}, {906, "Eln"}, {907, "Li"}};
    for (const Case& c : cases) {
        // The ids cover both kinds of hot spot, group boxes and labels, which get their clicks in
        // different ways.
        QWidget* control = panel->control(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        // A frame lets its clicks through to the panel; a label passes them on.
        QPoint inside = control->geometry().topLeft() + QPoint(3, 3);
        if (qobject_cast<QGroupBox*>(control))
            QTest::mouseClick(panel, Qt::LeftButton, {}, inside);
        else
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(helpFragment(), QLatin1String(c.anchor)) << "control " << c.id;
    }
    // The loop left the help open. With its slot emptied first, a null slot after the next click
    // proves that this click opened nothing.
    closeSlot(helpSlot);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 140));
    EXPECT_EQ(slotWindow(helpSlot), nullptr) << "a click outside the hot spots opens no help";
}

}  // namespace
