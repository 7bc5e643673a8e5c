// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "building/default_skin.h"
#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/default_project.h"
#include "project/project_record.h"

namespace {

const std::string dataFolder = std::string(ZENTHARA_SOURCE_DIR) + "/data/";

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// First byte where the live record differs from an image, with the image's size checked.
std::string firstDifference(const std::string& image) {
    if (image.size() != projectRecordSize) return "the image has " + std::to_string(image.size());
    const auto* live = reinterpret_cast<const unsigned char*>(&project);
    for (std::size_t i = 0; i < projectRecordSize; ++i)
        if (live[i] != static_cast<unsigned char>(image[i])) return "byte " + std::to_string(i);
    return "";
}

// The program can build the default project itself, for when DEFAULT is missing or
// damaged; what it builds is what data/DEFAULT holds, whatever the record held before.
TEST(DefaultProject, BuildsTheBytesOfTheCommittedDefault) {
    ASSERT_TRUE(loadZoneMap(dataFolder + "MAPZONES.MZO"));
    fillClimateDefaults();
    ASSERT_TRUE(loadClimateDatabase(dataFolder + "ZENTHARA.DB0"));
    buildFourierTables();
    const std::string committed = readAll(dataFolder + "DEFAULT");

    const struct {
        const char* before;
        unsigned char fill;
        bool shapeChanged;
    } cases[] = {{"a zeroed record", 0x00, false}, {"a record of NaNs, shape changed", 0xff, true}};
    for (const auto& c : cases) {
        std::memset(&project, c.fill, sizeof project);
        shapeChanged = c.shapeChanged;
        const int harmonics = harmonicCount;
        buildDefaultProject();
        EXPECT_EQ(firstDifference(committed), "")
            << "from " << c.before << "; when the model changed on purpose, run "
            << "tools/regenerate.sh to write DEFAULT again";
        EXPECT_EQ(harmonicCount, harmonics) << "the harmonic count is put back";
    }
    shapeChanged = false;
}

}  // namespace
