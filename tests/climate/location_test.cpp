// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "climate/climate_database.h"
#include "climate/location.h"
#include "climate/zone_map.h"
#include "project/project_record.h"

namespace {

// Checks what choosing a site does to the project: applyLocation reads the map cell of the record
// and fills in coordinates, zone, climate and derived values, and climateWasEdited and
// locationChangeLosses tell what work such a change would replace. The fixture rebuilds the global
// project, zone map and climate database before each test, as applyLocation writes to them, even
// to the database record it copies from. The MapCellAt test at the end works without the fixture
// and checks that cell to coordinates and back gives the same cell.
class LocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        // The defaults come before the named zones: they leave zones without data, and a name is
        // what makes a zone count as having some.
        fillClimateDefaults();
        std::memset(ZoneMap, 40, sizeof ZoneMap);  // all land of zone 40
        std::strcpy(ClimateDatabase[6].name, "Fallback");
        ClimateDatabase[6].referenceHeight = 100.0f;
        std::strcpy(ClimateDatabase[40].name, "Lyon");
        ClimateDatabase[40].referenceHeight = 200.0f;
        for (int s : {1, 3}) {
            ClimateDatabase[40].seasons[s].dayA[valueT] = 10.0f;
            ClimateDatabase[40].seasons[s].dayB[valueT] = 20.0f;
            ClimateDatabase[40].seasons[s].dayC[valueT] = 30.0f;
        }
        // The fixture puts 315 in this one place, so a wind direction of 315 shows that it is read
        // from day B of season 3.
        ClimateDatabase[40].seasons[3].dayB[valueDV] = 315.0f;
        ClimateDatabase[40].zoneNumber = 40;
        project.mapX = 710;
        project.mapY = 500;
        project.urbanDensity = 3.0f;
        project.buildingVolume = 600.0f;
        project.shapeCompactness = 0.6f;
        project.shapeSlenderness = 0.4f;
        // Set so that a test can see applyLocation clear it when the default skin is put in.
        project.detailedSkinDefined = 1;
        // An earlier climate edit that the new location replaces.
        project.climateEdited.seasons[0].dayB[valueT] = 99.0f;
    }
};

TEST_F(LocationTest, TakesTheZoneClimateAndDerivedValues) {
    applyLocation();
    EXPECT_NEAR(project.latitude, 90.0f - 924.0f / 25.5f, 1e-4f);
    EXPECT_EQ(project.longitude, 20.0f);
    EXPECT_EQ(project.climateZone, 40);
    EXPECT_STREQ(project.climate.name, "Lyon");
    EXPECT_STREQ(project.climateEdited.name, "Lyon");
    EXPECT_EQ(project.climateEdited.seasons[0].dayB[valueT], 0.0f);
    EXPECT_EQ(project.climate.zoneNumber, 0);
    EXPECT_EQ(ClimateDatabase[40].zoneNumber, 0) << "the copy clears the source's number too";
    EXPECT_EQ(project.siteHeight, 200.0f);
    EXPECT_EQ(project.seaDistance, -1.0f) << "no sea within reach";
    EXPECT_FLOAT_EQ(project.urbanFactor, 3.0f / 4.5f);
    // A plain average of 10, 20 and 30 would be 20; the lower mean shows that the three days do
    // not weigh the same.
    EXPECT_NEAR(project.meanTemperature, 19.2857f, 1e-4f);
    EXPECT_EQ(project.windDirection, 315.0f);
    EXPECT_EQ(project.detailedSkinDefined, 0) << "the default skin replaces detailed surfaces";
    EXPECT_GT(project.skinArea, 0.0f);
}

TEST_F(LocationTest, ZoneWithoutDataFallsBackToZoneSix) {
    ZoneMap[710 * zoneMapHeight + 500] = 77;  // UNUSED
    // The map is stored column by column, so a cell's index is x * zoneMapHeight + y. This puts
    // sea five columns from the site, which is why a short positive distance is expected below
    // instead of -1.
    ZoneMap[715 * zoneMapHeight + 500] = seaCode;
    applyLocation();
    EXPECT_EQ(project.climateZone, fallbackZone);
    EXPECT_STREQ(project.climate.name, "Fallback");
    EXPECT_EQ(project.siteHeight, 100.0f);
    EXPECT_GT(project.seaDistance, 0.0f);
    EXPECT_LT(project.seaDistance, 20.0f);
}

