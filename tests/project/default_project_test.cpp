// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "building/default_skin.h"
#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/default_project.h"
#include "project/project_record.h"
#include "project/record_fields.h"

namespace {

const std::string dataFolder = std::string(ZENTHARA_SOURCE_DIR) + "/data/";

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Result fields made only of floats: their last digits depend on the order of the
// calculation's sums (its fast transform rounds otherwise than the plain loops), so they
// agree within a relative 1e-5 of the field's largest value. Every other byte agrees
// exactly.
bool comparedWithinRounding(const RecordField& field) {
    // The total is stored with the inputs, as the file format has it.
    const bool result = field.result || std::string_view(field.name) == "totalConsumption";
    return result && (field.kind == fieldFloat || field.kind == fieldHarmonic ||
                      field.kind == fieldSeasonVentilation || field.kind == fieldSkinOrientation);
}

// First place where the live record differs from an image, with the image's size checked.
std::string firstDifference(const std::string& image) {
    if (image.size() != projectRecordSize) return "the image has " + std::to_string(image.size());
    const auto* live = reinterpret_cast<const unsigned char*>(&project);
    std::vector<bool> rounded(projectRecordSize, false);
    for (const RecordField& field : recordFields()) {
        if (!comparedWithinRounding(field)) continue;
        const std::size_t count = field.size / sizeof(float);
        std::vector<float> got(count), want(count);
        std::memcpy(got.data(), live + field.offset, field.size);
        std::memcpy(want.data(), image.data() + field.offset, field.size);
        float scale = 0.0f;
        for (float v : want)
            if (std::isfinite(v)) scale = std::max(scale, std::fabs(v));
        for (std::size_t i = 0; i < count; ++i) {
            const bool same = std::memcmp(&got[i], &want[i], sizeof(float)) == 0 ||
                              std::fabs(got[i] - want[i]) <= 1e-5 * scale;
            if (!same)
                return std::string(field.name) + " value " + std::to_string(i) + ": " +
                       std::to_string(got[i]) + " against " + std::to_string(want[i]);
        }
        std::fill(rounded.begin() + field.offset, rounded.begin() + field.offset + field.size,
                  true);
    }
    for (std::size_t i = 0; i < projectRecordSize; ++i)
        if (!rounded[i] && live[i] != static_cast<unsigned char>(image[i])) {
            for (const RecordField& field : recordFields())
                if (i >= field.offset && i < field.offset + field.size)
                    return std::string(field.name) + " byte " + std::to_string(i - field.offset);
            return "byte " + std::to_string(i);
        }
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
