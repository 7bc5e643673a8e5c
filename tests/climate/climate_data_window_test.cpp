// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/climate_data_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <memory>

#include "climate/climate_database.h"
#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "shell/ui_text.h"

namespace {

// Drives a real ClimateDataWindow by filling its boxes, moving the focus and clicking its buttons,
// then compares the texts shown with the project's edited climate. The fixture fills one zone of
// the global ClimateDatabase, copies it to project.climateEdited and opens the window on that
// zone. A typed text reaches the edited copy when the focus leaves its box, when the season
// changes or when the window is accepted or closed; cancelling brings the database values back.
// Both records are globals, so the fixture sets them up again before each test.
constexpr int zone = 40;

class ClimateDataWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        fillClimateDefaults();
        ClimateRecord& record = ClimateDatabase[zone];
        std::strcpy(record.name, "Lyon");
        for (int s = 0; s < 4; ++s) {
            record.seasons[s].durationDays = 91.0f;
            for (int v = 0; v < dayValueCount; ++v) {
                // Winter is season 3, so its R of day type A is 30 + 0 + 1 = 31 and its T of day
                // type B is 30 + 1 + 2 = 33, the numbers the opening test expects on screen.
                record.seasons[s].dayA[v] = 10.0f * s + v + 1.0f;
                record.seasons[s].dayB[v] = 10.0f * s + v + 2.0f;
                record.seasons[s].dayC[v] = 10.0f * s + v + 3.0f;
            }
        }
        project.climateZone = zone;
        copyClimateRecord(record, project.climateEdited);
        Language = languageEnglish;
        window = std::make_unique<ClimateDataWindow>(nullptr,
                                                     localResource("DLG_MODIFICARDATOSCLIMATICOS"));
        window->show();
        window->activateWindow();
        // The tests depend on boxes gaining and losing the focus, which needs an active window. A
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Leaves the focus in the box, so the text is still pending on return. A second call for
    // another box moves the focus and so ends the first edit.
    void type(int id, const char* text) {
        window->edit(id)->setFocus();
        window->edit(id)->setText(QString::fromLatin1(text));
    }
    QString shown(int id) const { return window->edit(id)->text(); }
    // Refers to the project's edited copy, not to the database, so it shows what the window has
    // stored so far.
    SeasonClimate& winter() { return project.climateEdited.seasons[3]; }

    std::unique_ptr<ClimateDataWindow> window;
};

TEST_F(ClimateDataWindowTest, OpensOnWinter) {
    EXPECT_EQ(window->seasonShown(), 3);
    EXPECT_EQ(window->combo(100)->currentText(), QLatin1String("winter"));
    EXPECT_EQ(window->combo(100)->itemText(0), QLatin1String("spring"));
    EXPECT_EQ(shown(101), QLatin1String("91"));
    EXPECT_EQ(shown(102), QLatin1String("ABCABCABCABCAB"));
    EXPECT_EQ(shown(200), QLatin1String("31"));    // R of day type A, "%.0f"
    EXPECT_EQ(shown(210), QLatin1String("33.0"));  // T of day type B, "%.1f"
}

TEST_F(ClimateDataWindowTest, DayValuesAreKeptInTheirRanges) {
    const struct {
        int id;
        const char* typed;
        int dayType;
        int value;
        float stored;
        const char* shown;
    } cases[] = {
        {200, "350", 0, valueR, 300.0f, "300"},  {201, "-30", 0, valueT, -20.0f, "-20.0"},
        {203, "2", 0, valueHrel, 10.0f, "10"},   {207, "120000", 0, valueE, 120000.0f, "120000"},
        {214, "400", 1, valueDV, 359.0f, "359"}, {226, "x", 2, valueL, 10.0f, "10"},
    };
    // Boxes run through nine values per day type: A from 200, B from 209, C from 218. So 214 is
    // value 5 of B and 226 value 8 of C. A text without a number ends at the lower limit.
    for (const auto& c : cases) {
        type(c.id, c.typed);
        window->edit(101)->setFocus();
        const DayValues& day = c.dayType == 0   ? winter().dayA
                               : c.dayType == 1 ? winter().dayB
                                                : winter().dayC;
        EXPECT_FLOAT_EQ(day[c.value], c.stored) << c.typed;
        EXPECT_EQ(shown(c.id), QLatin1String(c.shown)) << c.typed;
    }
}

