// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/location_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>

#include "climate/climate_database.h"
#include "climate/map_view.h"
#include "climate/map_view_picture.h"
#include "climate/zone_map.h"
#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"
#include "tests/shell/shell_test_support.h"

namespace {

// Drives the location window with simulated presses, timer ticks, releases and typed text, and
// compares the project record, the map view and the window's fields. A press applies the chosen
// tool once and each tick repeats it; the set tool moves the point on the press, while the climate
// and the other site values follow on the release. Dialogs block the mouse event that opens them,
// so their answers are prepared beforehand. The project, zone map, climate database and language
// are global: loops that change them call SetUp again, and close the window before the next case
// opens it.
constexpr QPoint panelCentre{mapPanelLeft + 250, mapPanelTop + 250};

class LocationWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        fillClimateDefaults();
        std::memset(ZoneMap, 40, sizeof ZoneMap);  // all land of zone 40
        std::strcpy(ClimateDatabase[40].name, "Lyon");
        ClimateDatabase[40].referenceHeight = 200.0f;
        // The middle of the 1200 x 998 map. In the whole view the panel's centre pixel 250 falls
        // on it, 250 x 1200 / 500 = 600 and 250 x 998 / 500 = 499, so a click there with the set
        // tool leaves the point in place.
        project.mapX = 600;
        project.mapY = 499;
        project.buildingVolume = 600.0f;
        project.shapeCompactness = 0.6f;
        project.shapeSlenderness = 0.4f;
        project.climateZone = 40;
        // The edited climate must equal its zone's record, or it would count as the user's work
        // and moving the point would raise a question.
        copyClimateRecord(ClimateDatabase[40], project.climateEdited);
        Language = languageEnglish;
        // The chosen map outlives the window, so a test that switches overlays would otherwise
        // affect the next one.
        selectLocationBitmap(0);
    }
    void TearDown() override {
        closeSlot(locationSlot);
        Language = languageEnglish;
    }

    // Opens the window through its slot, as closeSlot in TearDown expects, and waits until it is
    // active: Qt gives keyboard focus only in an active window, and the fields store their values
    // when the focus leaves them.
    LocationWindow* open() {
        auto* window = qobject_cast<LocationWindow*>(
            openInSlot(nullptr, locationSlot, localResource("DLG_UBICACION"), openLocationWindow));
        EXPECT_NE(window, nullptr);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Holds the answers to the dialogs a test expects. They are queued before the mouse event,
    // which does not return until its dialog is closed; pending() at 0 afterwards shows that each
    // one was used.
    ModalScript script;

    // Only fills the field. The value reaches the project when the focus moves on or the window
    // closes, so the caller has to do one of these before checking it.
    static void type(LocationWindow* window, int id, const char* text) {
        window->edit(id)->setFocus();
        window->edit(id)->setText(QString::fromLatin1(text));
    }
};

TEST_F(LocationWindowTest, HoldingTheButtonZoomsStepByStep) {
    LocationWindow* window = open();
    QTest::mousePress(window, Qt::LeftButton, {}, panelCentre);
    EXPECT_TRUE(window->pressed());
    // The press itself is the first step. A step takes 1% of the whole map, 12 of 1200 cells, so
    // the two ticks below lead to 1200 - 3 x 12 = 1164.
    EXPECT_FLOAT_EQ(MapView.viewWidth, 1188.0f);
    EXPECT_FLOAT_EQ(MapView.viewHeight, 988.02f);
    window->tick();
    window->tick();
    EXPECT_FLOAT_EQ(MapView.viewWidth, 1164.0f);
    // The pointer at the panel's centre moves nothing.
    EXPECT_FLOAT_EQ(MapView.centreX, 600.0f);
    EXPECT_FLOAT_EQ(MapView.centreY, 499.0f);

    QTest::mouseRelease(window, Qt::LeftButton, {}, panelCentre);
    EXPECT_FALSE(window->pressed());
}

// A click with the zoom or move tool once re-applied the location on its release, which
// replaced edited climate data and a detailed skin (and doubled the heating) unasked. A
// release that leaves the point where it was applies nothing.
TEST_F(LocationWindowTest, AReleaseThatLeavesThePointWhereItWasChangesNothing) {
    const struct {
        const char* click;
        int radio;
    } cases[] = {
        {"zoom in", 112},
        {"zoom out", 111},
        {"move", 113},
        {"set tool on the point itself", 114},
    };
    for (const auto& c : cases) {
        // A height the zone does not have: applying the location would put 200 here, so 999 shows
        // that nothing was applied.
        project.siteHeight = 999.0f;
        project.detailedSkinDefined = 1;
        project.skinOrientations[orientationS].categories[categoryTransparentFixed].pct = 40.0f;
        project.climateEdited.seasons[3].durationDays = 120.0f;
        LocationWindow* window = open();
        QTest::mouseClick(window->button(c.radio), Qt::LeftButton);
        // Taken after the window is open and the tool chosen, so the comparison covers just the
        // press, the tick and the release.
        const auto before = std::make_unique<ProjectRecord>(project);
        QTest::mousePress(window, Qt::LeftButton, {}, panelCentre);
        window->tick();
        QTest::mouseRelease(window, Qt::LeftButton, {}, panelCentre);
        EXPECT_EQ(std::memcmp(&project, before.get(), sizeof project), 0) << c.click;
        EXPECT_EQ(window->edit(103)->text(), QLatin1String("999")) << c.click;
        closeSlot(locationSlot);
    }
    EXPECT_EQ(script.pending(), 0);
}

