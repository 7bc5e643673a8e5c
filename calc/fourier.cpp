// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/fourier.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

int harmonicCount = restingHarmonicCount;

HarmonicCountScope::HarmonicCountScope(int count) : previous_(harmonicCount) {
    harmonicCount = std::clamp(count, 1, maxHarmonics);
}

HarmonicCountScope::~HarmonicCountScope() {
    harmonicCount = previous_;
}

float cosTable[maxHarmonics][seriesLength];
float sinTable[maxHarmonics][seriesLength];

void buildFourierTables() {
    const double twoPi = static_cast<double>(6.2831855f);
    for (int k = 0; k < maxHarmonics; ++k) {
        for (int n = 0; n < seriesLength; ++n) {
            double angle = ((k * twoPi) * n) * (1.0 / 672.0);
            cosTable[k][n] = static_cast<float>(std::cos(angle));
            sinTable[k][n] = static_cast<float>(std::sin(angle));
        }
    }
}

namespace {

// One real transform of a whole series each way, planned once. FFTW_ESTIMATE plans
// without timing trial runs, so the plan, and with it every bit of a result, is the same
// at every start on this machine.
constexpr int spectrumLength = seriesLength / 2 + 1;

struct RealTransform {
    fftw_plan forward;   // 672 samples -> 337 complex sums
    fftw_plan backward;  // 337 complex terms -> 672 samples
};

// Arrays of the transform's alignment: a plan runs on any arrays aligned as those it was
// made with.
struct alignas(64) TransformBuffers {
    double samples[seriesLength];
    fftw_complex terms[spectrumLength];
};

const RealTransform& realTransform() {
    static const RealTransform transform = [] {
        static TransformBuffers planned;
        return RealTransform{
            fftw_plan_dft_r2c_1d(seriesLength, planned.samples, planned.terms, FFTW_ESTIMATE),
            fftw_plan_dft_c2r_1d(seriesLength, planned.terms, planned.samples, FFTW_ESTIMATE)};
    }();
    return transform;
}

// Each thread transforms in its own arrays; the plans are shared.
TransformBuffers& transformBuffers() {
    thread_local TransformBuffers buffers;
    return buffers;
}

// cos and sin coefficients of count harmonics of a 672-sample series: the transform's
// sums, in double, scaled and rounded to single precision once.
void analyseByTransform(int count, const float* series, float* cosOut, float* sinOut) {
    TransformBuffers& b = transformBuffers();
    for (int i = 0; i < seriesLength; ++i)
        b.samples[i] = series[i];
    fftw_execute_dft_r2c(realTransform().forward, b.samples, b.terms);
    const double first = 1.0 / seriesLength;
    const double others = 2.0 / seriesLength;
    cosOut[0] = static_cast<float>(b.terms[0][0] * first);
    sinOut[0] = 0.0f;
    // The transform sums x e^(-i angle): its imaginary part is minus the sine sum.
    for (int k = 1; k < count; ++k) {
        cosOut[k] = static_cast<float>(b.terms[k][0] * others);
        sinOut[k] = static_cast<float>(-b.terms[k][1] * others);
    }
}

// 672 samples of count harmonics: sum of re cos + im sin, in double, rounded once.
void synthesiseByTransform(int count, const Harmonic* spectrum, float* out) {
    TransformBuffers& b = transformBuffers();
    // The backward transform adds term k and its mirror 672 - k: half of each harmonic.
    b.terms[0][0] = spectrum[0].re;
    b.terms[0][1] = 0.0;
    for (int k = 1; k < count; ++k) {
        b.terms[k][0] = 0.5 * spectrum[k].re;
        b.terms[k][1] = -0.5 * spectrum[k].im;
    }
    for (int k = count < 1 ? 1 : count; k < spectrumLength; ++k)
        b.terms[k][0] = b.terms[k][1] = 0.0;
    fftw_execute_dft_c2r(realTransform().backward, b.terms, b.samples);
    for (int i = 0; i < seriesLength; ++i)
        out[i] = static_cast<float>(b.samples[i]);
}

void scaleCoefficients(int count, int n, float* cosOut, float* sinOut) {
    if (count <= 0) return;
    const double first = 1.0 / n;
    const double others = 2.0 / n;
    cosOut[0] = static_cast<float>(cosOut[0] * first);
    sinOut[0] = static_cast<float>(sinOut[0] * first);
    for (int k = 1; k < count; ++k) {
        cosOut[k] = static_cast<float>(cosOut[k] * others);
        sinOut[k] = static_cast<float>(sinOut[k] * others);
    }
}

// dst[j] = sum of ext[j .. j + w - 1] in that order, for the 672 samples.
__attribute__((target_clones("avx2", "default"))) void windowSums(const double* __restrict ext,
                                                                  int w, double* __restrict sums) {
    for (int j = 0; j < seriesLength; ++j)
        sums[j] = 0.0;
    for (int m = 0; m < w; ++m)
        for (int j = 0; j < seriesLength; ++j)
            sums[j] += ext[j + m];
}

}  // namespace

