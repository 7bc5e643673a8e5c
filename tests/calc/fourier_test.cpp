// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "calc/fourier.h"

namespace {

// Checks the Fourier analysis and synthesis of the two-week half-hour series, along with the
// circular smoothing, the day-type average and the complex arithmetic. The fast routines are held
// against plain reference loops, within a rounding tolerance for the transforms and bit for bit
// for the smoothing. Batched and single calls must also agree bit for bit. Some analysis functions
// take the number of harmonics from the global harmonicCount, which a HarmonicCountScope sets for
// the length of a block; others receive it as an argument.
class FourierTest : public ::testing::Test {
  protected:
    // The sine and cosine tables are built once, before the first test of this suite, and the
    // tests only read them.
    static void SetUpTestSuite() { buildFourierTables(); }
};

TEST_F(FourierTest, ConstantSeriesHasOnlyTheMean) {
    float series[seriesLength];
    for (float& v : series)
        v = 17.25f;
    float cosOut[maxHarmonics];
    float sinOut[maxHarmonics];
    fourierAnalyse(maxHarmonics, seriesLength, series, cosOut, sinOut);
    // Coefficient 0 is the mean itself, not twice the mean, and its sine part is exactly 0. The
    // other coefficients are sums of 672 rounded terms that cancel, hence a tolerance and not an
    // exact zero.
    EXPECT_NEAR(cosOut[0], 17.25f, 1e-4f);
    EXPECT_EQ(sinOut[0], 0.0f);
    for (int k = 1; k < maxHarmonics; ++k) {
        EXPECT_NEAR(cosOut[k], 0.0f, 2e-4f) << "k=" << k;
        EXPECT_NEAR(sinOut[k], 0.0f, 2e-4f) << "k=" << k;
    }
    // Only the mean is set and the other harmonics are zero, so synthesis must return the mean
    // unscaled at every sample.
    Harmonic spectrum[maxHarmonics] = {};
    spectrum[0] = {17.25f, 0.0f};
    float out[seriesLength];
    fourierSynthesise(maxHarmonics, seriesLength, out, spectrum);
    for (int i = 0; i < seriesLength; ++i)
        EXPECT_FLOAT_EQ(out[i], 17.25f) << "i=" << i;
}

TEST_F(FourierTest, RoundTripKeepsBandLimitedContentAndDropsHigherHarmonics) {
    // Harmonics 0..112 survive analysis and synthesis; harmonic 200 is dropped.
    float inBand[seriesLength];
    float withHigh[seriesLength];
    // Harmonic 1 is one cycle over the whole series of 14 days, so harmonic 14 is the daily cycle
    // of 48 samples.
    const double w = 2.0 * M_PI / seriesLength;
    for (int i = 0; i < seriesLength; ++i) {
        inBand[i] = static_cast<float>(12.0 + 3.0 * std::cos(w * i) - 2.0 * std::sin(14.0 * w * i) +
                                       0.5 * std::cos(112.0 * w * i));
        // Harmonic 200 lies below half the sample count, 336, so it does not alias onto a lower
        // harmonic and can vanish completely.
        withHigh[i] = inBand[i] + static_cast<float>(1.5 * std::sin(200.0 * w * i));
    }
    Harmonic spectrum[maxHarmonics];
    float out[seriesLength];
    {
        // analyseIntoSpectrum has no count argument, so the scope must be open around it. The
        // synthesis below gets its count directly and can run outside.
        HarmonicCountScope harmonics(maxHarmonics);
        analyseIntoSpectrum(withHigh, spectrum);
    }
    // The real part holds the cosine amplitude and the imaginary part the sine amplitude with its
    // own sign: -2 sin gives -2.
    EXPECT_NEAR(spectrum[1].re, 3.0f, 1e-3f);
    EXPECT_NEAR(spectrum[14].im, -2.0f, 1e-3f);
    fourierSynthesise(maxHarmonics, seriesLength, out, spectrum);
    for (int i = 0; i < seriesLength; ++i)
        ASSERT_NEAR(out[i], inBand[i], 2e-3f) << "sample " << i;
}

// The largest magnitude in a series or a spectrum: the scale of the rounding both ways
// of summing make.
float largest(const float* values, int n) {
    // Starting from 0 means that an empty range gives 0. The sign is dropped before comparing, so
    // -5 and 3 give 5.
    float m = 0.0f;
    for (int i = 0; i < n; ++i)
        m = std::max(m, std::fabs(values[i]));
    return m;
}

// The transform and the plain single-precision loop differ only by rounding: within a
// relative 1e-6 of the series' largest value (the plain sums of 672 terms round at about
// 3e-7), for every harmonic count the calculation meets.
TEST_F(FourierTest, FastAnalysisAgreesWithThePlainLoopWithinRounding) {
    // The fixed seed repeats the same series on each run, so a failure can be reproduced.
    std::mt19937 random(20261218);
    double worst = 0.0;
    for (float scale : {1e-20f, 1.0f, 900.0f, 1e20f}) {
        // Values run from -5 % to 100 % of the scale, which gives the series a large mean beside
        // its small harmonics.
        std::uniform_real_distribution<float> value(-0.05f * scale, scale);
        for (int trial = 0; trial < 10; ++trial) {
            float series[seriesLength];
            for (float& v : series)
                v = value(random);
            const float size = largest(series, seriesLength);
            // 1 asks for the mean alone and 113 is the largest count.
            for (int count : {1, 56, 113}) {
                float fastCos[maxHarmonics], fastSin[maxHarmonics];
                float refCos[maxHarmonics], refSin[maxHarmonics];
                fourierAnalyse(count, seriesLength, series, fastCos, fastSin);
                fourierAnalyseReference(count, seriesLength, series, refCos, refSin);
                for (int k = 0; k < count; ++k) {
                    // The error is measured against the series' largest value, not against the
                    // coefficient: one that nearly cancels to 0 would show a huge relative error
                    // from rounding alone. At a scale of 900 the limit is at most 9e-4.
                    const double difference = std::max(std::fabs(fastCos[k] - refCos[k]),
                                                       std::fabs(fastSin[k] - refSin[k])) /
                                              size;
                    worst = std::max(worst, difference);
                    ASSERT_LE(difference, 1e-6)
                        << "scale " << scale << " count " << count << " k " << k << ": cos "
                        << fastCos[k] << " against " << refCos[k] << ", sin " << fastSin[k]
                        << " against " << refSin[k];
                }
            }
        }
    }
    RecordProperty("largestRelativeDifference", std::to_string(worst));
}

// Synthesis likewise, for spectra from the tiny to the huge and for fewer harmonics.
TEST_F(FourierTest, FastSynthesisAgreesWithThePlainLoopWithinRounding) {
    std::mt19937 random(20261219);
    static Harmonic spectra[5][maxHarmonics];
    // The five spectra go through one batch, so anything leaking from the huge one into the tiny
    // ones would show. Even 226 terms of 3e30 add up to less than 1e33, well inside the float
    // range.
    const float scales[5] = {1e-30f, 0.01f, 1.0f, 400.0f, 3e30f};
    for (int j = 0; j < 5; ++j) {
        std::uniform_real_distribution<float> value(-scales[j], scales[j]);
        for (Harmonic& h : spectra[j])
            h = {value(random), value(random)};
    }
    for (int count : {1, 56, 113}) {
        static float fast[5][seriesLength];
        const Harmonic* in[5];
        float* out[5];
        for (int j = 0; j < 5; ++j) {
            in[j] = spectra[j];
            out[j] = fast[j];
        }
        fourierSynthesiseMany(count, 5, in, out);
        for (int j = 0; j < 5; ++j) {
            float reference[seriesLength];
            fourierSynthesiseReference(count, seriesLength, reference, spectra[j]);
            float alone[seriesLength];
            fourierSynthesise(count, seriesLength, alone, spectra[j]);
            // Stricter than the tolerance below: a series must not depend on what else is in its
            // batch.
            ASSERT_EQ(std::memcmp(alone, fast[j], sizeof alone), 0)
                << "one series at a time gives the same bits";
            // The plain loop rounds to single precision after every harmonic.
            const double tolerance = 1e-6 * count * largest(reference, seriesLength);
            for (int i = 0; i < seriesLength; ++i)
                ASSERT_NEAR(fast[j][i], reference[i], tolerance)
                    << "count " << count << " scale " << scales[j] << " sample " << i;
        }
    }
}

TEST_F(FourierTest, BatchedAnalysisGivesEachSeriesItsOwnBitsAndSmoothingTheReferenceBits) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> value(-30.0f, 600.0f);
    static float series[6][seriesLength];
    for (auto& s : series)
        for (float& v : s)
            v = value(random);
    static Harmonic batched[6][maxHarmonics];
    {
        // The batched and the single analysis both run inside this scope, so they use the same
        // number of harmonics.
        HarmonicCountScope harmonics(maxHarmonics);
        const float* in[6];
        Harmonic* out[6];
        for (int j = 0; j < 6; ++j) {
            in[j] = series[j];
            out[j] = batched[j];
        }
        analyseSeriesIntoSpectra(6, in, out);
        for (int j = 0; j < 6; ++j) {
            Harmonic alone[maxHarmonics];
            analyseIntoSpectrum(series[j], alone);
            ASSERT_EQ(std::memcmp(alone, batched[j], sizeof alone), 0) << "series " << j;
        }
    }

