// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "climate/climate_database.h"
#include "climate/climate_origin.h"
#include "climate/epw_import.h"
#include "climate/location.h"
#include "climate/zone_map.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "support/synthetic_weather.h"

namespace {

// Checks how a weather file becomes the place and climate of the project. A test writes a
// synthetic year to a folder of its own, has prepareWeatherImport read it into a WeatherImport,
// and where that succeeds may have applyWeatherImport carry it into the project. Both steps work
// with state outside the fixture: the project record, the climate database and the zone map. SetUp
// therefore puts these into a known state before each test, and tests change the map or the
// project from there. Preparing must leave the project as it was; only applying may change it.
class EpwImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-epw-import-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // The project outlives a single test, so what an earlier import left is cleared here. The
        // tests rely on the zeros, for example when climateZone is still 0 after preparing.
        std::memset(&project, 0, sizeof project);
        fillClimateDefaults();
        // memset fills single bytes, so this gives the value 40 only as long as a map cell is one
        // byte wide.
        std::memset(ZoneMap, 40, sizeof ZoneMap);  // all land of zone 40
        std::strcpy(ClimateDatabase[6].name, "Fallback");
        std::strcpy(ClimateDatabase[40].name, "Torino");
        // One metre off the 239 m of the synthetic file, so a test can tell whether a height came
        // from the file or from the zone.
        ClimateDatabase[40].referenceHeight = 240.0f;
        for (int zone : {6, 40})
            for (SeasonClimate& s : ClimateDatabase[zone].seasons) {
                // Three different levels, so that a mix-up of the day types shows. Zones 6 and 40
                // get the same ones.
                s.dayA[valueL] = 58.0f;
                s.dayB[valueL] = 60.0f;
                s.dayC[valueL] = 62.0f;
            }
        // After the memset the building would have no volume or shape. These give it some, and the
        // first test expects a skin area above 0 from the import.
        project.urbanDensity = 1.0f;
        project.buildingVolume = 600.0f;
        project.shapeCompactness = 0.6f;
        project.shapeSlenderness = 0.4f;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Returns the path even when writing fails. An ASSERT cannot stand here, since it returns
    // without a value and the method must return one; the failure is recorded and the test goes
    // on.
    std::string write(const SyntheticYear& year, const std::string& name) {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(writeTextFile(path, epwText(year)));
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(EpwImportTest, TheFileBecomesTheProjectsPlaceAndClimate) {
    // The file name matters: the import keeps it, without its folder, in secondName, and
    // weatherFileOf gets it back from there.
    const std::string path = write(syntheticYear(), "ITA_Testville.160590_Synthetic.epw");
    WeatherImport import;
    std::string error;
    ASSERT_TRUE(prepareWeatherImport(path, import, &error)) << error;
    EXPECT_EQ(project.climateZone, 0) << "preparing changes nothing";
    applyWeatherImport(import);

    int x = 0, y = 0;
    // The whole map is land of zone 40, so the site keeps the cell that its own coordinates give.
    ASSERT_TRUE(mapCellAt(45.07, 7.69, x, y));
    EXPECT_EQ(project.mapX, x);
    EXPECT_EQ(project.mapY, y);
    EXPECT_FLOAT_EQ(project.latitude, 45.07f) << "the site's own latitude";
    EXPECT_FLOAT_EQ(project.longitude, 7.69f);
    EXPECT_EQ(project.climateZone, 40);
    EXPECT_STREQ(project.climate.name, "Testville");
    EXPECT_EQ(std::string(project.climate.secondName),
              "ITA, Synthetic; weather file ITA_Testville.160590_Synthetic.epw");
    EXPECT_EQ(weatherFileOf(project.climate), "ITA_Testville.160590_Synthetic.epw");
    EXPECT_EQ(weatherFileOf(project.climateEdited), "ITA_Testville.160590_Synthetic.epw");
    EXPECT_EQ(weatherFileOf(ClimateDatabase[40]), "") << "a database record names no file";
    // The station's height from the file, not the 240 m of the zone's record.
    EXPECT_EQ(project.siteHeight, 239.0f);
    EXPECT_EQ(project.climate.referenceHeight, 239.0f);
    EXPECT_EQ(std::memcmp(project.climate.seasons, project.climateEdited.seasons,
                          sizeof project.climate.seasons),
              0)
        << "both copies are the imported record";
    EXPECT_EQ(std::memcmp(project.climate.seasons, import.climate.record.seasons,
                          sizeof project.climate.seasons),
              0);
    // The level comes from the record of zone 40, as set in SetUp: 60 is its value for dayB,
    // between 58 and 62.
    EXPECT_EQ(project.climate.seasons[2].dayB[valueL], 60.0f) << "the zone's noise";
    // The summary values must be worked out from the imported climate. Exact equality holds when
    // both sides run the same function over the same record.
    EXPECT_EQ(project.meanTemperature, annualMean(project.climate, valueT));
    EXPECT_EQ(project.meanRadiation, annualMean(project.climate, valueR));
    EXPECT_EQ(project.windDirection, windDirection(project.climate));
    EXPECT_GT(project.skinArea, 0.0f) << "the default skin, as for any new location";
    // Moving the location later replaces the imported climate: the program asks first.
    EXPECT_TRUE(locationChangeLosses().editedClimate);

    // The project says where its climate comes from; a point of the map is a zone again.
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
    EXPECT_TRUE(climateFromWeatherFile(project));
    // A file imported before the value existed holds its default and the import's mark.
    projectExtras = ExtraValues{};
    EXPECT_TRUE(climateFromWeatherFile(project));
    // Taking the location anew puts the zone's climate back, so both signs of a weather file must
    // go: the value and the mark in the record.
    applyLocation();
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginZone);
    EXPECT_FALSE(climateFromWeatherFile(project));
    projectExtras.set(climateOrigin, climateOriginWeatherFile);
    EXPECT_TRUE(climateFromWeatherFile(project)) << "the value alone says it";
    // The extras lie outside the project record, so the memset in SetUp does not reach them; the
    // test resets them itself.
    projectExtras = ExtraValues{};
}

TEST_F(EpwImportTest, ASiteBelowSeaLevelCountsAsSeaLevel) {
    SyntheticYear year = syntheticYear();
    // Both the site height and the reference height are raised to 0; neither may go negative.
    year.elevation = -28.0;
    WeatherImport import;
    std::string error;
    ASSERT_TRUE(prepareWeatherImport(write(year, "low.epw"), import, &error)) << error;
    applyWeatherImport(import);
    EXPECT_EQ(project.siteHeight, 0.0f);
    EXPECT_EQ(project.climate.referenceHeight, 0.0f);
}

// What the import takes otherwise than the file says, or doubts, is named, never silent:
// an elevation it keeps within the site heights, a time zone far from the site's solar
// time, a day value kept within its range.
TEST_F(EpwImportTest, WhatTheImportAssumesIsNamedInItsWarnings) {
    SyntheticYear low = syntheticYear();
    low.elevation = -28.0;
    SyntheticYear high = syntheticYear();
    high.elevation = 5200.0;
    // The site's solar time is 7.69 / 15 = 0.51 h ahead of UTC; -3 lies 3.5 hours off.
    SyntheticYear farZone = syntheticYear(false, 45.07, 7.69, -3.0);
    // Only December to February turn 35 degrees colder, so it is a winter day type that leaves its
    // range.
    SyntheticYear frozen = syntheticYear();
    for (SyntheticHour& h : frozen.hours)
        if (h.month <= 2 || h.month == 12) h.dryBulb -= 35.0;
    // The time zone of 1.5 h lies 0.99 h from the solar time of 0.51 h and passes without a
    // warning, while -3 lies 3.51 h away and is named as 3.5.
    const struct {
        const char* name;
        SyntheticYear year;
        const char* says;  // nullptr: no warning
    } cases[] = {
        {"a file as the import takes it", syntheticYear(), nullptr},
        {"a time zone an hour from the solar time", syntheticYear(false, 45.07, 7.69, 1.5),
         nullptr},
        {"below the sea", low, "the elevation -28.0 m of the LOCATION line is taken as 0 m"},
        {"above the highest ground", high,
         "the elevation 5200.0 m of the LOCATION line is taken "
         "as 4810 m"},
        {"a time zone far from the solar time", farZone,
         "the time zone -3.0 h of the LOCATION line lies 3.5 hours from the site's solar time"},
        {"a day value outside its range", frozen,
         "kept within the climate data window's range: winter day type "},
    };
    for (const auto& c : cases) {
        WeatherImport import;
        std::string error;
        // A doubtful value never refuses the file: each case must succeed, with or without a
        // warning.
        ASSERT_TRUE(prepareWeatherImport(write(c.year, "warned.epw"), import, &error))
            << c.name << ": " << error;
        if (!c.says) {
            // The text after the check is built only when it fails, that is, when there is a first
            // warning to show.
            EXPECT_TRUE(import.warnings.empty()) << c.name << ": " << import.warnings.front();
            continue;
        }
        // Stops the test before front() is called on an empty list, which is undefined.
        ASSERT_FALSE(import.warnings.empty()) << c.name;
        EXPECT_NE(import.warnings.front().find(c.says), std::string::npos)
            << c.name << ": " << import.warnings.front();
    }
}

// A site on an islet or a point of the coast that the map shows as sea takes the nearest
// land within reach, as a coastal station does; beyond reach the fallback zone's noise.
TEST_F(EpwImportTest, ASiteInTheMapsSeaTakesTheNearestLand) {
    int x = 0, y = 0;
    ASSERT_TRUE(mapCellAt(45.07, 7.69, x, y));
    std::memset(ZoneMap, seaCode, sizeof ZoneMap);
    // Cells lie column by column, so a step in x moves by zoneMapHeight. Land is placed 6 cells to
    // one side and 9 to the other; the nearer must win, whichever is met first in the search.
    ZoneMap[(x + 6) * zoneMapHeight + y] = 40;
    ZoneMap[(x - 9) * zoneMapHeight + y] = 40;
    WeatherImport import;
    std::string error;
    ASSERT_TRUE(prepareWeatherImport(write(syntheticYear(), "islet.epw"), import, &error)) << error;
    EXPECT_EQ(import.mapX, x + 6);
    EXPECT_EQ(import.mapY, y);
    EXPECT_EQ(import.zone, 40);

    // A move to land within reach is ordinary for a coastal site and gives no warning.
    EXPECT_TRUE(import.warnings.empty());

    // In the open sea the site keeps its cell and says which zone it falls back to.
    ZoneMap[(x + 6) * zoneMapHeight + y] = seaCode;
    ZoneMap[(x - 9) * zoneMapHeight + y] = seaCode;
    // The same object is used again, so the cell, zone and warnings of the first import must be
    // replaced.
    ASSERT_TRUE(prepareWeatherImport(write(syntheticYear(), "open-sea.epw"), import, &error))
        << error;
    EXPECT_EQ(import.mapX, x);
    EXPECT_EQ(import.zone, fallbackZone);
    ASSERT_EQ(import.warnings.size(), 1u);
    EXPECT_NE(import.warnings[0].find("no land of a climate zone lies within 25 map cells"),
              std::string::npos)
        << import.warnings[0];
    EXPECT_NE(import.warnings[0].find("zone 6 (Fallback)"), std::string::npos)
        << import.warnings[0];
    applyWeatherImport(import);
    EXPECT_EQ(project.climateZone, fallbackZone) << "the zone the warning names";
}

TEST_F(EpwImportTest, FaultsChangeNothing) {
    SyntheticYear sydney = syntheticYear(false, -33.95, 151.17, 10.0);
    sydney.city = "Sydney";
    sydney.country = "AUS";
    SyntheticYear unused = syntheticYear();
    unused.city = "UNUSED";
    const struct {
        const char* fault;
        std::string path;
        const char* says;
    } cases[] = {
        {"a site off the map", write(sydney, "sydney.epw"), "outside the location map"},
        {"the mark of a zone without data", write(unused, "unused.epw"), "line 1"},
        {"a file that is no weather file", (folder / "nothing.epw").string(), "nothing.epw"},
    };
    // Has to come before the loop: the case is about a file that exists but holds something else,
    // and the table above only names its path.
    writeTextFile((folder / "nothing.epw").string(), "not a weather file\n");
    // One copy for all cases, compared byte by byte, so a change made by any of them would show.
    const auto before = std::make_unique<ProjectRecord>(project);
    for (const auto& c : cases) {
        WeatherImport import;
        std::string error;
        EXPECT_FALSE(prepareWeatherImport(c.path, import, &error)) << c.fault;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.fault << ": " << error;
        EXPECT_EQ(std::memcmp(before.get(), &project, sizeof project), 0) << c.fault;
    }
}

}  // namespace
