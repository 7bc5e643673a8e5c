// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <complex>
#include <cstring>

#include "calc/fourier.h"
#include "calc/thermal_response.h"
#include "project/project_record.h"

namespace {

using Complex = std::complex<double>;

// Checks a two-node heat balance, interior and skin, that is solved harmonic by harmonic for one
// season. Each solver test writes inputs into the global project record, calls
// solveHarmonicResponse, and reads the interior and skin harmonics, the rebuilt series and dTi
// back from the same record. Expected values come from closed-form solutions, from residuals of
// the node equations, or from properties such as linearity and lag. Tests that loop over cases
// call SetUp() before each fill(), because fill() writes only harmonic 0 and the checks count on
// zero higher harmonics unless a test sets them.
constexpr int s = autumn;

// A season of the two-node model: constant conductances and capacities and the means of
// the driving series.
struct Building {
    float ka, kb;                     // skin inner and outer conductance, W/(K m3)
    float ventilation, transmission;  // means, W/(K m3)
    // fsd scales radiation into the interior node and fsi into the skin node. Both turn W/m2 into
    // W/m3: with 150 W/m2, fsd 0.02 gives 3 W/m3.
    float fsd, fsi;
    // mi is the capacity of the interior node and mp that of the skin node. Neither affects
    // harmonic 0, where nothing changes in time.
    float mi, mp;                      // J/(K m3)
    float exterior, radiation, gains;  // means: degC, W/m2, W/m3
};

class ThermalResponseTest : public CalculationFixture {
  protected:
    // Writes the means alone, as harmonic 0 with a zero imaginary part. Higher harmonics keep what
    // the record holds, so a test that wants varying conductances or drives adds them after this
    // call.
    static void fill(const Building& b) {
        project.skinInnerConductance[s] = b.ka;
        project.skinOuterConductance[s] = b.kb;
        // Ventilation and transmission add up to the one admittance Y between interior and
        // exterior: 0.5 + 0.1 gives Y = 0.6.
        project.seasonVentilation[s].ventilationHarmonics[0] = {b.ventilation, 0.0f};
        project.transmissionHarmonics[s][0] = {b.transmission, 0.0f};
        project.fsd[s] = b.fsd;
        project.fsi[s] = b.fsi;
        project.mi = b.mi;
        project.mp = b.mp;
        project.exteriorTempHarmonics[s][0] = {b.exterior, 0.0f};
        project.radiationHarmonics[s][0] = {b.radiation, 0.0f};
        project.internalGainHarmonics[s][0] = {b.gains, 0.0f};
    }

    // Fills harmonics 1..112 of the driving series with a smooth, decaying spectrum.
    static void fillVaryingDrives(float exteriorScale) {
        // Starts at 1 so the means written by fill() survive.
        for (int k = 1; k < maxHarmonics; ++k) {
            const float decay = 1.0f / static_cast<float>(k);
            // A scale of 0 silences the exterior but leaves radiation and gains varying, which the
            // doubling test needs. With scale 1, harmonic 2 becomes (1.5, -0.5).
            project.exteriorTempHarmonics[s][k] = {exteriorScale * 3.0f * decay,
                                                   exteriorScale * -1.0f * decay};
            project.radiationHarmonics[s][k] = {120.0f * decay, 40.0f * decay};
            project.internalGainHarmonics[s][k] = {2.0f * decay, -0.5f * decay};
        }
    }

