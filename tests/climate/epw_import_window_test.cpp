// SPDX-License-Identifier: GPL-3.0-or-later
// The import of a weather file from the windows: the climate data window's button and the
// file menu's command, the file dialog, the refusal of a faulty file, the question before
// work is lost, and the windows that show the new site.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <cstring>
#include <memory>
#include <string>

#include "climate/climate_data_window.h"
#include "climate/climate_database.h"
#include "climate/epw_import.h"
#include "climate/location.h"
#include "climate/location_window.h"
#include "climate/zone_map.h"
#include "shell/edit_history.h"
#include "shell/modeless_slots.h"
#include "support/synthetic_weather.h"
#include "tests/shell/shell_test_support.h"

namespace {

constexpr int importButton = 302;
constexpr int cancelButton = 301;
constexpr int noButton = 101;
constexpr int yesButton = 100;

class EpwImportWindowTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(loadZoneMap(ZENTHARA_SOURCE_DIR "/data/MAPZONES.MZO"));
        ASSERT_TRUE(loadClimateDatabase(ZENTHARA_SOURCE_DIR "/data/ZENTHARA.DB0"));
        std::ifstream real(ZENTHARA_SOURCE_DIR "/data/DEFAULT", std::ios::binary);
        ASSERT_TRUE(real.read(reinterpret_cast<char*>(&project), sizeof project));
        weather = path("ITA_Testville.epw");
        ASSERT_TRUE(writeTextFile(weather, epwText(syntheticYear())));
    }

    void openClimateData() {
        climateData = std::make_unique<ClimateDataWindow>(
            nullptr, localResource("DLG_MODIFICARDATOSCLIMATICOS"));
        climateData->show();
    }
    QString shown(int id) const { return climateData->edit(id)->text(); }

    std::string weather;
    std::unique_ptr<ClimateDataWindow> climateData;
};

TEST_F(EpwImportWindowTest, TheClimateDataWindowImportsAndShowsTheFileAndCancelKeepsIt) {
    openClimateData();
    ASSERT_NE(climateData->button(importButton), nullptr);
    EXPECT_EQ(climateData->button(importButton)->text().toStdString(), "import weather file...");
    script.expect(chooseInFileDialog(weather));
    climateData->button(importButton)->click();
    EXPECT_EQ(script.pending(), 0);

    EXPECT_STREQ(project.climateEdited.name, "Testville");
    EXPECT_EQ(weatherFileOf(project.climateEdited), "ITA_Testville.epw");
    int x = 0, y = 0;
    ASSERT_TRUE(mapCellAt(45.07, 7.69, x, y));
    EXPECT_EQ(project.mapX, x);
    EXPECT_EQ(project.mapY, y);
    EXPECT_FLOAT_EQ(project.latitude, 45.07f);
    const SeasonClimate& winter = project.climateEdited.seasons[3];
    EXPECT_EQ(shown(102).toStdString(), std::string(winter.sequence, 14));
    EXPECT_EQ(shown(209), QString::asprintf("%.0f", winter.dayB[valueR]));
    EXPECT_EQ(shown(201), QString::asprintf("%.1f", winter.dayA[valueT]));

    // Cancel takes back what was typed since, and keeps the file's climate: the database
    // has no copy of it to go back to.
    const ClimateRecord imported = project.climateEdited;
    climateData->edit(209)->setFocus();
    climateData->edit(209)->setText(QStringLiteral("5"));
    climateData->button(cancelButton)->click();
    EXPECT_STREQ(project.climateEdited.name, "Testville");
    EXPECT_EQ(std::memcmp(project.climateEdited.seasons, imported.seasons, sizeof imported.seasons),
              0);
}

