// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/fourier.h"

#include <immintrin.h>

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

namespace {

// The tables again, sample-major and padded to whole vectors of harmonics, so that
// analysis runs eight harmonics side by side while each still sums its samples in
// order.
constexpr int paddedHarmonics = 120;
alignas(64) float cosBySample[seriesLength][paddedHarmonics];
alignas(64) float sinBySample[seriesLength][paddedHarmonics];

// The fast kernels work on four series at a time: the tables are what costs, and four
// series share one sweep of them. Fewer series are padded with a silent one.
constexpr int seriesPerSweep = 4;

typedef float Floats8 __attribute__((vector_size(32)));

}  // namespace

void buildFourierTables() {
    const double twoPi = static_cast<double>(6.2831855f);
    for (int k = 0; k < maxHarmonics; ++k) {
        for (int n = 0; n < seriesLength; ++n) {
            double angle = ((k * twoPi) * n) * (1.0 / 672.0);
            cosTable[k][n] = static_cast<float>(std::cos(angle));
            sinTable[k][n] = static_cast<float>(std::sin(angle));
        }
    }
    std::memset(cosBySample, 0, sizeof cosBySample);
    std::memset(sinBySample, 0, sizeof sinBySample);
    for (int n = 0; n < seriesLength; ++n) {
        for (int k = 0; k < maxHarmonics; ++k) {
            cosBySample[n][k] = cosTable[k][n];
            sinBySample[n][k] = sinTable[k][n];
        }
    }
}

namespace {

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

// Sums of four series against eight harmonics at a time: every lane is one harmonic of
// one series, acc += table[k][i] * x[i] for i in order, a separate multiply and add in
// single precision, exactly the steps of the plain loop. Built for AVX2 as well and
// chosen at run time; the lanes give the same bits either way.
__attribute__((target_clones("avx2", "default"))) void accumulateAnalysis(
    int n, const float* const* series, float (*cosAcc)[paddedHarmonics],
    float (*sinAcc)[paddedHarmonics]) {
    const float* x0 = series[0];
    const float* x1 = series[1];
    const float* x2 = series[2];
    const float* x3 = series[3];
    for (int block = 0; block < paddedHarmonics; block += 8) {
        Floats8 c0 = {}, c1 = {}, c2 = {}, c3 = {};
        Floats8 s0 = {}, s1 = {}, s2 = {}, s3 = {};
        for (int i = 0; i < n; ++i) {
            Floats8 c, s;
            std::memcpy(&c, &cosBySample[i][block], sizeof c);
            std::memcpy(&s, &sinBySample[i][block], sizeof s);
            c0 += c * x0[i];
            s0 += s * x0[i];
            c1 += c * x1[i];
            s1 += s * x1[i];
            c2 += c * x2[i];
            s2 += s * x2[i];
            c3 += c * x3[i];
            s3 += s * x3[i];
        }
        std::memcpy(&cosAcc[0][block], &c0, sizeof c0);
        std::memcpy(&cosAcc[1][block], &c1, sizeof c1);
        std::memcpy(&cosAcc[2][block], &c2, sizeof c2);
        std::memcpy(&cosAcc[3][block], &c3, sizeof c3);
        std::memcpy(&sinAcc[0][block], &s0, sizeof s0);
        std::memcpy(&sinAcc[1][block], &s1, sizeof s1);
        std::memcpy(&sinAcc[2][block], &s2, sizeof s2);
        std::memcpy(&sinAcc[3][block], &s3, sizeof s3);
    }
}

// Four spectra into four series, eight samples at a time through every harmonic, so
// that each sample's running value stays in a register; each sample still takes the
// harmonics in order, out + (sin * im + cos * re) in double rounded to single precision
// at every step, as the plain loop does. The term is a multiply and a fused multiply-add:
// a product of two floats is exact in double, so the fused step rounds the same sum once.
__attribute__((target("avx2,fma"))) void synthesiseFourAvx2(int count,
                                                            const Harmonic* const* spectra,
                                                            float* const* out) {
    for (int i = 0; i < seriesLength; i += 8) {
        __m128 acc[4][2];
        for (auto& a : acc)
            a[0] = a[1] = _mm_setzero_ps();
        for (int k = 0; k < count; ++k) {
            const __m256d s0 = _mm256_cvtps_pd(_mm_loadu_ps(&sinTable[k][i]));
            const __m256d s1 = _mm256_cvtps_pd(_mm_loadu_ps(&sinTable[k][i + 4]));
            const __m256d c0 = _mm256_cvtps_pd(_mm_loadu_ps(&cosTable[k][i]));
            const __m256d c1 = _mm256_cvtps_pd(_mm_loadu_ps(&cosTable[k][i + 4]));
            for (int j = 0; j < 4; ++j) {
                const __m256d re = _mm256_set1_pd(spectra[j][k].re);
                const __m256d im = _mm256_set1_pd(spectra[j][k].im);
                const __m256d t0 = _mm256_fmadd_pd(c0, re, _mm256_mul_pd(s0, im));
                const __m256d t1 = _mm256_fmadd_pd(c1, re, _mm256_mul_pd(s1, im));
                acc[j][0] = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(acc[j][0]), t0));
                acc[j][1] = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(acc[j][1]), t1));
            }
        }
        for (int j = 0; j < 4; ++j) {
            _mm_storeu_ps(&out[j][i], acc[j][0]);
            _mm_storeu_ps(&out[j][i + 4], acc[j][1]);
        }
    }
}

