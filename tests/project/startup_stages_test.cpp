// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/project_file.h"
#include "project/project_fixture.h"
#include "project/startup_stages.h"

namespace {

// Runs the program's start-up stages by number and checks their progress texts, the hooks they
// call and the data they leave behind. The hooks append their stage's number to this list, which
// thus records the order of the calls. The stages work on globals such as pathOptions, project and
// the start-up report, so the tests set the paths first and put them back at the end.
std::vector<int> calls;

class StartupStagesTest : public ProjectFixture {};

TEST_F(StartupStagesTest, TextsAndHooksInTheirOrder) {
    const char* expected[] = {"creating fonts...",         "examining paths",
                              "generating fourier tables", "loading climate maps",
                              "generating climate DB",     "initializing environment map",
                              "loading default project",   "loading cursors",
                              "loading graphics",          "allocating memory"};
    for (int stage = 0; stage < startupStageCount; ++stage)
        EXPECT_STREQ(startupProgressText(stage), expected[stage]) << stage;

    calls.clear();
    StartupHooks hooks;
    // The number pushed is the stage's index in the texts above: 7 is "loading cursors", 9 is
    // "allocating memory".
    hooks.createFonts = [] { calls.push_back(0); };
    hooks.loadCursors = [] { calls.push_back(7); };
    hooks.loadGraphics = [] { calls.push_back(8); };
    hooks.createBuffer = [] { calls.push_back(9); };
    // Both folders point at the test's own temporary folder, so the stages find no data files but
    // those a test puts there.
    pathOptions = PathOptions{folder.string(), "", folder.string()};
    ::testing::internal::CaptureStderr();  // no zone map here
    runStartupStages(hooks);
    ::testing::internal::GetCapturedStderr();
    pathOptions = PathOptions{};
    EXPECT_EQ(calls, (std::vector<int>{0, 7, 8, 9}));
    // The folder was given without a slash at its end; the path stage adds it.
    EXPECT_EQ(dataPaths.dataFolder, folder.string() + "/");
}

TEST_F(StartupStagesTest, DataStagesLoadTheDefaultProjectOrLeaveTheRecordEmpty) {
    project.buildingVolume = 500.0f;
    project.surroundingsType[3][4] = 0;
    project.detailedSkinDefined = 1;
    project.fProtThreshold = 23.0f;
    // The values set above go into a DEFAULT file, and the record is then zeroed, so a volume of
    // 500 afterwards can have come from nowhere but that file.
    std::string defaultFile = path("DEFAULT");
    ASSERT_TRUE(saveProject(defaultFile));
    std::memset(&project, 0, sizeof project);

    pathOptions = PathOptions{folder.string(), "", folder.string()};
    ::testing::internal::CaptureStderr();
    // Stages 1 to 6 run from examining the paths to loading the default project. They need no
    // hooks, so an empty set will do.
    for (int stage = 1; stage <= 6; ++stage)
        runStartupStage(stage, {});
    ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(project.projectName, "NEW");
    EXPECT_EQ(project.buildingVolume, 500.0f);
    // Saved as 1 but 0 after start-up: the flag is not carried over from the default project.
    EXPECT_EQ(project.detailedSkinDefined, 0);
    EXPECT_TRUE(hasNoClimateData(ClimateDatabase[6])) << "no database file: defaults";
    EXPECT_EQ(zoneAt(10, 10), seaCode) << "no zone map: all sea";
    EXPECT_FALSE(differsFromSaved());
    // Each missing data file is reported once, for the program to show.
    ASSERT_EQ(startupReport().problems.size(), 2u);
    EXPECT_NE(startupReport().problems[0].find("zone map"), std::string::npos);
    EXPECT_NE(startupReport().problems[1].find("climate database"), std::string::npos);
    EXPECT_FALSE(startupReport().builtInDefaultProject);

    // Without a usable DEFAULT the program's own default project stands in, and the
    // start-up says so.
    const std::string noise(1000, 'x');
    // The first pass has no DEFAULT at all, the second one of 1000 bytes, which is no project's
    // size. Both must end in the same state.
    for (bool present : {false, true}) {
        std::filesystem::remove(defaultFile);
        if (present) writeFile("DEFAULT", noise.data(), noise.size());
        std::memset(&project, 0, sizeof project);
        for (int stage = 1; stage <= 6; ++stage)
            runStartupStage(stage, {});
        EXPECT_STREQ(project.projectName, "NEW") << present;
        EXPECT_GT(project.buildingVolume, 0.0f) << present;
        EXPECT_EQ(project.surroundingsType[3][4], 4) << "the surroundings map is empty";
        EXPECT_FALSE(differsFromSaved()) << present;
        EXPECT_TRUE(startupReport().builtInDefaultProject) << present;
        // Three problems in both passes, not six after the second: a new run starts the report
        // afresh. The default project's problem comes last, after those of the zone map and the
        // climate database.
        ASSERT_EQ(startupReport().problems.size(), 3u) << present;
        EXPECT_NE(startupReport().problems[2].find(defaultFile), std::string::npos);
        EXPECT_NE(startupReport().problems[2].find("own default project"), std::string::npos);
    }
    pathOptions = PathOptions{};
}

}  // namespace