    // Widens the stored floats to double, so the arithmetic of a check adds no float rounding of
    // its own.
    static Complex interior(int k) {
        const Harmonic h = project.interiorTempHarmonics[s][k];
        return {h.re, h.im};
    }
};

TEST_F(ThermalResponseTest, SteadyStateGivesTheAnalyticBalanceAndAFlatSeries) {
    const Building cases[] = {
        {0.8f, 1.2f, 0.5f, 0.1f, 0.02f, 0.01f, 80000.0f, 120000.0f, 10.0f, 150.0f, 3.0f},
        {2.0f, 0.3f, 0.2f, 0.0f, 0.05f, 0.004f, 41840.0f, 0.0f, -2.0f, 60.0f, 6.0f},
        // no gains: the interior sits at the (negative) exterior temperature
        {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 50000.0f, 50000.0f, -5.0f, 0.0f, 0.0f},
    };
    for (const Building& b : cases) {
        SetUp();
        fill(b);
        // Y (Ti - Te) + Ka (Ti - Ts) = fsd C + Q and Ka (Ts - Ti) + Kb (Ts - Te) = fsi C.
        const double y = static_cast<double>(b.ventilation) + b.transmission;
        const double interiorSource = y * b.exterior + b.fsd * b.radiation + b.gains;
        const double skinSource = static_cast<double>(b.kb) * b.exterior + b.fsi * b.radiation;
        // Determinant of the two equations above, solved by Cramer's rule. The first case has Y =
        // 0.6, sources 12 and 13.5 and det = 1.4 x 2 - 0.64 = 2.16, so Ti = (12 x 2 + 0.8 x 13.5)
        // / 2.16 = 16.11 and Ts = (1.4 x 13.5 + 0.8 x 12) / 2.16 = 13.19.
        const double det = (y + b.ka) * (b.ka + b.kb) - static_cast<double>(b.ka) * b.ka;
        const double ti = (interiorSource * (b.ka + b.kb) + b.ka * skinSource) / det;
        const double ts = ((y + b.ka) * skinSource + b.ka * interiorSource) / det;

        // Taken before the full solve, so it cannot simply return a harmonic 0 that
        // solveHarmonicResponse has just stored.
        const float mean = meanInteriorTemperature(s);
        solveHarmonicResponse(s);
        const Harmonic ti0 = project.interiorTempHarmonics[s][0];
        const Harmonic ts0 = project.skinTempHarmonics[s][0];
        // Relative to the temperature, with 1 added so that a balance near 0 degC still leaves
        // room for float rounding.
        const double tolerance = 1e-5 * (1.0 + std::fabs(ti));
        EXPECT_NEAR(ti0.re, ti, tolerance)
            << "Te=" << b.exterior << " Ti0=" << ti0.re << " expected " << ti;
        EXPECT_NEAR(ts0.re, ts, tolerance)
            << "Te=" << b.exterior << " Ts0=" << ts0.re << " expected " << ts;
        EXPECT_EQ(mean, ti0.re) << "the mean-only solution is harmonic 0 of the full one";
        // With no varying drive and no varying conductance there is nothing to excite these
        // harmonics, so exact zero is required, not merely a small value.
        for (int k = 1; k < maxHarmonics; ++k) {
            ASSERT_EQ(project.interiorTempHarmonics[s][k].re, 0.0f) << "k=" << k;
            ASSERT_EQ(project.interiorTempHarmonics[s][k].im, 0.0f) << "k=" << k;
        }
        for (int n = 0; n < seriesLength; ++n) {
            ASSERT_FLOAT_EQ(project.interiorTempSeries[s][n], ti0.re) << "n=" << n;
            ASSERT_FLOAT_EQ(project.skinTempSeries[s][n], ts0.re) << "n=" << n;
            // The gain series carry radiation after its share is applied: 0.02 x 150 = 3 direct
            // and 0.01 x 150 = 1.5 indirect in the first case.
            ASSERT_FLOAT_EQ(project.directGainSeries[s][n], b.fsd * b.radiation) << "n=" << n;
            ASSERT_FLOAT_EQ(project.indirectGainSeries[s][n], b.fsi * b.radiation) << "n=" << n;
        }
        EXPECT_EQ(project.dTi[s], 1.0f)
            << "a flat interior series reports dTi 1, Te=" << b.exterior;
    }
}

// Harmonics influence each other only through Y[1] and above. With those at zero, changing the
// drives of harmonic 3 must leave the other harmonics bit for bit the same.
TEST_F(ThermalResponseTest, ConstantConductancesLeaveEveryHarmonicOnItsOwn) {
    const Building b{0.8f,     1.2f,      0.5f,  0.1f,   0.02f, 0.01f,
                     80000.0f, 120000.0f, 10.0f, 150.0f, 3.0f};
    fill(b);
    fillVaryingDrives(1.0f);
    solveHarmonicResponse(s);
    Harmonic before[maxHarmonics];
    // A copy is needed because the second solve writes its results over the same array.
    std::memcpy(before, project.interiorTempHarmonics[s], sizeof before);

    project.exteriorTempHarmonics[s][3] = {5.0f, 2.0f};
    project.radiationHarmonics[s][3] = {-80.0f, 10.0f};
    project.internalGainHarmonics[s][3] = {1.0f, 1.0f};
    solveHarmonicResponse(s);
    for (int k = 0; k < maxHarmonics; ++k) {
        if (k == 3) continue;
        // Exact comparison is justified here: the same inputs pass through the same operations in
        // both solves.
        EXPECT_EQ(project.interiorTempHarmonics[s][k].re, before[k].re) << "k=" << k;
        EXPECT_EQ(project.interiorTempHarmonics[s][k].im, before[k].im) << "k=" << k;
    }
}

TEST_F(ThermalResponseTest, CouplingSumFollowsTheVaryingConductance) {
    // Without capacities the interior admittance is G = Y0 + Ka Kb / (Ka + Kb) at every
    // harmonic; a gain Q at harmonic j alone then gives Ti[k] = Q/G (-Y1/G)^(k-j), since
    // each harmonic carries the one below through Y[1].
    struct Case {
        // j is the harmonic that receives the gain q, and y1re and y1im form the first harmonic of
        // the ventilation.
        int j;
        float y1re, y1im;
        float q;
    };
    // The cases cover a gain in the mean, a gain in a varying harmonic, and a complex Y1 with a
    // negative gain, where a wrong sign on an imaginary part would show.
    const Case cases[] = {{0, 0.3f, 0.0f, 2.0f}, {1, 0.3f, 0.0f, 2.0f}, {1, 0.2f, -0.15f, -1.5f}};
    for (const Case& c : cases) {
        SetUp();
        // Exterior temperature and radiation are zero, so the gain is the sole source and the
        // coupling sum reduces to Ti[m] Y[k-m].
        fill({1.0f, 0.5f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
        project.seasonVentilation[s].ventilationHarmonics[1] = {c.y1re, c.y1im};
        project.internalGainHarmonics[s][c.j] = {c.q, 0.0f};
        solveHarmonicResponse(s);
        // Y0 = 0.6 in parallel with the two skin conductances in series: 0.6 + 0.5 / 1.5 = 0.9333.
        // The first case then runs Ti[0] = 2 / 0.9333 = 2.1429, Ti[1] = 2.1429 x -0.3214 =
        // -0.6888, and so on.
        const double g = 0.6 + 1.0 * 0.5 / 1.5;
        const Complex ratio = -Complex(c.y1re, c.y1im) / g;
        Complex expected = c.q / g;
        for (int k = c.j; k <= c.j + 4; ++k) {
            EXPECT_NEAR(std::abs(interior(k) - expected), 0.0, 2e-6)
                << "gain at " << c.j << " Y1=(" << c.y1re << "," << c.y1im << ") k=" << k
                << " Ti=" << interior(k) << " expected " << expected;
            // Steps to the next harmonic after the check, so the first pass compares the plain Q /
            // G.
            expected *= ratio;
        }
    }
}

TEST_F(ThermalResponseTest, EveryHarmonicBalancesBothNodes) {
    // The node equations at harmonic k, with d/dt = -j w and the coupling of the lower
    // interior harmonics through the varying conductance:
    //   (Y0 + Ka - j w Ci) Ti[k] - Ka Ts[k] + sum (Ti[m] - E[m]) Y[k-m] = Y0 E[k] + fsd C[k] + Q[k]
    //   (Ka + Kb - j w Cp) Ts[k] - Ka Ti[k] = fsi C[k] + Kb E[k]
    const Building b{0.8f,     1.2f,      0.5f,  0.1f,   0.02f, 0.01f,
                     80000.0f, 120000.0f, 10.0f, 150.0f, 3.0f};
    fill(b);
    fillVaryingDrives(1.0f);
    // One varying term sits in ventilation and one in transmission, at different harmonics, so the
    // solver must couple through the sum of both series.
    project.seasonVentilation[s].ventilationHarmonics[1] = {0.2f, 0.1f};
    project.transmissionHarmonics[s][2] = {0.05f, -0.02f};
    solveHarmonicResponse(s);

    auto at = [](const Harmonic& h) { return Complex(h.re, h.im); };
    Complex y[maxHarmonics];
    for (int k = 0; k < maxHarmonics; ++k) {
        y[k] = at(project.seasonVentilation[s].ventilationHarmonics[k]) +
               at(project.transmissionHarmonics[s][k]);
    }
    // The thicknesses and depth factors come from the functions the test program links, so this
    // test judges the solution of the equations. The values of those functions are pinned by
    // MassDepthReferenceValues.
    const float xi = equivalentThickness(b.mi);
    const float xp = equivalentThickness(b.mp);
    // Harmonic 0 is left to the steady-state test.
    for (int k = 1; k < maxHarmonics; ++k) {
        // w is the angular frequency of harmonic 1, one cycle over the 14-day series: 2 pi /
        // 1209600 s.
        const Complex jw(0.0, k * 5.1944321e-06);
        // Of the interior capacity, 5 % takes part at every frequency and the other 95 % is
        // reduced by the depth factor. A factor of 0.386 leaves 0.95 x 0.386 + 0.05 = 0.417 of mi.
        // The skin capacity below has no such fixed part.
        const double ci = b.mi * (0.95 * massDepthFactor(k, xi) + 0.05);
        const double cp = b.mp * static_cast<double>(massDepthFactor(k, xp));
        const Complex ti = interior(k);
        const Complex ts = at(project.skinTempHarmonics[s][k]);
        const Complex e = at(project.exteriorTempHarmonics[s][k]);
        const Complex c = at(project.radiationHarmonics[s][k]);
        const Complex q = at(project.internalGainHarmonics[s][k]);
        // The sum stops before k because the Y0 Ti[k] term stands in the residual itself. At k = 1
        // it is (Ti[0] - E[0]) Y[1], so the means also drive the first harmonic.
        Complex coupling = 0.0;
        for (int m = 0; m < k; ++m)
            coupling += (interior(m) - at(project.exteriorTempHarmonics[s][m])) * y[k - m];
        const Complex interiorResidual = (y[0] + double(b.ka) - jw * ci) * ti - double(b.ka) * ts +
                                         coupling - (y[0] * e + double(b.fsd) * c + q);
        const Complex skinResidual = (double(b.ka) + b.kb - jw * cp) * ts - double(b.ka) * ti -
                                     (double(b.fsi) * c + double(b.kb) * e);
        // The drives fall as 1/k, and scaling by them keeps the check equally strict at high
        // harmonics. At k = 1 the scale is about 2.5 + 2.1 + 3.2 = 7.8, which allows a residual
        // near 8e-4.
        const double scale = std::abs(double(b.fsd) * c) + std::abs(q) + std::abs(e);
        EXPECT_LT(std::abs(interiorResidual), 1e-4 * scale)
            << "k=" << k << " Ti=" << ti << " residual " << interiorResidual;
        EXPECT_LT(std::abs(skinResidual), 1e-4 * scale)
            << "k=" << k << " Ts=" << ts << " residual " << skinResidual;
    }
}

// The response is linear in its sources, the coupling sum included. The exterior temperature is a
// source too, so its mean and harmonics are zero here; otherwise doubling the gains alone would
// not double the result.
TEST_F(ThermalResponseTest, DoublingGainsWithZeroExteriorDoublesEveryHarmonic) {
    fill({0.8f, 1.2f, 0.5f, 0.1f, 0.02f, 0.01f, 80000.0f, 120000.0f, 0.0f, 150.0f, 3.0f});
    fillVaryingDrives(0.0f);
    project.seasonVentilation[s].ventilationHarmonics[1] = {0.2f, 0.1f};
    project.transmissionHarmonics[s][2] = {0.05f, -0.02f};
    solveHarmonicResponse(s);
    Harmonic single[maxHarmonics];
    Harmonic singleSkin[maxHarmonics];
    std::memcpy(single, project.interiorTempHarmonics[s], sizeof single);
    std::memcpy(singleSkin, project.skinTempHarmonics[s], sizeof singleSkin);

    // Starts at 0 so the means double along with the varying part.
    for (int k = 0; k < maxHarmonics; ++k) {
        Harmonic& c = project.radiationHarmonics[s][k];
        Harmonic& q = project.internalGainHarmonics[s][k];
        c = {2 * c.re, 2 * c.im};
        q = {2 * q.re, 2 * q.im};
    }
    solveHarmonicResponse(s);
    for (int k = 0; k < maxHarmonics; ++k) {
        const Harmonic ti = project.interiorTempHarmonics[s][k];
        const Harmonic ts = project.skinTempHarmonics[s][k];
        // Proportional to the size of the whole harmonic, so a component close to zero is not held
        // to its own tiny magnitude.
        const double tolerance = 1e-6 * (std::fabs(single[k].re) + std::fabs(single[k].im));
        EXPECT_NEAR(ti.re, 2 * single[k].re, tolerance) << "k=" << k;
        EXPECT_NEAR(ti.im, 2 * single[k].im, tolerance) << "k=" << k;
        EXPECT_NEAR(ts.re, 2 * singleSkin[k].re, 1e-6 * std::fabs(singleSkin[k].re)) << "k=" << k;
    }
}

TEST_F(ThermalResponseTest, HeavierInteriorLagsAndDampsTheExteriorSwing) {
    // A swing of 3 cos(w t) outside; the interior must follow later and weaker, the more
    // so the heavier it is. A lag means a positive sine coefficient (d/dt is -j w).
    const float masses[] = {41840.0f, 200000.0f, 800000.0f};
    // Begins at the exterior amplitude, so the lightest mass must already damp the swing; each
    // heavier one must then stay below the one before.
    double previousAmplitude = 3.0;
    for (float mass : masses) {
        SetUp();
        // Without gains the exterior is the only drive. Its mean of 15 degC shifts the series but
        // not the swing.
        fill({0.8f, 1.2f, 0.5f, 0.1f, 0.0f, 0.0f, mass, 100000.0f, 15.0f, 0.0f, 0.0f});
        project.exteriorTempHarmonics[s][1] = {3.0f, 0.0f};
        solveHarmonicResponse(s);
        const Complex ti1 = interior(1);
        EXPECT_GT(ti1.imag(), 0.0) << "mi=" << mass << " Ti1=" << ti1;
        EXPECT_GT(project.skinTempHarmonics[s][1].im, 0.0f) << "mi=" << mass;
        EXPECT_LT(std::abs(ti1), previousAmplitude) << "mi=" << mass << " Ti1=" << ti1;
        previousAmplitude = std::abs(ti1);

        const float* series = project.interiorTempSeries[s];
        int peak = 0;
        for (int n = 1; n < seriesLength; ++n) {
            // The strict comparison keeps the first of equal maxima.
            if (series[n] > series[peak]) peak = n;
        }
        // The exterior peaks at sample 0 and the series holds one full cycle. A lag between zero
        // and half a cycle therefore puts the interior peak in the first half.
        EXPECT_GT(peak, 0) << "mi=" << mass;
        EXPECT_LT(peak, seriesLength / 2) << "mi=" << mass;
        // With a single varying harmonic, dTi must equal its amplitude.
        EXPECT_NEAR(project.dTi[s], std::abs(ti1), 1e-3) << "mi=" << mass;
    }
}

TEST_F(ThermalResponseTest, MassDepthReferenceValues) {
    struct Thickness {
        float mass;
        double expected;
    };
    // The three values lie on one straight line in the mass, and a mass of zero still has a
    // thickness of about 0.036 instead of none.
    const Thickness thicknesses[] = {
        {41840.0f, 0.05}, {0.0f, 0.03636363636}, {200000.0f, 0.10154701895}};
    for (const Thickness& t : thicknesses) {
        EXPECT_NEAR(equivalentThickness(t.mass), t.expected, 1e-7)
            << "M=" << t.mass << " x=" << equivalentThickness(t.mass) << " expected " << t.expected;
    }
    struct Depth {
        int k;
        float x;
        double expected;
    };
    // The values fit F = (d / x)(1 - e^(-x/d)) with d = 0.32 sqrt(2 / k). The first two rows both
    // have x = d and give 1 - 1/e = 0.632. A thin layer at a slow harmonic stays near 1, and a
    // fast harmonic reaches less of the mass.
    const Depth depths[] = {{2, 0.32f, 0.63212056},
                            {8, 0.16f, 0.63212056},
                            {1, 0.05f, 0.94673681},
                            {112, 0.1f, 0.38636620}};
    for (const Depth& d : depths) {
        EXPECT_NEAR(massDepthFactor(d.k, d.x), d.expected, 1e-6)
            << "k=" << d.k << " x=" << d.x << " F=" << massDepthFactor(d.k, d.x) << " expected "
            << d.expected;
    }
}

TEST_F(ThermalResponseTest, DegenerateBuildingsStayFinite) {
    struct Case {
        const char* name;
        Building building;
    };
    // Each row makes a divisor vanish. Without skin conductances Ka + Kb = 0. With no path
    // outside, Y = Kb = 0 and the steady determinant is 1 x 1 - 1 x 1 = 0 while gains keep coming
    // in.
    const Case cases[] = {
        {"empty record", {}},
        {"skin without conductances",
         {0.0f, 0.0f, 0.5f, 0.1f, 0.02f, 0.01f, 80000.0f, 0.0f, 10.0f, 150.0f, 3.0f}},
        {"no path to the outside",
         {1.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.01f, 0.0f, 0.0f, 10.0f, 150.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        fill(c.building);
        fillVaryingDrives(1.0f);
        // The mean-only solution is checked on its own, since it is a separate entry point with
        // the same vanishing divisors.
        const float mean = meanInteriorTemperature(s);
        solveHarmonicResponse(s);
        EXPECT_TRUE(std::isfinite(mean)) << c.name;
        EXPECT_TRUE(std::isfinite(project.dTi[s])) << c.name;
        for (int k = 0; k < maxHarmonics; ++k) {
            const Harmonic ti = project.interiorTempHarmonics[s][k];
            const Harmonic ts = project.skinTempHarmonics[s][k];
            ASSERT_TRUE(std::isfinite(ti.re) && std::isfinite(ti.im)) << c.name << " k=" << k;
            ASSERT_TRUE(std::isfinite(ts.re) && std::isfinite(ts.im)) << c.name << " k=" << k;
        }
        for (int n = 0; n < seriesLength; ++n) {
            ASSERT_TRUE(std::isfinite(project.interiorTempSeries[s][n])) << c.name << " n=" << n;
            ASSERT_TRUE(std::isfinite(project.skinTempSeries[s][n])) << c.name << " n=" << n;
        }
    }
}

TEST_F(ThermalResponseTest, SkinWithoutConductancesLeavesTheSingleNodeBalance) {
    // Ka = Kb = 0: the interior balances Y (Ti - Te) = fsd C + Q alone and the skin
    // takes the interior temperature.
    fill({0.0f, 0.0f, 0.5f, 0.1f, 0.02f, 0.01f, 80000.0f, 0.0f, 10.0f, 150.0f, 3.0f});
    solveHarmonicResponse(s);
    // 10 + 6 / 0.6 = 20 degC. The capacity of 80000 plays no part in the mean.
    const double expected = 10.0 + (0.02 * 150.0 + 3.0) / 0.6;
    EXPECT_NEAR(project.interiorTempHarmonics[s][0].re, expected, 1e-4)
        << "Ti0=" << project.interiorTempHarmonics[s][0].re << " expected " << expected;
    // Exact equality: the 0.01 x 150 = 1.5 W/m3 of radiation on the skin must leave no trace when
    // the skin has no conductance to carry it.
    EXPECT_EQ(project.skinTempHarmonics[s][0].re, project.interiorTempHarmonics[s][0].re);
}

}  // namespace
