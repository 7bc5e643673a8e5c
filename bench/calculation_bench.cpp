// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "bench/benchmark_project.h"
#include "calc/calculation.h"
#include "calc/fourier.h"

// One full calculation with 113 harmonics, as after every edit.
static void BM_RunCalculation(benchmark::State& state) {
    buildFourierTables();
    buildBenchmarkProject();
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
