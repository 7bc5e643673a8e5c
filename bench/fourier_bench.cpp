// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cmath>

#include "calc/fourier.h"

namespace {

void fillSeries(float* series) {
    for (int i = 0; i < seriesLength; ++i)
        series[i] =
            static_cast<float>(20.0 + 5.0 * std::sin(i * 0.0093) + 0.5 * std::cos(i * 0.39));
}

}  // namespace

static void BM_FourierAnalyse113(benchmark::State& state) {
    buildFourierTables();
    float series[seriesLength];
    fillSeries(series);
    float cosOut[maxHarmonics];
    float sinOut[maxHarmonics];
    for (auto _ : state) {
        fourierAnalyse(maxHarmonics, seriesLength, series, cosOut, sinOut);
        benchmark::DoNotOptimize(cosOut);
        benchmark::DoNotOptimize(sinOut);
    }
}
BENCHMARK(BM_FourierAnalyse113)->Unit(benchmark::kMicrosecond);

// The plain evaluation order, for comparison with the fast path above.
static void BM_FourierAnalyseReference113(benchmark::State& state) {
    buildFourierTables();
    float series[seriesLength];
    fillSeries(series);
    float cosOut[maxHarmonics];
    float sinOut[maxHarmonics];
    for (auto _ : state) {
        fourierAnalyseReference(maxHarmonics, seriesLength, series, cosOut, sinOut);
        benchmark::DoNotOptimize(cosOut);
        benchmark::DoNotOptimize(sinOut);
    }
}
BENCHMARK(BM_FourierAnalyseReference113)->Unit(benchmark::kMicrosecond);

// Each kernel of the synthesis the processor runs: 0 plain, 1 AVX2, 2 AVX-512.
static void BM_FourierSynthesise113(benchmark::State& state) {
    buildFourierTables();
    const auto kernel = static_cast<SynthesisKernel>(state.range(0));
    if (!synthesisKernelRuns(kernel)) {
        state.SkipWithError("this processor does not run the kernel");
        return;
    }
    const SynthesisKernel fastest = usedSynthesisKernel();
    useSynthesisKernel(kernel);
    Harmonic spectrum[maxHarmonics];
    for (int k = 0; k < maxHarmonics; ++k)
        spectrum[k] = {1.0f / (k + 1), 0.5f / (k + 1)};
    float out[seriesLength];
    for (auto _ : state) {
        fourierSynthesise(maxHarmonics, seriesLength, out, spectrum);
        benchmark::DoNotOptimize(out);
    }
    useSynthesisKernel(fastest);
}
BENCHMARK(BM_FourierSynthesise113)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
