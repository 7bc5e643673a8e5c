// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cmath>

#include "calc/fourier.h"

namespace {

// Times the Fourier analysis and synthesis at maxHarmonics, each beside its reference version.
// Both analyses read the same smooth series of two waves around 20 and write cosine and sine
// arrays; both syntheses turn one fixed spectrum back into a series. Tables and input are prepared
// before each timed loop, so only the transform is measured.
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
        // Makes the arrays count as used, so the compiler cannot discard the work that filled
        // them.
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
        // Takes the same arguments as the fast analysis, so the two times compare directly.
        fourierAnalyseReference(maxHarmonics, seriesLength, series, cosOut, sinOut);
        benchmark::DoNotOptimize(cosOut);
        benchmark::DoNotOptimize(sinOut);
    }
}
BENCHMARK(BM_FourierAnalyseReference113)->Unit(benchmark::kMicrosecond);

namespace {

// Synthesises 113 harmonics into one series, by the transform or by the plain loop.
void synthesise113(benchmark::State& state, void (*synthesise)(int, int, float*, const Harmonic*)) {
    buildFourierTables();
    Harmonic spectrum[maxHarmonics];
    // The amplitudes fall with k but never reach zero: k = 0 gives {1, 0.5}, k = 3 gives {0.25,
    // 0.125}.
    for (int k = 0; k < maxHarmonics; ++k)
        spectrum[k] = {1.0f / (k + 1), 0.5f / (k + 1)};
    float out[seriesLength];
    for (auto _ : state) {
        // Called through the pointer, so both variants share the same set-up and loop.
        synthesise(maxHarmonics, seriesLength, out, spectrum);
        benchmark::DoNotOptimize(out);
    }
}

}  // namespace

static void BM_FourierSynthesise113(benchmark::State& state) {
    synthesise113(state, fourierSynthesise);
}
BENCHMARK(BM_FourierSynthesise113)->Unit(benchmark::kMicrosecond);

// The plain loop order, for comparison with the transform above.
static void BM_FourierSynthesiseReference113(benchmark::State& state) {
    synthesise113(state, fourierSynthesiseReference);
}
BENCHMARK(BM_FourierSynthesiseReference113)->Unit(benchmark::kMicrosecond);
