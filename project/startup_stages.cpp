// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/startup_stages.h"

#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/data_paths.h"
#include "project/project_file.h"
#include "surroundings/surroundings_grid.h"

namespace {

// Runs the start-up as numbered stages, one switch case each, so that a caller can step through
// them beside their progress texts or run them all in one loop. Data stages do their work here or
// in the loaders they call, while graphics stages go through hooks. A failed load does not stop
// the sequence: its message joins the one shared report. Stage 1 empties that report, so it has to
// run before the loading stages or their messages would be lost.
constexpr const char* progressTexts[startupStageCount] = {
    "creating fonts...",       "examining paths",       "generating fourier tables",
    "loading climate maps",    "generating climate DB", "initializing environment map",
    "loading default project", "loading cursors",       "loading graphics",
    "allocating memory",
};

// A null hook makes its stage do nothing, so a program without graphics can pass a default
// StartupHooks.
void call(void (*hook)()) {
    if (hook) hook();
}

StartupReport report;

// An empty text means nothing to report, so callers pass on a loader's message without testing it
// first.
void note(const std::string& problem) {
    if (!problem.empty()) report.problems.push_back(problem);
}

void loadClimateData() {
    std::string problem;
    loadClimateDatabase(dataPaths.climateDatabase, &problem);
    note(problem);
    // Counted only after the database load above; the zone map comes from stage 3.
    if (int cells = cellsWithoutClimateData(); cells > 0)
        note("The zone map names zones without climate data in " + std::to_string(cells) +
             " land cells; zone 6 stands in for them.");
}

}  // namespace

const char* startupProgressText(int stage) {
    if (stage < 0 || stage >= startupStageCount) return "";
    return progressTexts[stage];
}

void runStartupStage(int stage, const StartupHooks& hooks) {
    switch (stage) {
        case 0:
            call(hooks.createFonts);
            break;
        case 1:
            report = StartupReport{};
            examinePaths();
            break;
        case 2:
            buildFourierTables();
            break;
        case 3: {
            std::string problem;
            loadZoneMap(dataPaths.zoneMap, &problem);
            note(problem);
            break;
        }
        case 4:
            loadClimateData();
            break;
        case 5:
            clearSurroundings();
            break;
        case 6: {
            std::string problem;
            // The result is tested here, unlike in the other loads, because a failure must also
            // set the fallback flag.
            if (!loadDefaultProject(&problem)) {
                note(problem);
                report.builtInDefaultProject = true;
            }
            break;
        }
        case 7:
            call(hooks.loadCursors);
            break;
        case 8:
            call(hooks.loadGraphics);
            break;
        case 9:
            call(hooks.createBuffer);
            break;
        default:
            break;
    }
}

const StartupReport& startupReport() {
    return report;
}

void runStartupStages(const StartupHooks& hooks) {
    for (int stage = 0; stage < startupStageCount; ++stage)
        runStartupStage(stage, hooks);
}