    // A half width h averages 2h + 1 samples, so these windows hold 1, 11, 15 and 225 samples;
    // with 0 the window is the sample alone.
    for (int half : {0, 5, 7, 112}) {
        float fast[seriesLength], reference[seriesLength];
        smoothCircular(series[3], fast, half);
        smoothCircularReference(series[3], reference, half);
        ASSERT_EQ(std::memcmp(fast, reference, sizeof fast), 0) << "half " << half;
    }
}

TEST_F(FourierTest, KeptAnalysesAnswerOnlyForTheSameSeries) {
    static float series[seasonCount][seriesLength];
    static Harmonic spectra[seasonCount][maxHarmonics];
    static Harmonic expected[seasonCount][maxHarmonics];
    // Computes the expected spectra from the current series through the batch function, not
    // through analyseSeasons, whose kept results are under test.
    auto fresh = [&] {
        const float* in[seasonCount] = {series[0], series[1], series[2], series[3]};
        Harmonic* out[seasonCount] = {expected[0], expected[1], expected[2], expected[3]};
        analyseSeriesIntoSpectra(seasonCount, in, out);
    };
    HarmonicCountScope harmonics(maxHarmonics);
    // Drops what earlier calls may have kept, so the first analysis below starts from nothing.
    forgetAnalyses();
    for (int s = 0; s < seasonCount; ++s)
        for (int i = 0; i < seriesLength; ++i)
            series[s][i] = static_cast<float>(s + i % 48);
    analyseSeasons(series, spectra);
    // With the output wiped, the second call passes only if it writes the kept result out again.
    std::memset(spectra, 0, sizeof spectra);
    analyseSeasons(series, spectra);  // the same series: the kept result
    fresh();
    EXPECT_EQ(std::memcmp(spectra, expected, sizeof spectra), 0);

    // The array stays at the same address, so a kept result has to be matched by the content of
    // the series and not by its pointer.
    series[2][100] += 1.0f;  // one sample changed: analysed again
    analyseSeasons(series, spectra);
    fresh();
    EXPECT_EQ(std::memcmp(spectra, expected, sizeof spectra), 0);

    {
        // This opens inside the outer scope and lowers the count to 56, so harmonics 0 to 55 are
        // written. Harmonic 56 keeps the zero from the memset.
        HarmonicCountScope fewer(56);  // another harmonic count is another analysis
        std::memset(spectra, 0, sizeof spectra);
        analyseSeasons(series, spectra);
        EXPECT_EQ(spectra[0][56].re, 0.0f);
        // The expected spectra still come from the analysis with 113 harmonics: a smaller count
        // shortens the result without changing its bits.
        EXPECT_EQ(std::memcmp(spectra[0], expected[0], 56 * sizeof(Harmonic)), 0);
    }
    // Leaves no kept analysis behind for the tests that follow.
    forgetAnalyses();
}