TEST_F(EpwImportWindowTest, AFaultyFileIsRefusedWithItsLineAndChangesNothing) {
    std::string text = epwText(syntheticYear());
    text.replace(text.find("\r\n2023,3,1,5,") + 2, 10, "2023,3,x,5,");
    const std::string bad = path("bad.epw");
    ASSERT_TRUE(writeTextFile(bad, text));
    const auto before = std::make_unique<ProjectRecord>(project);
    openClimateData();
    QString message;
    script.expect(chooseInFileDialog(bad));
    script.expect(readMessage(&message));
    climateData->button(importButton)->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(message.contains(QLatin1String("The weather file cannot be imported.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("bad.epw, line 1429:"))) << message.toStdString();
    EXPECT_EQ(std::memcmp(before.get(), &project, sizeof project), 0);
}

// The import places the project anew: a detailed skin or edited climate data is lost
// only after a yes.
TEST_F(EpwImportWindowTest, AskFirstWhenTheNewSiteWouldReplaceWork) {
    project.detailedSkinDefined = 1;
    const auto before = std::make_unique<ProjectRecord>(project);
    openClimateData();
    script.expect(chooseInFileDialog(weather));
    script.expect(pressButton(noButton));
    climateData->button(importButton)->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(std::memcmp(before.get(), &project, sizeof project), 0) << "no keeps everything";

    script.expect(chooseInFileDialog(weather));
    script.expect(pressButton(yesButton));
    climateData->button(importButton)->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_STREQ(project.climateEdited.name, "Testville");
    EXPECT_EQ(project.detailedSkinDefined, 0);
}

// From the file menu, with the location window open: it shows the new site at once, and
// the next tick of the poll computes the project with the file's climate.
TEST_F(EpwImportWindowTest, TheFileMenuImportsAndTheLocationWindowShowsTheNewSite) {
    start();
    tickUntilRunning();
    auto* location = qobject_cast<LocationWindow*>(openWindow(locationSlot));
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location->edit(100)->text(), QLatin1String("45.07"));
    script.expect(chooseInFileDialog(weather));
    window->command(105);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(location->edit(100)->text(), QLatin1String("45.07"));
    EXPECT_EQ(location->edit(101)->text(), QLatin1String("7.69"));
    EXPECT_EQ(location->edit(109)->text(), QString::number(project.climateZone));
    EXPECT_EQ(location->edit(106)->text(),
              QString::asprintf("%.2f", annualMean(project.climateEdited, valueT)));
    onTick(window);
    EXPECT_STREQ(project.climate.name, "Testville") << "the calculation took the file's climate";
    // The edit menu names the import as such (it once said "undo location").
    for (int tick = 0; tick < 2; ++tick)
        onTick(window);
    EXPECT_EQ(undoItemText().toStdString(), "&undo weather file import");
    Language = languageCatalan;
    EXPECT_EQ(undoItemText().toStdString(), "&desfés importació del fitxer meteorològic");
    Language = languageSpanish;
    EXPECT_EQ(undoItemText().toStdString(), "&deshacer importación del archivo meteorológico");
    Language = languageEnglish;
}

// The location window shows the file's means and, in the column "at the site", the same
// corrected for the site; the same numbers right after the import, after the calculation,
// after reopening and after an undo and a redo (once 81.39 / 10.26 after the import and
// 66.33 / 11.19 after reopening, the working climate's).
TEST_F(EpwImportWindowTest, TheLocationWindowShowsTheSameClimateWhateverCameBefore) {
    start();
    tickUntilRunning();
    auto* location = qobject_cast<LocationWindow*>(openWindow(locationSlot));
    ASSERT_NE(location, nullptr);
    const int boxes[] = {105, 106, 107, 117, 119, 120, 121, 122, 123, 124, 125, 126};
    auto shownValues = [&] {
        QStringList values;
        auto* open = qobject_cast<LocationWindow*>(slotWindow(locationSlot));
        for (int id : boxes)
            values << (open ? open->edit(id)->text() : QString());
        return values;
    };
    const QStringList before = shownValues();
    script.expect(chooseInFileDialog(weather));
    window->command(105);
    const QStringList imported = shownValues();
    EXPECT_EQ(imported[1], QString::asprintf("%.2f", annualMean(project.climateEdited, valueT)));
    // At the site: the urban density warms the file's climate by 5 u; the swing takes no
    // correction for the sea, which the file already holds.
    ASSERT_GT(project.urbanFactor, 0.0f);
    EXPECT_EQ(imported[7], QString::asprintf("%.2f", annualMean(project.climateEdited, valueT) +
                                                         5.0 * project.urbanFactor));
    EXPECT_EQ(imported[8], QString::asprintf("%.2f", annualMean(project.climateEdited, valueDT) *
                                                         (1.0 + 0.1 * project.urbanFactor)));
    for (int tick = 0; tick < 3; ++tick)
        onTick(window);
    EXPECT_EQ(shownValues(), imported) << "after the calculation";
    closeSlot(locationSlot);
    openWindow(locationSlot);
    EXPECT_EQ(shownValues(), imported) << "after reopening";
    ASSERT_TRUE(undoEdit());
    EXPECT_EQ(shownValues(), before) << "after an undo";
    ASSERT_TRUE(redoEdit());
    EXPECT_EQ(shownValues(), imported) << "after a redo";
}

}  // namespace
