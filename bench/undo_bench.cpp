// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/project_history.h"
#include "project/project_record.h"
#include "support/typical_project.h"

namespace {

void calculate(ProjectHistory& history) {
    history.calculationStarts();
    HarmonicCountScope harmonics(maxHarmonics);
    runCalculation();
}

// The typical project's edits in turn, as the windows make them: a typed volume, a step
// of a shape slider, a brush stroke in the surroundings, a new location with its climate,
// the people, an interior slider and a skin share.
void typicalEdit(int n) {
    const float step = static_cast<float>(n % 13);
    switch (n % 7) {
        case 0:
            project.buildingVolume = 500.0f + 25.0f * step;
            break;
        case 1:
            project.shapeCompactness = 0.4f + 0.01f * step;
            shapeChanged = true;
            break;
        case 2: {
            // A stroke of a 5-cell brush over 12 cells of one row.
            const int row = 40 + n % 100;
            for (int x = 60; x < 72; ++x)
                for (int dx = -2; dx <= 2; ++dx)
                    for (int dy = -2; dy <= 2; ++dy) {
                        project.surroundingsType[x + dx][row + dy] = 0;
                        project.surroundingsHeight[x + dx][row + dy] = 9 + n % 5;
                        project.surroundingsColour[x + dx][row + dy] = 0x606060 + n;
                    }
            break;
        }
        case 3: {
            // Another map point: its coordinates, height and a whole other climate.
            project.latitude = 38.0f + step;
            project.longitude = -2.0f + step;
            project.mapX = 500 + n;
            project.mapY = 600 - n;
            project.siteHeight = 20.0f * step;
            for (SeasonClimate& season : project.climateEdited.seasons)
                for (DayValues* day : {&season.dayA, &season.dayB, &season.dayC})
                    for (int value = 0; value < dayValueCount; ++value)
                        (*day)[value] *= 1.0f + 0.001f * static_cast<float>(n % 5 + 1);
            break;
        }
        case 4:
            project.occupants = 2.0f + step;
            break;
        case 5:
            project.interiorWeight = 100.0f + 20.0f * step;
            break;
        default:
            project.skinOrientations[orientationS].categories[categoryTransparentFixed].pct =
                20.0f + step;
            break;
    }
}

// The project after a hundred typical edits, each computed and committed.
void hundredEdits(ProjectHistory& history) {
    buildFourierTables();
    buildTypicalProject();
    project.solarThermalArea = 8.0f;
    calculate(history);
    calculate(history);
    history.reset(true);
    for (int n = 0; n < 100; ++n) {
        typicalEdit(n);
        calculate(history);
        history.commit();
    }
}

}  // namespace

// The memory the history holds after a hundred typical edits, the current record
// included (counter "bytes"). Goal: under 5 MB.
static void BM_UndoHistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        ProjectHistory history;
        hundredEdits(history);
        state.counters["bytes"] = static_cast<double>(history.memoryUsed());
        state.counters["entries"] = static_cast<double>(history.undoCount());
    }
}
BENCHMARK(BM_UndoHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// One undo (or redo, turning at either end of the hundred edits) with the calculation
// that follows it. Goal: a median under 16 ms, one frame at 60 Hz; the redraw of the
// windows comes on top (BM_UndoToRedraw).
static void BM_UndoWithCalculation(benchmark::State& state) {
    ProjectHistory history;
    hundredEdits(history);
    bool back = true;
    for (auto _ : state) {
        if (!(back ? history.undo() : history.redo())) {
            back = !back;
            back ? history.undo() : history.redo();
        }
        calculate(history);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoWithCalculation)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