// Moving the point replaces the climate with the new zone's and the skin with the
// shape's: with a detailed skin or edited climate data the window asks first, "no"
// keeps location, climate and skin, "yes" applies the new location.
TEST_F(LocationWindowTest, MovingThePointAsksBeforeReplacingTheUsersWork) {
    const QPoint elsewhere(mapPanelLeft + 100, mapPanelTop + 200);  // cell (240, 399)
    const struct {
        bool detailedSkin, editedClimate;
        int answer;  // 100 yes, 101 no, 0 no question
        const char* lines;
    } cases[] = {
        {false, false, 0, ""},
        {true, false, 101, "detailed skin surfaces have been defined.\r\nthis information"},
        {true, false, 100, "detailed skin surfaces have been defined.\r\nthis information"},
        {false, true, 101, "the climate data have been modified.\r\nthis information"},
        {true, true, 100,
         "detailed skin surfaces have been defined.\r\nthe climate data have been "
         "modified.\r\nthis information"},
    };
    for (const auto& c : cases) {
        // The previous case may have moved the point and replaced climate and skin, so each one
        // starts from the fixture's state again.
        SetUp();
        project.siteHeight = 999.0f;
        project.detailedSkinDefined = c.detailedSkin ? 1 : 0;
        // The zone's record has 0 here, so 3 makes the climate count as edited; after a yes the 0
        // is back.
        if (c.editedClimate) project.climateEdited.seasons[3].dayB[valueT] = 3.0f;
        LocationWindow* window = open();
        QTest::mouseClick(window->button(114), Qt::LeftButton);
        const auto before = std::make_unique<ProjectRecord>(project);
        QString asked;
        // Without work to lose no answer is queued, as no question may come.
        if (c.answer != 0)
            script.expect([&asked, &c](QWidget* dialog) {
                auto* question = qobject_cast<YesNoDialog*>(dialog);
                ASSERT_NE(question, nullptr);
                asked = question->text();
                question->button(c.answer)->click();
            });
        QTest::mousePress(window, Qt::LeftButton, {}, elsewhere);
        QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
        const std::string label = std::string(c.lines) + " answer " + std::to_string(c.answer);
        EXPECT_EQ(script.pending(), 0) << label;
        if (c.answer != 0) {
            // Only the lines that name the losses are compared here; the closing question is the
            // subject of the language test.
            EXPECT_TRUE(asked.startsWith(QString::fromLatin1(c.lines))) << asked.toStdString();
        }
        if (c.answer == 101) {
            // The press has already written the new cell, so a "no" has to put the old point back
            // as well. The snapshot from before the press proves it for the whole record.
            EXPECT_EQ(std::memcmp(&project, before.get(), sizeof project), 0)
                << label << ": location, climate and skin as they were";
        } else {
            EXPECT_EQ(project.mapX, 240) << label;
            EXPECT_FLOAT_EQ(project.latitude, latitudeAt(240.0f, 399.0f)) << label;
            EXPECT_FLOAT_EQ(project.siteHeight, 200.0f) << label;
            EXPECT_EQ(project.detailedSkinDefined, 0) << label;
            EXPECT_FLOAT_EQ(project.climateEdited.seasons[3].dayB[valueT], 0.0f) << label;
        }
        closeSlot(locationSlot);
    }
}