void fourierAnalyseReference(int count, int n, const float* series, float* cosOut, float* sinOut) {
    for (int k = 0; k < count; ++k) {
        cosOut[k] = 0.0f;
        sinOut[k] = 0.0f;
    }
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < n; ++i) {
            cosOut[k] += cosTable[k][i] * series[i];
            sinOut[k] += sinTable[k][i] * series[i];
        }
    }
    scaleCoefficients(count, n, cosOut, sinOut);
}

void fourierAnalyse(int count, int n, const float* series, float* cosOut, float* sinOut) {
    if (count <= 0) return;
    if (count > maxHarmonics) count = maxHarmonics;
    // A part of the period is no transform: it is summed as written.
    if (n != seriesLength) {
        fourierAnalyseReference(count, n < seriesLength ? n : seriesLength, series, cosOut, sinOut);
        return;
    }
    analyseByTransform(count, series, cosOut, sinOut);
}

void analyseIntoSpectrum(const float* series, Harmonic* spectrum) {
    analyseSeriesIntoSpectra(1, &series, &spectrum);
}

void analyseSeriesIntoSpectra(int m, const float* const series[], Harmonic* const spectra[]) {
    const int count = harmonicCount < maxHarmonics ? harmonicCount : maxHarmonics;
    for (int j = 0; j < m; ++j) {
        float cosOut[maxHarmonics], sinOut[maxHarmonics];
        analyseByTransform(count, series[j], cosOut, sinOut);
        for (int k = 0; k < count; ++k)
            spectra[j][k] = {cosOut[k], sinOut[k]};
    }
}

namespace {

// The analyses of the current calculation, one per record field that analyseSeasons
// writes (transmission, internal gains, exterior temperature, radiation).
struct KeptAnalysis {
    const Harmonic* spectra;
    int count;
    float series[seasonCount][seriesLength];
    Harmonic result[seasonCount][maxHarmonics];
};
constexpr int keptAnalysisCapacity = 8;
KeptAnalysis keptAnalyses[keptAnalysisCapacity];
int keptAnalysisCount = 0;

}  // namespace

void forgetAnalyses() {
    keptAnalysisCount = 0;
}

