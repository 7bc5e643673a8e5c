#include "project/startup_stages.h"

#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/data_paths.h"
#include "project/project_file.h"
#include "surroundings/surroundings_grid.h"

namespace {

constexpr const char* progressTexts[startupStageCount] = {
    "creating fonts...",       "examining paths",       "generating fourier tables",
    "loading climate maps",    "generating climate DB", "initializing environment map",
    "loading default project", "loading cursors",       "loading graphics",
    "allocating memory",
};

void call(void (*hook)()) {
    if (hook) hook();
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
            examinePaths();
            break;
        case 2:
            buildFourierTables();
            break;
        case 3:
            loadZoneMap(dataPaths.zoneMap);
            break;
        case 4:
            fillClimateDefaults();
            loadClimateDatabase(dataPaths.climateDatabase);
            break;
        case 5:
            clearSurroundings();
            break;
        // A missing default project is not reported: the program goes on with the
        // record as it is.
        case 6:
            loadDefaultProject();
            break;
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

void runStartupStages(const StartupHooks& hooks) {
    for (int stage = 0; stage < startupStageCount; ++stage)
        runStartupStage(stage, hooks);
}