// Moving the location asks first when it would replace work of the user: the climate
// counts as edited when it differs from its zone's record in what the calculation reads.
TEST_F(LocationTest, TellsWhatANewLocationWouldReplace) {
    // With no detailed skin, any() can only become true through the climate, so both calls must
    // agree in the loop.
    project.detailedSkinDefined = 0;
    const struct {
        const char* change;
        void (*apply)(ProjectRecord&);
        bool edited;
    } cases[] = {
        {"nothing", [](ProjectRecord&) {}, false},
        {"a day value", [](ProjectRecord& p) { p.climateEdited.seasons[2].dayC[valueL] = 55; },
         true},
        {"a season's length",
         [](ProjectRecord& p) { p.climateEdited.seasons[0].durationDays = 90; }, true},
        {"a letter of a sequence",
         [](ProjectRecord& p) { p.climateEdited.seasons[1].sequence[13] = 'C'; }, true},
        {"the reference height", [](ProjectRecord& p) { p.climateEdited.referenceHeight = 1; },
         true},
        {"the unused byte behind the sequence",
         [](ProjectRecord& p) { p.climateEdited.seasons[3].sequence[15] = 'X'; }, false},
        {"the name", [](ProjectRecord& p) { std::strcpy(p.climateEdited.name, "Elsewhere"); },
         false},
        {"a zone outside the database", [](ProjectRecord& p) { p.climateZone = 300; }, true},
    };
    for (const auto& c : cases) {
        project.climateZone = 40;
        // A fresh copy for each case keeps the change of one case out of the next.
        copyClimateRecord(ClimateDatabase[40], project.climateEdited);
        c.apply(project);
        EXPECT_EQ(climateWasEdited(), c.edited) << c.change;
        EXPECT_EQ(locationChangeLosses().any(), c.edited) << c.change;
    }
    // The last case left zone 300 behind, which alone would count as an edit.
    project.climateZone = 40;
    copyClimateRecord(ClimateDatabase[40], project.climateEdited);
    project.detailedSkinDefined = 1;
    EXPECT_TRUE(locationChangeLosses().detailedSkin);
    EXPECT_FALSE(locationChangeLosses().editedClimate);
}

}  // namespace

namespace {

// mapCellAt finds the cell whose latitude and longitude a site has, the way back of
// latitudeAt and longitudeAt, and nothing off the map.
TEST(MapCellAt, FindsTheCellOfALatitudeAndLongitude) {
    for (auto [x, y] : {std::pair{367, 767}, {710, 0}, {0, 500}, {1199, 997}, {600, 499}}) {
        const float latitude = latitudeAt(static_cast<float>(x), static_cast<float>(y));
        const float longitude = longitudeAt(static_cast<float>(x), static_cast<float>(y));
        // Beyond these limits many rows share one latitude, so the cell cannot be told from it.
        if (latitude <= 29.0f || latitude >= 75.0f) continue;  // clamped: no way back
        // -1 is no cell, so a call that reports success without writing the result fails the
        // checks.
        int cellX = -1, cellY = -1;
        ASSERT_TRUE(mapCellAt(latitude, longitude, cellX, cellY)) << x << "," << y;
        EXPECT_EQ(cellX, x) << latitude << "," << longitude;
        EXPECT_EQ(cellY, y) << latitude << "," << longitude;
    }
    int x = 0, y = 0;
    EXPECT_TRUE(mapCellAt(41.387, 2.170, x, y));  // Barcelona, the default project
    EXPECT_NEAR(x, 367, 1);
    EXPECT_NEAR(y, 767, 1);
    EXPECT_FALSE(mapCellAt(-33.95, 151.17, x, y));  // Sydney
    // The latitude is close to Barcelona's, so it must be the longitude that rules this site out.
    EXPECT_FALSE(mapCellAt(40.78, -73.97, x, y));   // New York
    EXPECT_FALSE(mapCellAt(95.0, 0.0, x, y));
}

}  // namespace