__attribute__((target("avx512f"))) inline __m512d widened(__m256 v) {
    return _mm512_maskz_cvtps_pd(0xFF, v);
}
__attribute__((target("avx512f"))) inline __m256 narrowed(__m512d v) {
    return _mm512_maskz_cvtpd_ps(0xFF, v);
}

// The same sixteen samples at a time on AVX-512. The conversions are the masked ones
// with every lane chosen: GCC 12 warns about the undefined source of the plain ones.
__attribute__((target("avx512f"))) void synthesiseFourAvx512(int count,
                                                             const Harmonic* const* spectra,
                                                             float* const* out) {
    for (int i = 0; i < seriesLength; i += 16) {
        __m256 acc[4][2];
        for (auto& a : acc)
            a[0] = a[1] = _mm256_setzero_ps();
        for (int k = 0; k < count; ++k) {
            const __m512d s0 = widened(_mm256_loadu_ps(&sinTable[k][i]));
            const __m512d s1 = widened(_mm256_loadu_ps(&sinTable[k][i + 8]));
            const __m512d c0 = widened(_mm256_loadu_ps(&cosTable[k][i]));
            const __m512d c1 = widened(_mm256_loadu_ps(&cosTable[k][i + 8]));
            for (int j = 0; j < 4; ++j) {
                const __m512d re = _mm512_set1_pd(spectra[j][k].re);
                const __m512d im = _mm512_set1_pd(spectra[j][k].im);
                const __m512d t0 = _mm512_fmadd_pd(c0, re, _mm512_mul_pd(s0, im));
                const __m512d t1 = _mm512_fmadd_pd(c1, re, _mm512_mul_pd(s1, im));
                acc[j][0] = narrowed(_mm512_add_pd(widened(acc[j][0]), t0));
                acc[j][1] = narrowed(_mm512_add_pd(widened(acc[j][1]), t1));
            }
        }
        for (int j = 0; j < 4; ++j) {
            _mm256_storeu_ps(&out[j][i], acc[j][0]);
            _mm256_storeu_ps(&out[j][i + 8], acc[j][1]);
        }
    }
}

// The same without AVX2: harmonic by harmonic over whole series.
void synthesiseFourPlain(int count, const Harmonic* const* spectra, float* const* out) {
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < seriesLength; ++i)
            out[j][i] = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float* s = sinTable[k];
        const float* c = cosTable[k];
        for (int j = 0; j < 4; ++j) {
            const double re = spectra[j][k].re;
            const double im = spectra[j][k].im;
            float* o = out[j];
            for (int i = 0; i < seriesLength; ++i)
                o[i] = static_cast<float>(o[i] + (s[i] * im + c[i] * re));
        }
    }
}

