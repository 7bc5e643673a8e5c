// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <random>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "support/typical_project.h"

namespace {

// The typical 600 m3 house with some painted surroundings, so that the shading stage
// has work to do.
void benchmarkProject() {
    buildTypicalProject();
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        int x = 20 + static_cast<int>(random() % 160), y = 20 + static_cast<int>(random() % 140);
        project.surroundingsType[x][y] = static_cast<std::uint8_t>(random() % 4);
        project.surroundingsHeight[x][y] = static_cast<int>(random() % 30);
    }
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
