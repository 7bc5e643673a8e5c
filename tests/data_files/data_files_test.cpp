// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the committed data files: zone map, climate database and default project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"

namespace {

// Holds the zone map, the climate database and the default project to each other: places with
// known coordinates are turned into map cells, the cell's zone code indexes ClimateDatabase, and
// the record found there is checked. The fixture loads map and database once into globals that the
// tests share, so a test that changes them has to put them back. The last test loads the default
// project and checks its stored results against the same map.
const std::string dataFolder = std::string(ZENTHARA_SOURCE_DIR) + "/data/";

struct Place {
    const char* name;
    double latitude;
    double longitude;
};

// The map cell nearest to a point, by the inverse of the map's projection.
void cellOf(const Place& p, int& x, int& y) {
    // Barcelona (41.39, 2.17) as an example: r = 48.61 * 25.5 = 1239.6 and a = -17.83 / 63.656 =
    // -0.280, which gives 367.3 and 767.3 and so the cell (367, 767).
    double r = (90.0 - p.latitude) * 25.5;
    double a = (p.longitude - 20.0) / 63.65561103072276;
    x = static_cast<int>(std::lround(710.0 + r * std::sin(a)));
    y = static_cast<int>(std::lround(-424.0 + r * std::cos(a)));
}

class DataFiles : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, not before each one, so what one test leaves
    // in the map or the database is what the next one finds.
    static void SetUpTestSuite() {
        ASSERT_TRUE(loadZoneMap(dataFolder + "MAPZONES.MZO"));
        // Has to come before the load: records without data in the file keep these defaults, and
        // filling them in afterwards would wipe the loaded ones.
        fillClimateDefaults();
        ASSERT_TRUE(loadClimateDatabase(dataFolder + "ZENTHARA.DB0"));
    }
};

TEST_F(DataFiles, CitiesLieOnLandWithClimateData) {
    const Place cities[] = {
        {"Lisboa", 38.72, -9.14},     {"Porto", 41.15, -8.61},
        {"Madrid", 40.42, -3.70},     {"Sevilla", 37.39, -5.99},
        {"Barcelona", 41.39, 2.17},   {"Bordeaux", 44.84, -0.58},
        {"Paris", 48.86, 2.35},       {"London", 51.51, -0.13},
        {"Dublin", 53.35, -6.26},     {"Edinburgh", 55.95, -3.19},
        {"Reykjavik", 64.14, -21.94}, {"Amsterdam", 52.37, 4.90},
        {"Bruxelles", 50.85, 4.35},   {"Berlin", 52.52, 13.40},
        {"Zurich", 47.37, 8.54},      {"Wien", 48.21, 16.37},
        {"Milano", 45.46, 9.19},      {"Roma", 41.90, 12.50},
        {"Palermo", 38.12, 13.36},    {"Beograd", 44.82, 20.46},
        {"Athina", 37.98, 23.73},     {"Sofia", 42.70, 23.32},
        {"Bucuresti", 44.43, 26.10},  {"Budapest", 47.50, 19.04},
        {"Warszawa", 52.23, 21.01},   {"Praha", 50.08, 14.44},
        {"Oslo", 59.91, 10.75},       {"Stockholm", 59.33, 18.07},
        {"Helsinki", 60.17, 24.94},   {"Tallinn", 59.44, 24.75},
        {"Riga", 56.95, 24.11},       {"Kyiv", 50.45, 30.52},
        {"Moskva", 55.76, 37.62},     {"Sankt-Peterburg", 59.94, 30.31},
        {"Kazan", 55.79, 49.12},      {"Istanbul", 41.01, 28.98},
        {"Ankara", 39.93, 32.86},     {"Tbilisi", 41.72, 44.79},
        {"Rabat", 34.02, -6.84},      {"Alger", 36.75, 3.06},
        {"Tunis", 36.81, 10.18},      {"Tromso", 69.65, 18.96},
    };
    for (const Place& city : cities) {
        int x, y;
        cellOf(city, x, y);
        // Checked before the lookup and fatal, so that zoneAt is not asked for a cell off the map.
        ASSERT_TRUE(x >= 0 && x < zoneMapWidth && y >= 0 && y < zoneMapHeight) << city.name;
        int code = zoneAt(x, y);
        EXPECT_NE(code, seaCode) << city.name << " at cell (" << x << ", " << y << ") is sea";
        EXPECT_FALSE(hasNoClimateData(ClimateDatabase[code]))
            << city.name << " lies in zone " << code << " without climate data";
        // the generator and the program agree on the projection
        EXPECT_NEAR(latitudeAt(x, y), city.latitude, 0.05)
            << city.name << " cell (" << x << ", " << y << ")";
        // Rounding to a cell moves a point by at most 0.71 cells, or 0.03 degrees of latitude.
        // Meridians converge to the north, so longitude needs more room: at Tromso r is 519 and a
        // degree spans only 519 / 63.656 = 8.2 cells, which makes the error up to 0.09 degrees.
        EXPECT_NEAR(longitudeAt(x, y), city.longitude, 0.1)
            << city.name << " cell (" << x << ", " << y << ")";
    }
}

