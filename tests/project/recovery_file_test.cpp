// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/recovery_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/project_fixture.h"

namespace {

class RecoveryFileTest : public ProjectFixture {
  protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        dataPaths.applicationFolder = folder.string();
        project.buildingVolume = 640.0f;
        project.fProtThreshold = 24.0f;
        std::strcpy(project.projectName, "house");
        ASSERT_TRUE(writeRecoveryFile("/projects/house.znt"));
        std::memset(&project, 0, sizeof project);
    }
};

// A recovery file that is no project's size is refused before it is read, however large
// it claims to be, like a short one; the record stays as it was.
TEST_F(RecoveryFileTest, FileOfAnotherSizeIsRefusedBeforeItIsRead) {
    const struct {
        const char* name;
        off_t size;
    } cases[] = {
        {"a terabyte", off_t{1} << 40},
        {"one byte more than a project with the largest extension",
         static_cast<off_t>(sizeof(ProjectRecord) + extraValuesCapacity) + 1},
        {"short", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sparse: the size is what the file system reports, not what the disk holds.
        ASSERT_EQ(truncate(recoveryFilePath().c_str(), c.size), 0);
        project.buildingVolume = 1.0f;
        std::string error, path = "before";
        EXPECT_FALSE(loadRecoveryFile(&path, &error));
        EXPECT_NE(
            error.find(
                "is not a Zenthara project (a project file holds 660100 bytes, followed by at most "
                "65536 bytes of extra values)"),
            std::string::npos)
            << error;
        EXPECT_EQ(project.buildingVolume, 1.0f) << "nothing changed";
        EXPECT_TRUE(recoveryFileExists()) << "kept until the user says no";
    }
}

// The path file holds one path: one larger than 4 KiB, or no regular file, is not read,
// and the project is recovered as a new one with the reason.
// The recovery file is the project file: the extra values come back with the record.
TEST_F(RecoveryFileTest, ExtraValuesAreRecoveredWithTheRecord) {
    project.buildingVolume = 700.0f;
    projectExtras.set(climateOrigin, climateOriginWeatherFile);
    ASSERT_TRUE(writeRecoveryFile("/projects/house.znt"));
    projectExtras = ExtraValues{};
    std::string path, error;
    ASSERT_TRUE(loadRecoveryFile(&path, &error)) << error;
    EXPECT_EQ(project.buildingVolume, 700.0f);
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
}

TEST_F(RecoveryFileTest, PathFileThatCannotBeAPathRecoversTheProjectAsNew) {
    const std::string pathFile = recoveryPathFilePath();
    enum class Path { kept, huge, fifo, missing };
    const struct {
        const char* name;
        Path kind;
        const char* path;     // what the recovered project's path becomes
        const char* warning;  // nullptr: none
    } cases[] = {
        {"kept", Path::kept, "/projects/house.znt", nullptr},
        {"larger than 4 KiB", Path::huge, "", "is larger than a file path (4096 bytes)"},
        {"a FIFO", Path::fifo, "", "is a pipe (FIFO), not a regular file"},
        {"missing", Path::missing, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind != Path::kept) std::filesystem::remove(pathFile);
        if (c.kind == Path::huge) writeFile("recovery.path", std::string(5000, 'a').data(), 5000);
        if (c.kind == Path::fifo) {
            ASSERT_EQ(mkfifo(pathFile.c_str(), 0600), 0);
        }
        std::string error, warning, path = "before";
        ASSERT_TRUE(loadRecoveryFile(&path, &error, &warning)) << error;
        EXPECT_EQ(project.buildingVolume, 640.0f);
        EXPECT_STREQ(project.projectName, "house");
        EXPECT_EQ(path, c.path);
        if (c.warning) {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
    }
}

}  // namespace