SynthesisKernel fastestSynthesisKernel() {
    if (synthesisKernelRuns(SynthesisKernel::avx512)) return SynthesisKernel::avx512;
    if (synthesisKernelRuns(SynthesisKernel::avx2)) return SynthesisKernel::avx2;
    return SynthesisKernel::plain;
}

SynthesisKernel synthesisKernel = fastestSynthesisKernel();

void synthesiseFour(int count, const Harmonic* const* spectra, float* const* out) {
    switch (synthesisKernel) {
        case SynthesisKernel::avx512:
            synthesiseFourAvx512(count, spectra, out);
            break;
        case SynthesisKernel::avx2:
            synthesiseFourAvx2(count, spectra, out);
            break;
        default:
            synthesiseFourPlain(count, spectra, out);
            break;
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

const float silentSeries[seriesLength] = {};
const Harmonic silentSpectrum[maxHarmonics] = {};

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
    if (n > seriesLength) n = seriesLength;
    const float* four[seriesPerSweep] = {series, silentSeries, silentSeries, silentSeries};
    alignas(64) float cosAcc[seriesPerSweep][paddedHarmonics];
    alignas(64) float sinAcc[seriesPerSweep][paddedHarmonics];
    accumulateAnalysis(n, four, cosAcc, sinAcc);
    for (int k = 0; k < count; ++k) {
        cosOut[k] = cosAcc[0][k];
        sinOut[k] = sinAcc[0][k];
    }
    scaleCoefficients(count, n, cosOut, sinOut);
}

void analyseIntoSpectrum(const float* series, Harmonic* spectrum) {
    analyseSeriesIntoSpectra(1, &series, &spectrum);
}

void analyseSeriesIntoSpectra(int m, const float* const series[], Harmonic* const spectra[]) {
    const int count = harmonicCount < maxHarmonics ? harmonicCount : maxHarmonics;
    for (int first = 0; first < m; first += seriesPerSweep) {
        const int batch = m - first < seriesPerSweep ? m - first : seriesPerSweep;
        const float* four[seriesPerSweep] = {silentSeries, silentSeries, silentSeries,
                                             silentSeries};
        for (int j = 0; j < batch; ++j)
            four[j] = series[first + j];
        alignas(64) float cosAcc[seriesPerSweep][paddedHarmonics];
        alignas(64) float sinAcc[seriesPerSweep][paddedHarmonics];
        accumulateAnalysis(seriesLength, four, cosAcc, sinAcc);
        for (int j = 0; j < batch; ++j) {
            scaleCoefficients(count, seriesLength, cosAcc[j], sinAcc[j]);
            for (int k = 0; k < count; ++k)
                spectra[first + j][k] = {cosAcc[j][k], sinAcc[j][k]};
        }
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

bool synthesisKernelRuns(SynthesisKernel kernel) {
    // It may be asked while the program's statics start, before the run-time's own.
    __builtin_cpu_init();
    switch (kernel) {
        case SynthesisKernel::avx512:
            return __builtin_cpu_supports("avx512f");
        case SynthesisKernel::avx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
        default:
            return true;
    }
}

void useSynthesisKernel(SynthesisKernel kernel) {
    synthesisKernel = synthesisKernelRuns(kernel) ? kernel : fastestSynthesisKernel();
}

SynthesisKernel usedSynthesisKernel() {
    return synthesisKernel;
}

void fourierSynthesiseMany(int count, int m, const Harmonic* const spectra[], float* const out[]) {
    if (count > maxHarmonics) count = maxHarmonics;
    if (count < 0) count = 0;
    for (int first = 0; first < m; first += seriesPerSweep) {
        const int batch = m - first < seriesPerSweep ? m - first : seriesPerSweep;
        static float scratch[seriesPerSweep][seriesLength];
        const Harmonic* four[seriesPerSweep] = {silentSpectrum, silentSpectrum, silentSpectrum,
                                                silentSpectrum};
        float* targets[seriesPerSweep] = {scratch[0], scratch[1], scratch[2], scratch[3]};
        for (int j = 0; j < batch; ++j) {
            four[j] = spectra[first + j];
            targets[j] = out[first + j];
        }
        synthesiseFour(count, four, targets);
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
