// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/harmonic.h"
#include "calc/time_base.h"

// Number of harmonics that analysis, synthesis and the thermal response use. Every
// calculation runs with 113 and restores the resting value afterwards.
inline constexpr int restingHarmonicCount = 56;
extern int harmonicCount;

// Sets harmonicCount for as long as it lives (one calculation) and puts the previous
// value back when it ends, also when the calculation is left early. A count outside
// 1..113 is clamped: the tables and spectra hold no more.
class HarmonicCountScope {
  public:
    explicit HarmonicCountScope(int count);
    ~HarmonicCountScope();
    HarmonicCountScope(const HarmonicCountScope&) = delete;
    HarmonicCountScope& operator=(const HarmonicCountScope&) = delete;

  private:
    int previous_;
};

// cosTable[k][n] = cos(2 pi k n / 672), single precision, built once at start-up; the
// plain loops below sum with them.
extern float cosTable[maxHarmonics][seriesLength];
extern float sinTable[maxHarmonics][seriesLength];

void buildFourierTables();

// Fourier coefficients of count harmonics of an n-sample periodic series (n is 672):
// k = 0 is the mean, the others the amplitudes of cos and sin. A whole series goes
// through a fast real transform in double precision, so a coefficient may differ from
// the plain loop's single-precision sum in its last digits (a relative 1e-6 of the
// series' size); fewer samples are summed as the plain loop sums them.
void fourierAnalyse(int count, int n, const float* series, float* cosOut, float* sinOut);

// The same, harmonic by harmonic as written, each sum accumulated in single precision in
// sample order: the reference of the fast path.
void fourierAnalyseReference(int count, int n, const float* series, float* cosOut, float* sinOut);

// Analyses a 672-sample series into a spectrum of harmonicCount harmonics.
void analyseIntoSpectrum(const float* series, Harmonic* spectrum);

// The same for m series: each spectrum has the bits that analyseIntoSpectrum gives it
// alone.
void analyseSeriesIntoSpectra(int m, const float* const series[], Harmonic* const spectra[]);

// Analyses the four seasons' series of a record field into their spectra. Within one
// calculation a call whose series are the same, bit for bit, as at the same call of the
// previous pass gives its spectra again instead of repeating the analysis: the result
// is the same, and the envelope and use stage runs three times.
void analyseSeasons(const float (&series)[seasonCount][seriesLength],
                    Harmonic (&spectra)[seasonCount][maxHarmonics]);

// Forgets the analyses kept by analyseSeasons; every calculation starts with it.
void forgetAnalyses();

// Writes n samples from count harmonics of spectrum: out[i] is the sum over k of
// sin(k) im + cos(k) re. A whole series comes from the fast real transform in double,
// rounded to single precision once, so it may differ from the plain loop in the last
// digits.
void fourierSynthesise(int count, int n, float* out, const Harmonic* spectrum);

// The same in the plain loop order, each term added in double and the sum stored in
// single precision at every step: the reference of the fast path.
void fourierSynthesiseReference(int count, int n, float* out, const Harmonic* spectrum);

// Synthesises m spectra into m series of 672 samples; each series has the bits that
// fourierSynthesise gives it alone.
void fourierSynthesiseMany(int count, int m, const Harmonic* const spectra[], float* const out[]);

// Centred circular moving average over 2 half + 1 of the 672 samples; src and dst may
// be the same array.
void smoothCircular(const float* src, float* dst, int half);

// The same in the plain loop order, the reference of the fast path.
void smoothCircularReference(const float* src, float* dst, int half);

// Mean of a value over a 14-letter day-type sequence: "A" counts a, "B" b, "C" c,
// anything else nothing; the divisor stays 14.
float dayTypeAverage(const char* sequence, float a, float b, float c);
