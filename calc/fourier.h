#pragma once

#include "calc/harmonic.h"
#include "calc/time_base.h"

// Number of harmonics that analysis, synthesis and the thermal response use. Every
// calculation runs with 113 and restores the resting value afterwards.
inline constexpr int restingHarmonicCount = 56;
extern int harmonicCount;

// cosTable[k][n] = cos(2 pi k n / 672), single precision, built once at start-up.
extern float cosTable[maxHarmonics][seriesLength];
extern float sinTable[maxHarmonics][seriesLength];

void buildFourierTables();

// Fourier coefficients of count harmonics of an n-sample periodic series (n is 672):
// k = 0 is the mean, the others the amplitudes of cos and sin. Each harmonic's sum is
// accumulated in single precision in sample order.
void fourierAnalyse(int count, int n, const float* series, float* cosOut, float* sinOut);

// The same, harmonic by harmonic as written: the reference the fast path must match
// bit for bit.
void fourierAnalyseReference(int count, int n, const float* series, float* cosOut, float* sinOut);

// Analyses into a spectrum of count harmonics.
void analyseIntoSpectrum(const float* series, Harmonic* spectrum);

// Writes n samples from count harmonics of spectrum.
void fourierSynthesise(int count, int n, float* out, const Harmonic* spectrum);

// Centred circular moving average over 2 half + 1 of the 672 samples; src and dst may
// be the same array.
void smoothCircular(const float* src, float* dst, int half);

// Mean of a value over a 14-letter day-type sequence: "A" counts a, "B" b, "C" c,
// anything else nothing; the divisor stays 14.
float dayTypeAverage(const char* sequence, float a, float b, float c);
