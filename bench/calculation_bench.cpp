// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "bench/benchmark_project.h"
#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "services/solar_economics.h"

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

// The solar figures the two design dialogs, the report and the JSON show: the collectors'
// useful heat and the panels' half-hour balance of a computed project, with their money.
static void BM_SolarEconomics(benchmark::State& state) {
    buildFourierTables();
    buildBenchmarkProject();
    project.pvArea = 20.0f;
    for (float& efficiency : project.pvSeasonEfficiency)
        efficiency = 0.15f;
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(thermalEconomics(project, projectExtras));
        benchmark::DoNotOptimize(photovoltaicEconomics(project, projectExtras));
    }
}
BENCHMARK(BM_SolarEconomics)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
