// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "project/project_record.h"

// The change poll compares the whole record with the computed snapshot twenty times a
// second; on an unchanged record the comparison runs to the end.
static void BM_DiffersFromComputedEqual(benchmark::State& state) {
    takeComputedSnapshot();
    for (auto _ : state) {
        bool differs = differsFromComputed();
        benchmark::DoNotOptimize(differs);
    }
}
BENCHMARK(BM_DiffersFromComputedEqual)->Unit(benchmark::kMicrosecond);