// The counterpart of the city test, which would also pass on a map without a single sea cell.
TEST_F(DataFiles, SeaPointsAreSea) {
    const Place seas[] = {
        {"Bay of Biscay", 45.5, -4.0},  {"North Sea", 56.0, 3.0},
        {"Tyrrhenian Sea", 40.0, 12.0}, {"Aegean Sea", 38.5, 25.0},
        {"Black Sea", 43.5, 34.0},      {"Atlantic off Portugal", 39.5, -12.0},
        {"Baltic Sea", 57.5, 19.0},     {"Adriatic Sea", 43.0, 15.5},
    };
    for (const Place& sea : seas) {
        int x, y;
        cellOf(sea, x, y);
        EXPECT_EQ(zoneAt(x, y), seaCode) << sea.name << " at cell (" << x << ", " << y << ")";
    }
}

TEST_F(DataFiles, EveryLandCodeHasClimateData) {
    for (int x = 0; x < zoneMapWidth; ++x)
        for (int y = 0; y < zoneMapHeight; ++y) {
            int code = zoneAt(x, y);
            // Sea cells are skipped because the sea's own record is meant to have no data, as the
            // last check of this test confirms.
            if (code == seaCode) continue;
            // Fatal, so that one bad zone ends the test at its first cell instead of reporting
            // each of its cells.
            ASSERT_FALSE(hasNoClimateData(ClimateDatabase[code]))
                << "cell (" << x << ", " << y << ") has zone " << code << " without data";
        }
    EXPECT_FALSE(hasNoClimateData(ClimateDatabase[fallbackZone])) << "the fallback zone needs data";
    EXPECT_TRUE(hasNoClimateData(ClimateDatabase[seaCode]));
}

TEST_F(DataFiles, RecordsStayInsideTheEditableRanges) {
    struct Range {
        const char* label;
        float lowest, highest;
    };
    // The order has to be that of the values in DayValues, since both are indexed with the same v.
    const Range ranges[dayValueCount] = {{"R", 5, 150},     {"T", -20, 40},    {"dT", 0, 30},
                                         {"Hrel", 10, 100}, {"Vspeed", 0, 20}, {"dV", 0, 359},
                                         {"ddV", 0, 5},     {"E", 0, 120000},  {"L", 10, 110}};
    int records = 0;
    for (int zone = 0; zone < climateRecordCount; ++zone) {
        const ClimateRecord& r = ClimateDatabase[zone];
        // Unused records hold only defaults; they are compared in
        // UnusedRecordsKeepTheBuiltInDefaults.
        if (hasNoClimateData(r)) continue;
        ++records;
        float days = 0;
        for (int s = 0; s < seasonCount; ++s) {
            const SeasonClimate& season = r.seasons[s];
            days += season.durationDays;
            // strchr also finds the terminating zero of "ABC", so an early end of the sequence
            // needs the separate test against 0.
            for (int i = 0; i < 14; ++i)
                EXPECT_TRUE(std::strchr("ABC", season.sequence[i]) && season.sequence[i] != 0)
                    << r.name << " season " << s << " position " << i;
            // The 14 day letters fill positions 0 to 13, and the zero after them makes the
            // sequence a C string.
            EXPECT_EQ(season.sequence[14], 0) << r.name << " season " << s;
            const DayValues* types[3] = {&season.dayA, &season.dayB, &season.dayC};
            for (int t = 0; t < 3; ++t)
                for (int v = 0; v < dayValueCount; ++v) {
                    float value = (*types[t])[v];
                    // Both limits are allowed. A NaN fails as well, because each comparison with
                    // it is false.
                    EXPECT_TRUE(value >= ranges[v].lowest && value <= ranges[v].highest)
                        << r.name << " season " << s << " day type "
                        << "ABC"[t] << " " << ranges[v].label << " = " << value;
                }
        }
        // The four seasons' durations together have to make up a whole year, with no tolerance.
        EXPECT_EQ(days, 365.0f) << r.name;
    }
    // Keeps the loop from passing on nothing: a database whose records all lack data would be
    // skipped from end to end.
    EXPECT_GE(records, 80);
}

TEST_F(DataFiles, UnusedRecordsKeepTheBuiltInDefaults) {
    // Holds the loaded database while the global one is overwritten with the defaults for the
    // comparison.
    static ClimateRecord loaded[climateRecordCount];
    std::memcpy(loaded, ClimateDatabase, sizeof loaded);
    fillClimateDefaults();
    for (int zone = 0; zone < climateRecordCount; ++zone)
        if (hasNoClimateData(loaded[zone])) {
            // Not fatal on purpose: a return from here would skip the copy back below.
            EXPECT_EQ(std::memcmp(&loaded[zone], &ClimateDatabase[zone], sizeof(ClimateRecord)), 0)
                << "record " << zone;
        }
    // The suite does not load the database again, so the tests that follow need the loaded records
    // back.
    std::memcpy(ClimateDatabase, loaded, sizeof loaded);
}