TEST_F(LocationWindowTest, TheQuestionIsAskedInTheCurrentLanguage) {
    // Indexed by the language constant, so the order must follow their values. The Spanish text is
    // split after its first character because the E that follows is a hexadecimal digit and would
    // be read as part of the escape.
    const char* ends[] = {"Are you sure?", "Est\xc3\xa0 segur?",
                          "\xc2\xbf"
                          "Est\xc3\xa1 seguro?"};
    for (int language : {languageEnglish, languageCatalan, languageSpanish}) {
        SetUp();
        // Must follow SetUp, which sets the language back to English.
        Language = language;
        project.detailedSkinDefined = 1;
        LocationWindow* window = open();
        window->selectTool(mapToolSetLocation);
        QString asked, caption;
        script.expect([&](QWidget* dialog) {
            auto* question = qobject_cast<YesNoDialog*>(dialog);
            ASSERT_NE(question, nullptr);
            asked = question->text();
            caption = question->windowTitle();
            // The answer is no, so the detailed skin must still be there below.
            question->button(101)->click();
        });
        const QPoint elsewhere(mapPanelLeft + 100, mapPanelTop + 200);
        QTest::mousePress(window, Qt::LeftButton, {}, elsewhere);
        QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
        EXPECT_TRUE(asked.endsWith(QString::fromUtf8(ends[language]))) << asked.toStdString();
        EXPECT_EQ(project.detailedSkinDefined, 1) << language;
        closeSlot(locationSlot);
    }
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(LocationWindowTest, TheMoveToolShiftsByFivePercentOfThePointerOffset) {
    LocationWindow* window = open();
    QTest::mousePress(window, Qt::LeftButton, {}, panelCentre);
    // The whole map fills the view and leaves no room to move, so the view is narrowed first: one
    // step for the press and 50 for the ticks give 1200 - 51 x 12 = 588.
    for (int i = 0; i < 50; ++i)
        window->tick();
    QTest::mouseRelease(window, Qt::LeftButton, {}, panelCentre);
    ASSERT_FLOAT_EQ(MapView.viewWidth, 588.0f);

    QTest::mouseClick(window->button(113), Qt::LeftButton);
    EXPECT_EQ(MapView.mapTool, mapToolMove);
    EXPECT_EQ(toolCursor, 4);
    const QPoint rightEdge(mapPanelLeft + 499, panelCentre.y());
    QTest::mousePress(window, Qt::LeftButton, {}, rightEdge);
    EXPECT_FLOAT_EQ(MapView.viewWidth, 588.0f);
    // The pointer is 249 pixels right of the centre of a 500 pixel panel. That is 588 x 249 / 500
    // = 292.8 cells, and 5% of it moves the centre by 14.64 to 614.64.
    EXPECT_FLOAT_EQ(MapView.centreX, static_cast<float>(600.0 + 588.0 * 249 / 500 * 0.05));
    EXPECT_FLOAT_EQ(MapView.centreY, 499.0f);
    QTest::mouseRelease(window, Qt::LeftButton, {}, rightEdge);
}

TEST_F(LocationWindowTest, DraggingOutOfTheMapAppliesNothing) {
    LocationWindow* window = open();
    project.siteHeight = 999.0f;
    QTest::mousePress(window, Qt::LeftButton, {}, panelCentre);
    // Leaving the map ends the press at once, so the release that follows has nothing to apply.
    QTest::mouseMove(window, QPoint(600, panelCentre.y()));
    EXPECT_FALSE(window->pressed());
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, panelCentre.y()));
    EXPECT_FLOAT_EQ(project.siteHeight, 999.0f);
    // Still the 0 from SetUp; applying the location would have computed it.
    EXPECT_FLOAT_EQ(project.latitude, 0.0f);
    // Moving back in without the button zooms no further.
    QTest::mouseMove(window, panelCentre);
    EXPECT_FLOAT_EQ(MapView.viewWidth, 1188.0f);
}

TEST_F(LocationWindowTest, TheSetToolPlacesThePointUnderThePointer) {
    LocationWindow* window = open();
    QTest::mouseClick(window->button(114), Qt::LeftButton);
    EXPECT_EQ(toolCursor, 5);
    const QPoint at(mapPanelLeft + 100, mapPanelTop + 200);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // Panel pixel (100, 200) in the whole view: 100 x 1200 / 500 = 240, and 200 x 998 / 500 =
    // 399.2, cut to 399.
    EXPECT_EQ(project.mapX, 240);
    EXPECT_EQ(project.mapY, 399);
    EXPECT_FLOAT_EQ(project.latitude, 0.0f);  // not before the release
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_FLOAT_EQ(project.latitude, latitudeAt(240.0f, 399.0f));
    EXPECT_EQ(window->edit(100)->text(), QString::asprintf("%.2f", project.latitude));
    EXPECT_FLOAT_EQ(MapView.viewWidth, 1200.0f);
}