// Letters in the duration once stored a season of 0 days: its heating vanished while its
// interior temperature still showed. A season lasts 1 to 366 days.
TEST_F(ClimateDataWindowTest, ASeasonLastsOneToThreeHundredSixtySixDays) {
    const struct {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {
        {"abc", 1.0f, "1"},     {"0", 1.0f, "1"},       {"-20", 1.0f, "1"},
        {"400", 366.0f, "366"}, {"120", 120.0f, "120"},
    };
    for (const auto& c : cases) {
        type(101, c.typed);
        // The duration box is the one under test here, so the focus has to go to another box to
        // end the edit.
        window->edit(200)->setFocus();
        EXPECT_FLOAT_EQ(winter().durationDays, c.stored) << c.typed;
        EXPECT_EQ(shown(101), QLatin1String(c.shown)) << c.typed;
    }
}

TEST_F(ClimateDataWindowTest, TheAverageColumnFollowsTheTypedTexts) {
    type(102, "AAAAAAAAAAAAAA");
    for (int v = 0; v < dayValueCount; ++v)
        EXPECT_EQ(shown(227 + v).toDouble(), shown(200 + v).toDouble()) << v;
    // A shorter sequence: the positions behind it count for no day type.
    type(102, "AAAAAAA");
    // Seven of the 14 positions are A, so the average is 7 * 28 / 14 = 14. The focus is still in
    // box 200, so the column cannot wait for the value to be stored.
    type(200, "28");
    EXPECT_EQ(shown(227), QLatin1String("14"));
}

TEST_F(ClimateDataWindowTest, ChangingTheSeasonStoresTheShownOneFirst) {
    type(200, "77");
    type(102, "CCC");
    // Setting the index from code leaves the focus in box 102, so the season change itself has to
    // store the pending CCC, and into winter rather than spring.
    window->combo(100)->setCurrentIndex(0);
    EXPECT_FLOAT_EQ(winter().dayA[valueR], 77.0f);
    EXPECT_EQ(std::string(winter().sequence, 4), std::string("CCC\0", 4));
    // The letters behind the typed ones keep their place in the field.
    EXPECT_EQ(winter().sequence[4], 'B');
    EXPECT_EQ(window->seasonShown(), 0);
    EXPECT_EQ(shown(200), QLatin1String("1"));
    EXPECT_EQ(shown(102), QLatin1String("ABCABCABCABCAB"));
}

TEST_F(ClimateDataWindowTest, CancelRestoresEverySeasonFromTheDatabase) {
    type(200, "77");
    // This stores the 77 in winter, so cancelling has to undo a season that is no longer shown as
    // well as the one on screen.
    window->combo(100)->setCurrentIndex(0);
    type(101, "10");
    type(201, "5");
    window->button(301)->click();
    EXPECT_FALSE(window->isVisible());
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(std::memcmp(&project.climateEdited.seasons[s], &ClimateDatabase[zone].seasons[s],
                              sizeof(SeasonClimate)),
                  0)
            << s;
    // Box 201 still held the typed 5 when the window was cancelled. Storing it now would replace
    // spring's 0 + 1 + 1 = 2.
    window.reset();  // destroying the window stores nothing afterwards
    EXPECT_FLOAT_EQ(project.climateEdited.seasons[0].dayA[valueT], 2.0f);
}

// Protects the fault fix: the box that still has the focus is not lost on leaving.
TEST_F(ClimateDataWindowTest, AcceptAndCloseKeepWhatIsStillTyped) {
    type(200, "88");
    type(102, "AAB");
    window->button(300)->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FLOAT_EQ(winter().dayA[valueR], 88.0f);
    EXPECT_EQ(winter().sequence[2], 'B');
    EXPECT_EQ(winter().sequence[3], '\0');

    window->show();
    type(208, "60");
    window->close();
    EXPECT_FLOAT_EQ(winter().dayA[valueL], 60.0f);
}

TEST_F(ClimateDataWindowTest, RegistersItsHelpHotSpots) {
    const HelpRegionTable& table = helpRegionTables[helpClimateData];
    // A wrong count ends the test here, before regions 0 and 4 are read.
    ASSERT_EQ(table.count, 9);
    EXPECT_STREQ(table.regions[0].anchor, "R");
    EXPECT_STREQ(table.regions[4].anchor, "W_speed");
}

}  // namespace
