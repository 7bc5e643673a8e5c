// SPDX-License-Identifier: GPL-3.0-or-later
// zenthara-cli on damaged projects and data folders: a clear message and a failing exit,
// never a believable result, never a hang.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "project/project_record.h"
#include "tests/programs/cli_run.h"

namespace {

// These tests feed damaged files to the command line program and check its exit status, its
// messages and whether it printed a result. Each starts from a copy in memory of a good file from
// the source tree, changes some bytes and writes the copy to a scratch folder, so the good files
// stay as they are. The project and climate files are read as plain images of their records, which
// lets a test overlay a record on the bytes and change a single field.
class CliDataFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-cli-faults-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        defaultBytes = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
        // The tests overlay a ProjectRecord on these bytes, so the file has to be exactly one
        // record long.
        ASSERT_EQ(defaultBytes.size(), projectRecordSize);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream closes before the path is returned, so the program finds a complete
    // file. The name may contain a folder, as in data/ZENTHARA.DB0, but that folder has to exist
    // already.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }

    std::filesystem::path folder;
    std::string defaultBytes;
};

TEST_F(CliDataFaultsTest, DamagedProjectsAreRefusedWithTheFieldNamed) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(14);
    std::string noise(projectRecordSize, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::string nanLatitude = defaultBytes;
    // The record is a view of the string's own bytes, so the assignment below changes nanLatitude
    // itself.
    ProjectRecord* record = reinterpret_cast<ProjectRecord*>(nanLatitude.data());
    record->latitude = NAN;
    struct Case {
        const char* what;
        std::string file;
        const char* message;
    };
    // Both files have the right length, so they have to be refused for their contents. The random
    // one is checked for the general message only, without the name of a field.
    const Case cases[] = {
        {"random bytes", write("noise.znt", noise), "holds no number"},
        {"NaN latitude", write("nan.znt", nanLatitude), "field latitude holds no number"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli("compute " + c.file);
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        // Nothing may reach the standard output, since a script could take a partial result for a
        // real one.
        EXPECT_EQ(run.out, "") << c.what;
    }
}

TEST_F(CliDataFaultsTest, FifoReturnsAtOnceWithAnError) {
    const std::string fifo = (folder / "pipe.znt").string();
    // Nothing writes to this FIFO, so a program that simply opened it for reading would wait until
    // the time limit.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CliRun run = runCli("info " + fifo);
    EXPECT_EQ(run.status, 2) << "124 would be the time limit";
    EXPECT_NE(run.err.find("FIFO"), std::string::npos) << run.err;
}

TEST_F(CliDataFaultsTest, DataFolderMustExistAndItsFaultsAreReported) {
    const std::string project = write("house.znt", defaultBytes);
    CliRun missing = runCli("--data-dir " + (folder / "none").string() + " compute " + project);
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");

    std::filesystem::create_directories(folder / "data");
    // The map is copied intact, which leaves the database as the damaged file in this folder.
    std::filesystem::copy_file(std::string(ZENTHARA_SOURCE_DIR) + "/data/MAPZONES.MZO",
                               folder / "data" / "MAPZONES.MZO");
    write("data/ZENTHARA.DB0", std::string(1000, 'x'));
    CliRun damaged = runCli("--data-dir " + (folder / "data").string() + " compute " + project);
    EXPECT_EQ(damaged.status, 0) << "the project carries its own climate";
    // 266240 bytes are 256 records of 1040 bytes each.
    EXPECT_NE(damaged.err.find("holds 1000 bytes instead of 266240"), std::string::npos)
        << damaged.err;
    EXPECT_NE(damaged.err.find("zones without climate data"), std::string::npos) << damaged.err;

    // The counterpart with an undamaged folder: the same project gives no message at all, so the
    // ones above come from the damage.
    CliRun sound =
        runCli("--data-dir " + std::string(ZENTHARA_SOURCE_DIR) + "/data compute " + project);
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.err, "");
}

// Protects the fallback zone that one value outside the climate data window's ranges
// turned into zeros: the start-up names the value it limited, and only a value that is
// no number costs a record.
TEST_F(CliDataFaultsTest, ClimateValuesOutsideTheRangesAreLimitedAndNamed) {
    std::string database = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/ZENTHARA.DB0");
    ASSERT_EQ(database.size(), 256 * sizeof(ClimateRecord));
    auto* records = reinterpret_cast<ClimateRecord*>(database.data());
    // The two records about to be changed have to be in use, so that the messages about them can
    // be expected.
    ASSERT_STRNE(records[6].name, "UNUSED");
    ASSERT_STRNE(records[8].name, "UNUSED");
    // One above the upper limit of 300, so this value is limited and the record stays usable.
    records[6].seasons[3].dayB[valueR] = 301.0f;
    // NaN has no nearest limit, so this record is given up as a whole.
    records[8].seasons[0].dayA[valueT] = NAN;
    std::filesystem::create_directories(folder / "data");
    std::filesystem::copy_file(std::string(ZENTHARA_SOURCE_DIR) + "/data/MAPZONES.MZO",
                               folder / "data" / "MAPZONES.MZO");
    write("data/ZENTHARA.DB0", database);
    const std::string project = write("house.znt", defaultBytes);
    CliRun run = runCli("--data-dir " + (folder / "data").string() + " compute " + project);
    EXPECT_EQ(run.status, 0) << run.err;
    // The message is checked in pieces, so the wording between them may change.
    for (const char* part :
         {"holds 1 value outside the ranges of the climate data window, used at the nearest "
          "limit: record 6 winter day type B R 301 (5..300).",
          "1 records of the climate database", "cannot be used: 8 (a day value that is no number)"})
        EXPECT_NE(run.err.find(part), std::string::npos) << part << " in: " << run.err;
    // Despite both faults the project is still calculated and a result printed.
    EXPECT_NE(run.out, "");
}

}  // namespace
