#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "project/project_record.h"
#include "surroundings/surroundings_grid.h"

namespace {

void setDay(DayValues& d, float r, float t, float dt, float h, float v, float e, float l) {
    const float values[9] = {r, t, dt, h, v, 200.0f, 2.0f, e, l};
    std::memcpy(d.value, values, sizeof values);
}

// A 600 m3 house in a Mediterranean climate with some painted surroundings.
void benchmarkProject() {
    std::memset(&project, 0, sizeof project);
    clearSurroundings();
    const float t[4] = {14.5f, 23.5f, 18.0f, 10.0f};
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& season = project.climateEdited.seasons[s];
        setDay(season.dayA, 120.0f, t[s] + 1.0f, 9.0f, 60.0f, 3.0f, 50000.0f, 55.0f);
        setDay(season.dayB, 90.0f, t[s], 7.0f, 68.0f, 3.5f, 35000.0f, 55.0f);
        setDay(season.dayC, 40.0f, t[s] - 1.5f, 4.0f, 80.0f, 4.5f, 15000.0f, 55.0f);
        season.durationDays = 91.0f;
        std::memcpy(season.sequence, "ABACABBACABABB", 15);
    }
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        int x = 20 + static_cast<int>(random() % 160), y = 20 + static_cast<int>(random() % 140);
        project.surroundingsType[x][y] = static_cast<std::uint8_t>(random() % 4);
        project.surroundingsHeight[x][y] = static_cast<int>(random() % 30);
    }
    project.latitude = 41.4f;
    project.buildingVolume = 600.0f;
    project.occupants = 4.0f;
    project.shapeCompactness = 0.6f;
    project.shapeSlenderness = 0.4f;
    project.shapeLengthening = 0.3f;
    project.shapeOrientation = 90.0f;
    for (SkinOrientation& o : project.skinOrientations) {
        for (SurfaceCategory& c : o.categories) {
            c.kDay = 1.0f;
            c.kNight = 0.8f;
            c.reflectance = 0.4f;
            c.hermeticity = 10.0f;
            c.weight = 200.0f;
            c.insulationPosition = 0.5f;
        }
        o.categories[categoryTransparentFixed].transparence = 0.6f;
        o.categories[categoryTransparentOperable].transparence = 0.6f;
    }
    project.interiorWeight = 150.0f;
    project.interiorReflectance = 0.6f;
    project.fProtThreshold = 23.0f;
    project.heatingEfficiency = 0.7f;
    project.coolingEfficiency = 2.0f;
    project.hotWaterEfficiency = 0.7f;
    project.thermalOrientation = 180.0f;
    project.thermalInclination = 45.0f;
    shapeChanged = true;
}

}  // namespace

// One full calculation with 113 harmonics, as after every edit.
static void BM_RunCalculation(benchmark::State& state) {
    buildFourierTables();
    benchmarkProject();
    HarmonicCountScope harmonics(maxHarmonics);
    for (auto _ : state) {
        runCalculation();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunCalculation)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