TEST_F(DataFiles, StationCellsCarryTheirOwnRecord) {
    // The record's name is Windows-1252 text.
    const Place stations[] = {
        {"Lisboa", 38.72, -9.15}, {"Barcelona", 41.29, 2.07}, {"Oslo", 59.94, 10.72},
        {"Ankara", 39.97, 32.86}, {"Moskva", 55.83, 37.62},   {"Reykjav\xedk", 64.13, -21.90},
        {"Tunis", 36.83, 10.23},  {"Helsinki", 60.18, 24.94},
    };
    for (const Place& station : stations) {
        int x, y;
        cellOf(station, x, y);
        // Goes from the station's coordinates to a cell, from the cell to its zone code and from
        // there to the record, so a wrong step in the map or in the order of the records shows up
        // as another name.
        const ClimateRecord& r = ClimateDatabase[zoneAt(x, y)];
        EXPECT_STREQ(r.name, station.name) << "cell (" << x << ", " << y << ")";
    }
}

TEST_F(DataFiles, DayTypesReproduceTheSeasonalMeans) {
    // annualMean weighs the 14 days of summer and winter; the day types are derived so
    // that each season's weighted mean is the station's normal.
    struct Expected {
        const char* name;
        double summerWinterT;  // (summer + winter mean temperature) / 2 of the normals
    };
    // Half the sum of two seasonal means: the 17.35 for Lisboa stands for summer and winter means
    // that add up to 34.7.
    const Expected expected[] = {
        {"Lisboa", 17.35}, {"Oslo", 7.0}, {"Ankara", 12.0}, {"Moskva", 6.15}};
    for (const Expected& e : expected) {
        const ClimateRecord* found = nullptr;
        for (const ClimateRecord& r : ClimateDatabase)
            if (std::strcmp(r.name, e.name) == 0) found = &r;
        // Fatal because the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_NEAR(annualMean(*found, valueT), e.summerWinterT, 0.1) << e.name;
    }
}

TEST_F(DataFiles, DefaultProjectIsAComputedBarcelonaHouse) {
    buildFourierTables();
    // loadDefaultProject takes no path, so the location has to be set before the call.
    dataPaths.defaultProject = dataFolder + "DEFAULT";
    std::string error;
    ASSERT_TRUE(loadDefaultProject(&error)) << error;
    EXPECT_STREQ(project.projectName, "NEW");
    EXPECT_STREQ(project.climate.name, "Barcelona");
    EXPECT_EQ(project.climateZone, 6);
    // The project stores both its zone and its map position; the two have to agree with the map as
    // loaded.
    EXPECT_EQ(zoneAt(project.mapX, project.mapY), 6);
    EXPECT_EQ(project.buildingUse, 0);
    EXPECT_FLOAT_EQ(project.occupants, 4.0f);
    EXPECT_NEAR(project.buildingVolume, 600.0f, 60.0f);
    EXPECT_FLOAT_EQ(project.fProtThreshold, 23.0f);
    // The panel rewrites the total when it draws; the file holds the same value, so New
    // leaves an unchanged project.
    EXPECT_EQ(project.totalConsumption, summaryTotalConsumption(consumptionByUse));

    // Reports the first value that is NaN or infinite and then stops, so a ruined series gives one
    // failure instead of one per sample.
    auto finite = [](const float* values, int count, const char* what) {
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(values[i])) {
                ADD_FAILURE() << what << "[" << i << "] = " << values[i];
                return;
            }
    };
    // Walks the rows of the two-dimensional array as one run, so a reported index divided by
    // seriesLength gives the season.
    finite(&project.exteriorTempSeries[0][0], seasonCount * seriesLength, "exteriorTempSeries");
    finite(&project.interiorTempSeries[0][0], seasonCount * seriesLength, "interiorTempSeries");
    finite(&project.sensationTempSeries[0][0], seasonCount * seriesLength, "sensationTempSeries");
    finite(project.heatingConsumption, seasonCount, "heatingConsumption");
    finite(project.coolingConsumption, seasonCount, "coolingConsumption");
    finite(project.interiorHumidity, seasonCount, "interiorHumidity");
    finite(project.fln, seasonCount, "fln");
    finite(project.totalConductance, seasonCount, "totalConductance");
    // a free-running house in Barcelona is warmer inside in summer than in winter
    EXPECT_GT(project.sensationTempMean[1], project.sensationTempMean[3]);
    // All-zero results would pass the finite checks; a heating demand in winter shows that the
    // stored project was really calculated.
    EXPECT_GT(project.heatingConsumption[3], 0.0f);
}

}  // namespace