void analyseSeasons(const float (&series)[seasonCount][seriesLength],
                    Harmonic (&spectra)[seasonCount][maxHarmonics]) {
    const int count = harmonicCount < maxHarmonics ? harmonicCount : maxHarmonics;
    KeptAnalysis* kept = nullptr;
    for (int i = 0; i < keptAnalysisCount; ++i)
        if (keptAnalyses[i].spectra == &spectra[0][0]) kept = &keptAnalyses[i];
    if (kept && kept->count == count &&
        std::memcmp(kept->series, series, sizeof kept->series) == 0) {
        for (int s = 0; s < seasonCount; ++s)
            std::memcpy(spectra[s], kept->result[s], count * sizeof(Harmonic));
        return;
    }
    const float* in[seasonCount] = {series[0], series[1], series[2], series[3]};
    Harmonic* out[seasonCount] = {spectra[0], spectra[1], spectra[2], spectra[3]};
    analyseSeriesIntoSpectra(seasonCount, in, out);
    if (!kept && keptAnalysisCount < keptAnalysisCapacity)
        kept = &keptAnalyses[keptAnalysisCount++];
    if (!kept) return;
    kept->spectra = &spectra[0][0];
    kept->count = count;
    std::memcpy(kept->series, series, sizeof kept->series);
    for (int s = 0; s < seasonCount; ++s)
        std::memcpy(kept->result[s], spectra[s], count * sizeof(Harmonic));
}

void fourierSynthesise(int count, int n, float* out, const Harmonic* spectrum) {
    if (n != seriesLength) {  // every series of the program has 672 samples
        fourierSynthesiseReference(count, n, out, spectrum);
        return;
    }
    fourierSynthesiseMany(count, 1, &spectrum, &out);
}

void fourierSynthesiseMany(int count, int m, const Harmonic* const spectra[], float* const out[]) {
    if (count > maxHarmonics) count = maxHarmonics;
    if (count < 0) count = 0;
    for (int j = 0; j < m; ++j) {
        if (count == 0) {
            std::fill(out[j], out[j] + seriesLength, 0.0f);
            continue;
        }
        synthesiseByTransform(count, spectra[j], out[j]);
    }
}

void fourierSynthesiseReference(int count, int n, float* out, const Harmonic* spectrum) {
    if (n > seriesLength) n = seriesLength;
    if (count > maxHarmonics) count = maxHarmonics;
    for (int i = 0; i < seriesLength; ++i)
        out[i] = 0.0f;
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < n; ++i) {
            out[i] =
                static_cast<float>(out[i] + (sinTable[k][i] * static_cast<double>(spectrum[k].im) +
                                             cosTable[k][i] * static_cast<double>(spectrum[k].re)));
        }
    }
}

void smoothCircular(const float* src, float* dst, int half) {
    // The window wraps from sample 671 to 0: lay the series out with its wrapped ends so
    // that every window is a run of consecutive values, summed in the same order.
    const int w = 2 * half + 1;
    if (half < 0 || w > seriesLength) return;
    double ext[2 * seriesLength];
    for (int t = 0; t < seriesLength + w - 1; ++t) {
        int i = t - half;
        if (i < 0) i += seriesLength;
        if (i >= seriesLength) i -= seriesLength;
        ext[t] = src[i];
    }
    double sums[seriesLength];
    windowSums(ext, w, sums);
    const double inverse = 1.0 / w;
    for (int j = 0; j < seriesLength; ++j)
        dst[j] = static_cast<float>(sums[j] * inverse);
}

void smoothCircularReference(const float* src, float* dst, int half) {
    float copy[seriesLength];
    std::memcpy(copy, src, sizeof copy);
    const int w = 2 * half + 1;
    const double inverse = 1.0 / w;
    for (int j = 0; j < seriesLength; ++j) {
        int i = j - half;
        if (i < 0) i += seriesLength;
        double sum = 0.0;
        for (int m = 0; m < w; ++m) {
            sum += copy[i];
            if (++i == seriesLength) i = 0;
        }
        dst[j] = static_cast<float>(sum * inverse);
    }
}

float dayTypeAverage(const char* sequence, float a, float b, float c) {
    int countA = 0;
    int countB = 0;
    int countC = 0;
    for (int i = 0; i < sequenceDays; ++i) {
        if (sequence[i] == 'A') ++countA;
        if (sequence[i] == 'B') ++countB;
        if (sequence[i] == 'C') ++countC;
    }
    double sum = countA * static_cast<double>(a) + countB * static_cast<double>(b) +
                 countC * static_cast<double>(c);
    return static_cast<float>(sum * static_cast<double>(0.071428575f));
}
