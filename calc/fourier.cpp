#include "calc/fourier.h"

#include <cmath>
#include <cstring>

int harmonicCount = restingHarmonicCount;
float cosTable[maxHarmonics][seriesLength];
float sinTable[maxHarmonics][seriesLength];

namespace {

// The tables again, sample-major and padded to whole vector widths, so that analysis
// can run many harmonics side by side while each harmonic still sums its samples in
// order.
constexpr int paddedHarmonics = 120;
alignas(64) float cosBySample[seriesLength][paddedHarmonics];
alignas(64) float sinBySample[seriesLength][paddedHarmonics];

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
    // Every lane is one harmonic: acc[k] += table[k][i] * x[i] for i in order, with a
    // separate multiply and add, exactly the single-precision steps of the reference.
    alignas(64) float cosAcc[paddedHarmonics] = {};
    alignas(64) float sinAcc[paddedHarmonics] = {};
    for (int i = 0; i < n; ++i) {
        const float x = series[i];
        const float* c = cosBySample[i];
        const float* s = sinBySample[i];
        for (int k = 0; k < paddedHarmonics; ++k) {
            cosAcc[k] += c[k] * x;
            sinAcc[k] += s[k] * x;
        }
    }
    for (int k = 0; k < count; ++k) {
        cosOut[k] = cosAcc[k];
        sinOut[k] = sinAcc[k];
    }
    scaleCoefficients(count, n, cosOut, sinOut);
}

void analyseIntoSpectrum(const float* series, Harmonic* spectrum) {
    float cosOut[maxHarmonics];
    float sinOut[maxHarmonics];
    fourierAnalyse(harmonicCount, seriesLength, series, cosOut, sinOut);
    for (int k = 0; k < harmonicCount; ++k)
        spectrum[k] = {cosOut[k], sinOut[k]};
}

void fourierSynthesise(int count, int n, float* out, const Harmonic* spectrum) {
    if (n > seriesLength) n = seriesLength;
    if (count > maxHarmonics) count = maxHarmonics;
    for (int i = 0; i < seriesLength; ++i)
        out[i] = 0.0f;
    for (int k = 0; k < count; ++k) {
        const double re = spectrum[k].re;
        const double im = spectrum[k].im;
        const float* s = sinTable[k];
        const float* c = cosTable[k];
        for (int i = 0; i < n; ++i) {
            out[i] = static_cast<float>(out[i] + (s[i] * im + c[i] * re));
        }
    }
}

void smoothCircular(const float* src, float* dst, int half) {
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
