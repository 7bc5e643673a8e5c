#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "project/project_file.h"
#include "project/project_fixture.h"
#include "project/record_fields.h"

namespace {

class ProjectFileTest : public ProjectFixture {
  protected:
    // A record with recognisable inputs.
    void fillInputs() {
        project.buildingVolume = 640.0f;
        project.occupants = 4.0f;
        project.buildingUse = 1;
        project.mapX = 512;
        project.shapeCompactness = 0.6f;
        project.fProtThreshold = 24.0f;
        project.heatingEfficiency = 0.9f;
        project.detailedSkinDefined = 1;
        project.detailedSkinEdited = 1;
        std::memcpy(project.climateEdited.seasons[3].sequence, "AABBCCAABBCCAA", 15);
    }

    std::string saveRecord(const std::string& name) {
        std::string file = path(name);
        std::string error;
        EXPECT_TRUE(saveProject(file, &error)) << error;
        return file;
    }

    std::string nameOfProject() const {
        return std::string(project.projectName, strnlen(project.projectName, 20));
    }
};

TEST_F(ProjectFileTest, SavedFileIsTheRecordAndReloadsItsInputs) {
    fillInputs();
    std::string file = saveRecord("house.znt");
    std::string bytes = readAll(file);
    ASSERT_EQ(bytes.size(), projectRecordSize);
    EXPECT_EQ(std::memcmp(bytes.data(), &project, projectRecordSize), 0);
    EXPECT_FALSE(differsFromSaved());
    EXPECT_FALSE(differsFromComputed());

    std::memset(&project, 0, sizeof project);
    ASSERT_TRUE(loadProject(file, "house.znt"));
    EXPECT_FALSE(differsFromSaved());
    EXPECT_FALSE(differsFromComputed());

    // Saving again keeps every input byte; only the name and results may differ.
    std::string again = readAll(saveRecord("again.znt"));
    for (const RecordField& field : recordFields()) {
        if (field.result || std::strcmp(field.name, "projectName") == 0) continue;
        const auto* next = &field + 1;
        std::size_t end =
            next < recordFields().data() + recordFields().size() ? next->offset : projectRecordSize;
        EXPECT_EQ(std::memcmp(bytes.data() + field.offset, again.data() + field.offset,
                              end - field.offset),
                  0)
            << field.name;
    }
}

TEST_F(ProjectFileTest, ProjectIsNamedAfterTheFile) {
    struct Case {
        const char* fileName;
        const char* expected;  // Windows-1252 bytes
    };
    const Case cases[] = {
        {"house.znt", "house"},
        {"a.b.znt", "a"},
        {"noextension", "noextension"},
        {"a-very-long-project-name.znt", "a-very-long-project"},  // cut to 19 bytes
        {"c\xc3\xa0sa.znt", "c\xe0sa"},                           // UTF-8 to Windows-1252
        {"\xe2\x82\xac.znt", "\x80"},                             // the euro sign
        {"\xe5\x90\x8d.znt", "?"},                                // no Windows-1252 form
    };
    std::string file = saveRecord("named.znt");
    for (const Case& c : cases) {
        ASSERT_TRUE(loadProject(file, c.fileName));
        EXPECT_EQ(nameOfProject(), c.expected) << c.fileName;
        EXPECT_EQ(project.projectName[19], '\0') << c.fileName;
    }
}

TEST_F(ProjectFileTest, LongNameNeverWritesPastTheField) {
    project.buildingVolume = 123.0f;  // the field right behind the name
    std::string file = saveRecord("x.znt");
    ASSERT_TRUE(loadProject(file, std::string(300, 'n') + ".znt"));
    EXPECT_EQ(project.buildingVolume, 123.0f);
}

TEST_F(ProjectFileTest, ConventionalSystemsAreRepairedOnlyWhenMissing) {
    struct Case {
        float stored;
        bool repaired;
    };
    const Case cases[] = {{0.0f, true},
                          {-3.0f, true},
                          {15.0f, false},
                          {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        std::memset(&project, 0, sizeof project);
        project.fProtThreshold = c.stored;
        project.heatingKind = 3;
        project.coolingEfficiency = 5.0f;
        project.hotWaterSystemAbsent = 1;
        std::string file = saveRecord("old.znt");
        ASSERT_TRUE(loadProject(file, "old.znt"));
        if (c.repaired) {
            EXPECT_EQ(project.fProtThreshold, 23.0f) << c.stored;
            EXPECT_EQ(project.heatingKind, 0);
            EXPECT_EQ(project.heatingEfficiency, 0.7f);
            EXPECT_EQ(project.heatingCustomEfficiency, 0.7f);
            EXPECT_EQ(project.coolingEfficiency, 2.0f);
            EXPECT_EQ(project.coolingCustomEfficiency, 2.0f);
            EXPECT_EQ(project.hotWaterSystemAbsent, 0);
            EXPECT_EQ(project.hotWaterEfficiency, 0.7f);
            EXPECT_EQ(project.hotWaterCustomEfficiency, 0.7f);
        } else {
            EXPECT_EQ(project.heatingKind, 3) << c.stored;
            EXPECT_EQ(project.coolingEfficiency, 5.0f);
            EXPECT_EQ(project.hotWaterSystemAbsent, 1);
        }
    }
}

TEST_F(ProjectFileTest, DefaultProjectDropsDetailedSkinFlagsOthersKeepThem) {
    fillInputs();
    dataPaths.defaultProject = saveRecord("DEFAULT");
    ASSERT_TRUE(loadProject(dataPaths.defaultProject, "other.znt"));
    EXPECT_EQ(project.detailedSkinDefined, 1);
    EXPECT_EQ(project.detailedSkinEdited, 1);
    ASSERT_TRUE(loadDefaultProject());
    EXPECT_EQ(project.detailedSkinDefined, 0);
    EXPECT_EQ(project.detailedSkinEdited, 0);
    EXPECT_EQ(nameOfProject(), "NEW");
    EXPECT_FALSE(differsFromSaved());
}

TEST_F(ProjectFileTest, FileOfAnotherSizeOrMissingChangesNothing) {
    fillInputs();
    std::string good = saveRecord("good.znt");
    project.occupants = 9.0f;  // an unsaved edit that must survive
    static ProjectRecord before;
    std::memcpy(&before, &project, sizeof before);
    std::string bytes = readAll(good);

    const std::string files[] = {
        writeFile("short.znt", bytes.data(), projectRecordSize - 1),
        writeFile("long.znt", (bytes + "x").data(), projectRecordSize + 1),
        writeFile("empty.znt", "", 0),
        path("missing.znt"),
        folder.string(),  // a folder opens but cannot be read
    };
    for (const std::string& file : files) {
        std::string error;
        EXPECT_FALSE(loadProject(file, "other.znt", &error)) << file;
        EXPECT_FALSE(error.empty()) << file;
        EXPECT_EQ(std::memcmp(&project, &before, sizeof before), 0) << file;
        EXPECT_TRUE(differsFromSaved()) << file;  // the snapshots are untouched too
    }
}

TEST_F(ProjectFileTest, FailedSaveKeepsThePreviousFileAndReportsIt) {
    fillInputs();
    std::string file = saveRecord("keep.znt");
    std::string previous = readAll(file);
    project.occupants = 7.0f;

    // The file system refuses to grow the file past a few bytes: the write fails
    // half-way, as on a full disk.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    bool saved = saveProject(file, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readAll(file), previous);
    EXPECT_TRUE(differsFromSaved());  // still unsaved
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "keep.znt") << "temporary file left behind";
}

TEST_F(ProjectFileTest, SaveIntoMissingOrReadOnlyFolderFails) {
    std::string error;
    EXPECT_FALSE(saveProject(path("no-such-folder/p.znt"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(saveProject(path("p.znt")));
    if (geteuid() != 0) {  // root writes anywhere
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        project.occupants = 3.0f;
        EXPECT_FALSE(saveProject(path("p.znt"), &error));
        EXPECT_TRUE(differsFromSaved());
    }
}

TEST_F(ProjectFileTest, SavedFileKeepsTheUsualPermissions) {
    std::string file = saveRecord("mode.znt");
    auto perms = std::filesystem::status(file).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

}  // namespace