TEST_F(FourierTest, HarmonicCountScopePutsThePreviousCountBackAndClamps) {
    // The checks below compare with the resting count, so the test stops here if something has
    // left another value behind.
    ASSERT_EQ(harmonicCount, restingHarmonicCount);
    {
        HarmonicCountScope outer(maxHarmonics);
        EXPECT_EQ(harmonicCount, maxHarmonics);
        {
            HarmonicCountScope inner(20);
            EXPECT_EQ(harmonicCount, 20);
        }
        EXPECT_EQ(harmonicCount, maxHarmonics) << "the inner scope restores the outer count";
    }
    EXPECT_EQ(harmonicCount, restingHarmonicCount);
    // The count is held between 1 and 113: the mean is always analysed, and the spectrum arrays
    // are never overrun.
    const struct {
        int asked, used;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {113, 113}, {114, 113}, {100000, 113}};
    for (const auto& c : cases) {
        // The scope closes at the end of each pass, so each row starts again from the resting
        // count.
        HarmonicCountScope scope(c.asked);
        EXPECT_EQ(harmonicCount, c.used) << "asked " << c.asked;
    }
    EXPECT_EQ(harmonicCount, restingHarmonicCount);
}

TEST_F(FourierTest, TablesFollowTheSinglePrecisionAngle) {
    // The first index is the harmonic and the second the sample. Harmonic 0 has angle 0
    // everywhere.
    EXPECT_EQ(cosTable[0][100], 1.0f);
    EXPECT_EQ(sinTable[0][100], 0.0f);
    // Sample 168 is a quarter of 672. The single-precision 2 pi is slightly too large, so the
    // cosine here is about -4.4e-8 and not 0, and the table has to hold that value.
    EXPECT_FLOAT_EQ(cosTable[1][168], static_cast<float>(std::cos(6.2831855f * 168.0 / 672.0)));
    EXPECT_NEAR(sinTable[1][168], 1.0f, 1e-7f);
}

