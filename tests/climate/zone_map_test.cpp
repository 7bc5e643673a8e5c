// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "climate/zone_map.h"
#include "project/project_record.h"

namespace {

// Tests the climate zone map: its projection, the search for the nearest sea cell, and the reading
// of the map from a file or a byte buffer. The helpers write straight into the global ZoneMap, and
// zoneAt reads cells back after a load, so a test sees whatever the last fill or load left and has
// to set up the map it needs. Files and FIFOs go into the temporary folder under names that carry
// the process id, which keeps parallel runs apart.
void fillMap(std::uint8_t code) {
    std::memset(ZoneMap, code, sizeof ZoneMap);
}
// The map is stored column by column, so the rows of one column are adjacent.
void setCell(int x, int y, std::uint8_t code) {
    ZoneMap[x * zoneMapHeight + y] = code;
}

TEST(ZoneMapProjection, KnownCells) {
    struct Case {
        float x, y, latitude, longitude;
    };
    const Case cases[] = {
        {710, 0, static_cast<float>(90.0 - 424.0 / 25.5), 20.0f},
        {0, 997, 29.0f, -9.49585f},  // latitude 27.71 is clamped to 29
        {710, 499, static_cast<float>(90.0 - 923.0 / 25.5), 20.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(latitudeAt(c.x, c.y), c.latitude, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(longitudeAt(c.x, c.y), c.longitude, 1e-4f) << c.x << "," << c.y;
    }
    EXPECT_NEAR(latitudeAt(710, 0), 73.37f, 0.01f);
    // The inverse used by the map generators lands on the same point.
    const double lat = 41.39, lon = 2.17;
    // The pole lies at (710, -424), 25.5 cells make a degree of latitude and the 20 degree
    // meridian runs straight down, so 2.17 east gives a negative angle and an x left of 710.
    const double r = (90 - lat) * 25.5, angle = (lon - 20) / 63.65561103072276;
    const auto x = static_cast<float>(710 + r * std::sin(angle));
    const auto y = static_cast<float>(-424 + r * std::cos(angle));
    EXPECT_NEAR(latitudeAt(x, y), lat, 1e-3);
    EXPECT_NEAR(longitudeAt(x, y), lon, 1e-3);
}

TEST(ZoneMapSeaDistance, SquareSearchAndBorderDistances) {
    // The expected distances rest on this latitude, not on that of the tested cell, which lies
    // near 53.5 degrees.
    project.latitude = 45.0f;  // 100 / 36 = 2.78 km per column
    struct Case {
        const char* what;
        int seaX, seaY;  // -1: no sea at all
        float expected;
    };
    const Case cases[] = {
        {"on a sea cell", 600, 500, 0.0f},   {"ten columns east", 610, 500, 27.7778f},
        {"ten rows south", 600, 510, 40.0f}, {"no sea within 150 cells", 751, 500, 101.0f},
        {"no sea at all", -1, -1, 101.0f},
    };
    for (const Case& c : cases) {
        // Wipes the sea cell of the case before; the first one, on (600, 500) itself, would
        // otherwise give 0 in every later case.
        fillMap(3);
        if (c.seaX >= 0) setCell(c.seaX, c.seaY, seaCode);
        EXPECT_NEAR(seaDistanceAt(600, 500), c.expected, 1e-3f) << c.what;
    }
    // Cells outside the map count as land.
    fillMap(3);
    EXPECT_EQ(seaDistanceAt(0, 0), 101.0f);
}

TEST(ZoneMapFile, ReadsRowsIntoColumnsAndKeepsMissingCellsAsSea) {
    std::string path =
        std::filesystem::temp_directory_path() / ("zenthara-mzo-" + std::to_string(getpid()));
    std::vector<std::uint8_t> rows(zoneMapWidth * 3, 0);
    rows[0 * zoneMapWidth + 5] = 17;    // (5, 0)
    rows[2 * zoneMapWidth + 1199] = 9;  // (1199, 2)
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(rows.data(), 1, rows.size() - 100, f);  // row 2 stops short
    std::fclose(f);
    std::string message;
    EXPECT_FALSE(loadZoneMap(path, &message));
    std::remove(path.c_str());
    EXPECT_NE(message.find("short"), std::string::npos) << message;
    EXPECT_EQ(zoneAt(5, 0), 17);
    EXPECT_EQ(zoneAt(6, 0), 0);
    EXPECT_EQ(zoneAt(0, 2), 0);
    EXPECT_EQ(zoneAt(1199, 2), seaCode) << "beyond the end of the file";
    EXPECT_EQ(zoneAt(600, 500), seaCode);

    EXPECT_FALSE(loadZoneMap("/nonexistent/MAPZONES.MZO", &message));
    EXPECT_NE(message.find("/nonexistent/MAPZONES.MZO"), std::string::npos) << message;
    // A failed open resets the map too: this cell held 17 after the load above.
    EXPECT_EQ(zoneAt(5, 0), seaCode);
}

TEST(ZoneMapFile, LongerFileOrNoRegularFileIsReported) {
    // Seven bytes more than the map holds; static, as over a million bytes are too many for the
    // stack.
    static std::uint8_t bytes[zoneMapWidth * zoneMapHeight + 7];
    std::memset(bytes, 4, sizeof bytes);
    std::string message;
    EXPECT_FALSE(readZoneMap(bytes, sizeof bytes, "M", &message));
    EXPECT_NE(message.find("longer"), std::string::npos) << message;
    EXPECT_EQ(zoneAt(1199, 997), 4) << "the map itself is read";
    // With the exact size the call succeeds and empties the message, which still held the error
    // from above.
    EXPECT_TRUE(readZoneMap(bytes, sizeof bytes - 7, "M", &message));
    EXPECT_EQ(message, "");

    // A FIFO would block a plain open until a writer comes; it is refused at once.
    std::string fifo =
        std::filesystem::temp_directory_path() / ("zenthara-mzo-fifo-" + std::to_string(getpid()));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(loadZoneMap(fifo, &message));
    std::remove(fifo.c_str());
    EXPECT_NE(message.find("FIFO"), std::string::npos) << message;
    EXPECT_FALSE(loadZoneMap("/tmp", &message));
    EXPECT_NE(message.find("folder"), std::string::npos) << message;
}

}  // namespace
