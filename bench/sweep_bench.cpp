// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep of 4800 variants of the benchmark project, on one job and on every processor.
// Goals: a variant on one job costs at most 1.3 times BM_RunCalculation ("variant" below,
// its time per variant), and every processor gives at least 80 % parallel efficiency
// (the time of one job over the processors times the time of all of them).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/benchmark_project.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "programs/sweep.h"
#include "project/project_record.h"

namespace {

SweepAxis axis(const char* name, double from, double to, int steps) {
    SweepAxis a;
    std::string error;
    parseFieldElement(name, a.element, error);
    a.from = from;
    a.to = to;
    a.steps = steps;
    return a;
}

// A shape value, a mean of the skin and a use value: 24 x 10 x 20 variants.
SweepPlan benchmarkPlan(int jobs) {
    SweepPlan plan;
    plan.axes = {axis("shapeCompactness", 0.2, 1.0, 24), axis("skinKDay", 0.3, 2.5, 10),
                 axis("occupants", 1.0, 20.0, 20)};
    std::string error;
    parseSweepColumns("", plan.columns, error);
    plan.jobs = jobs;
    return plan;
}

}  // namespace

static void BM_Sweep(benchmark::State& state) {
    buildFourierTables();
    const SweepPlan plan = benchmarkPlan(static_cast<int>(state.range(0)));
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        buildBenchmarkProject();
        {
            HarmonicCountScope harmonics(maxHarmonics);
            runCalculation();
        }
        storeTotalConsumption();
        SweepOutcome outcome;
        std::string error;
        if (!runSweep(plan, sink, outcome, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    close(sink);
    const double variants = static_cast<double>(variantCount(plan.axes));
    state.counters["variant"] = benchmark::Counter(
        variants, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["jobs"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Sweep)
    ->Arg(1)
    ->Apply([](benchmark::internal::Benchmark* b) { b->Arg(availableProcessors()); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