TEST_F(LocationWindowTest, TheUndefinedZoneWarningEndsThePress) {
    ZoneMap[240 * zoneMapHeight + 399] = 50;  // a zone without climate data
    // These globals keep the column and row of the last warning, and a cell that shares either one
    // raises no new warning. A value left by another test could thus silence this one.
    warnedX = warnedY = 0;
    LocationWindow* window = open();
    QTest::mouseClick(window->button(114), Qt::LeftButton);
    project.siteHeight = 999.0f;
    bool warned = false;
    // Set up before the press, because the message box holds the press until it is closed; the
    // timer fires inside the box's own event loop. If no box appears, warned stays false.
    QTimer::singleShot(0, [&warned] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warned = box->text() == QString::fromUtf8(undefinedZoneText);
            box->accept();
        }
    });
    const QPoint at(mapPanelLeft + 100, mapPanelTop + 200);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(warned);
    EXPECT_FALSE(window->pressed());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_FLOAT_EQ(project.siteHeight, 999.0f);
    // The press had moved the point to column 240; the warning puts it back, so point and climate
    // still belong together.
    EXPECT_EQ(project.mapX, 600) << "the point stays where the location was applied";
    EXPECT_EQ(project.mapY, 499);
    // Warned once: the next click there takes the default values.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(project.mapX, 240);
    // The zone without data is replaced by the fallback zone, as in applyLocation.
    EXPECT_EQ(project.climateZone, fallbackZone);
}

TEST_F(LocationWindowTest, SiteValuesAreKeptInRangeWhenTheFocusLeaves) {
    LocationWindow* window = open();
    // A height that had to be brought into range is shown with two decimals, one accepted as typed
    // without any. Text that is no number reads as 0, which is in range and so shows as "0". The
    // density has two decimals in both cases.
    const struct {
        int id;
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {
        {103, "-5", 0.0f, "0.00"},
        {103, "350", 350.0f, "350"},
        {104, "20", 15.0f, "15.00"},
        {104, "-1", 0.0f, "0.00"},
        {104, "3", 3.0f, "3.00"},
        {103, "abc", 0.0f, "0"},
        // No site of the map lies above 4810 m.
        {103, "1e30", 4810.0f, "4810.00"},
        {103, "4810", 4810.0f, "4810"},
    };
    for (const auto& c : cases) {
        type(window, c.id, c.typed);
        // Moving to the other field is what stores the value and rewrites the text.
        window->edit(c.id == 103 ? 104 : 103)->setFocus();
        const float stored = c.id == 103 ? project.siteHeight : project.urbanDensity;
        EXPECT_FLOAT_EQ(stored, c.stored) << c.typed;
        EXPECT_EQ(window->edit(c.id)->text(), QLatin1String(c.shown)) << c.typed;
    }
    type(window, 104, "20");
    // Closing must store a field that still has the focus, and limit it too: 20 becomes 15. The
    // urban factor follows, 15 / 16.5 = 0.909.
    window->close();
    EXPECT_FLOAT_EQ(project.urbanDensity, 15.0f);
    EXPECT_NEAR(project.urbanFactor, 0.909f, 0.0005f);
}

TEST_F(LocationWindowTest, TheOverlayBoxesChooseTheMapAndShowItOnReopening) {
    LocationWindow* window = open();
    QTest::mouseClick(window->button(116), Qt::LeftButton);
    // The two boxes add up to the map's number: 116 counts 2 and 115 counts 1, so both together
    // give 3, and clearing 116 at the end leaves 1.
    EXPECT_EQ(selectedLocationBitmap(), 2);
    QTest::mouseClick(window->button(115), Qt::LeftButton);
    EXPECT_EQ(selectedLocationBitmap(), 3);
    window->close();
    window = open();
    EXPECT_TRUE(window->button(115)->isChecked());
    EXPECT_TRUE(window->button(116)->isChecked());
    QTest::mouseClick(window->button(116), Qt::LeftButton);
    EXPECT_EQ(selectedLocationBitmap(), 1);
}

TEST_F(LocationWindowTest, FieldsShowTheRecordInTheirFormats) {
    // A negative distance means that no sea was found within reach and shows as ">100". Others are
    // rounded to whole numbers, so 99.6 shows as "100" without the sign.
    const struct {
        float seaDistance;
        const char* shown;
    } cases[] = {{-1.0f, ">100"}, {0.0f, "0"}, {7.4f, "7"}, {99.6f, "100"}};
    for (const auto& c : cases) {
        // Set before the window opens, since opening fills the fields from the record.
        project.seaDistance = c.seaDistance;
        project.latitude = 41.404f;
        LocationWindow* window = open();
        EXPECT_EQ(window->edit(102)->text(), QLatin1String(c.shown)) << c.seaDistance;
        EXPECT_EQ(window->edit(100)->text(), QLatin1String("41.40"));
        closeSlot(locationSlot);
    }
}

TEST_F(LocationWindowTest, RegistersItsHelpHotSpots) {
    open();
    const HelpRegionTable& table = helpRegionTables[helpLocation];
    // Stops the test on a different count, because the last region is read by its index below.
    ASSERT_EQ(table.count, 6);
    EXPECT_STREQ(table.regions[0].anchor, "radiation");
    EXPECT_STREQ(table.regions[5].anchor, "Urban_density");
}

}  // namespace