TEST(SmoothCircular, WrapsAroundTheStartOfTheSeries) {
    float series[seriesLength] = {};
    for (int i = 0; i < seriesLength; ++i)
        series[i] = static_cast<float>(i);
    float out[seriesLength];
    smoothCircular(series, out, 7);
    // Sample 0 averages 665..671 and 0..7.
    double expected = 0.0;
    // The seven samples before the start sum to 4676 and samples 0 to 7 to 28, so the mean is 4704
    // / 15 = 313.6. A window that stopped at the start would give 3.5.
    for (int i = 665; i < 672; ++i)
        expected += i;
    for (int i = 0; i <= 7; ++i)
        expected += i;
    EXPECT_FLOAT_EQ(out[0], static_cast<float>(expected / 15.0));
    // Away from the ends, the window 93 to 107 is symmetric on the ramp and leaves the sample
    // unchanged.
    EXPECT_FLOAT_EQ(out[100], 100.0f);
    // In place gives the same as into another array.
    smoothCircular(series, series, 7);
    // In-place use works only if the smoothing still has the original samples after it starts to
    // overwrite them, including those needed for the wrap at the end.
    EXPECT_EQ(std::memcmp(series, out, sizeof out), 0);
}

TEST(DayTypeAverage, CountsOnlyTheThreeLettersAndKeepsTheDivisor) {
    struct Case {
        const char* sequence;
        float expected;
    };
    // The sum is divided by 14 whatever the letters are. The mixed row gives (50 + 100 + 120) / 14
    // = 19.29.
    const Case cases[] = {
        {"AAAAAAAAAAAAAA", 10.0f},
        {"CCCCCCCCCCCCCC", 30.0f},
        {"ABCABCABCABCAB", static_cast<float>((5 * 10.0 + 5 * 20.0 + 4 * 30.0) / 14.0)},
        {"AAAAAAAxxxxxxx", 5.0f},  // seven unknown letters halve the mean
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(dayTypeAverage(c.sequence, 10.0f, 20.0f, 30.0f), c.expected, 1e-5f)
            << c.sequence;
    }
}

TEST(ComplexOperations, MultiplyAndDivideInSinglePrecision) {
    Harmonic a{1.0f, 2.0f};
    Harmonic b{3.0f, -1.0f};
    // (1 + 2i)(3 - i) = 3 - i + 6i + 2 = 5 + 5i. Dividing by b again, (5 + 5i)(3 + i) / 10,
    // returns a.
    Harmonic p = mul(a, b);
    EXPECT_EQ(p.re, 5.0f);
    EXPECT_EQ(p.im, 5.0f);
    Harmonic q = div(p, b);
    EXPECT_FLOAT_EQ(q.re, 1.0f);
    EXPECT_FLOAT_EQ(q.im, 2.0f);
    EXPECT_EQ(add(a, b).re, 4.0f);
    EXPECT_EQ(sub(a, b).im, 3.0f);
    EXPECT_EQ(fromImag(2.0f).re, 0.0f);
}

}  // namespace
