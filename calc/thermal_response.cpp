// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/thermal_response.h"

#include <cmath>

#include "calc/fourier.h"
#include "calc/harmonic.h"
#include "project/project_record.h"

namespace {

// Angular frequency of harmonic 1, rad/s: one cycle per 14 days.
constexpr float angularStep = 5.1944321e-06f;

// True when div would divide by zero: the same single-precision divisor.
bool isZero(Harmonic h) {
    // Squares of very small parts underflow in single precision, so a tiny nonzero h, such as both
    // parts at 1e-30, also counts as zero.
    return h.re * h.re + h.im * h.im == 0.0f;
}

// Both nodes at one harmonic; the two are equal when the skin is left out of the network.
struct NodeTemperatures {
    Harmonic interior;
    Harmonic skin;
};

// The harmonic-0 balance of both nodes, with Y0 the mean of the varying conductance.
NodeTemperatures solveMean(int s, Harmonic y0) {
    const float ka = project.skinInnerConductance[s];
    const float kb = project.skinOuterConductance[s];
    const Harmonic e0 = project.exteriorTempHarmonics[s][0];
    const Harmonic c0 = project.radiationHarmonics[s][0];
    const Harmonic q0 = project.internalGainHarmonics[s][0];
    const Harmonic indirect = mul(c0, fromReal(project.fsi[s]));
    const Harmonic direct = mul(c0, fromReal(project.fsd[s]));
    const Harmonic outerFlow = mul(fromReal(kb), e0);
    const Harmonic skinConductance = fromReal(ka + kb);
    // guard: Ka + Kb = 0 leaves the skin node out; the skin takes the interior temperature
    const bool skinIsolated = isZero(skinConductance);

    // The skin node is eliminated: its balance is put into the interior one, which leaves y0 + ka
    // - ka * ka / (ka + kb), the two conductances in series beside y0. With ka = 3, kb = 1 and y0
    // = 0.5 this is 0.5 + 3 - 9 / 4 = 1.25.
    Harmonic admittance = add(y0, fromReal(ka));
    Harmonic load = {0.0f, 0.0f};
    if (!skinIsolated) {
        admittance = add(admittance, div(fromReal(-(ka * ka)), skinConductance));
        // Of what reaches the skin, the share ka / (ka + kb) passes to the interior.
        load = div(mul(fromReal(ka), add(indirect, outerFlow)), skinConductance);
    }
    load = add(add(add(load, mul(y0, e0)), direct), q0);

    NodeTemperatures t;
    // guard: a zero interior admittance (no conductance at all) gives the exterior temperature
    t.interior = isZero(admittance) ? e0 : div(load, admittance);
    // Back substitution: the skin balance is solved with the interior temperature just found, so
    // it has to come second.
    t.skin = skinIsolated ? t.interior
                          : div(add(add(mul(fromReal(ka), t.interior), indirect), outerFlow),
                                skinConductance);
    return t;
}

}  // namespace

// Linear in mass: 41840 gives 0.05 and 0 gives about 0.036, so a mass of zero or more does not
// reach the x = 0 case of massDepthFactor.
float equivalentThickness(float mass) {
    return static_cast<float>(
        ((static_cast<double>(mass) - 41840.0f) * 0.15 * 2.1727794194333393e-06) + 0.05);
}

// The factor is d * (1 - exp(-1 / d)), where d shrinks as x or k grows, so thick masses and fast
// harmonics take part less. With x = 0.05, k = 2 gives d = 6.4 and about 0.93, while k = 8 gives d
// = 3.2 and about 0.86. k = 0 would divide by zero.
float massDepthFactor(int k, float x) {
    // guard: x = 0 takes the formula's limit 1 (the whole mass) instead of inf x 0
    if (x == 0.0f) return 1.0f;
    const double d = (0.32 / x) / std::sqrt(k * 0.5);
    return static_cast<float>(d * (1.0 - std::exp(-1.0 / d)));
}

// Uses the same solveMean as solveHarmonicResponse, so both give the same mean for the same
// inputs. Harmonic 0 of ventilation and transmission must be filled in before.
float meanInteriorTemperature(int season) {
    const Harmonic y0 = add(project.seasonVentilation[season].ventilationHarmonics[0],
                            project.transmissionHarmonics[season][0]);
    return solveMean(season, y0).interior.re;
}

// Solves the harmonics in ascending order, since each one needs the temperature excess of all
// lower ones, then synthesises the series. The ventilation, transmission, radiation, exterior and
// gain harmonics of the season must be ready.
void solveHarmonicResponse(int season) {
    const int s = season;
    int count = harmonicCount;
    // The local arrays hold maxHarmonics entries, so a larger count would overrun them; a count
    // below 1 returns with the project's earlier results untouched.
    if (count > maxHarmonics) count = maxHarmonics;
    if (count < 1) return;

    const Harmonic* ventilation = project.seasonVentilation[s].ventilationHarmonics;
    const Harmonic* transmission = project.transmissionHarmonics[s];
    const Harmonic* radiation = project.radiationHarmonics[s];
    const Harmonic* exterior = project.exteriorTempHarmonics[s];
    const Harmonic* gains = project.internalGainHarmonics[s];
    const Harmonic fsi = fromReal(project.fsi[s]);
    const Harmonic fsd = fromReal(project.fsd[s]);

    Harmonic y[maxHarmonics];
    Harmonic indirect[maxHarmonics];
    Harmonic direct[maxHarmonics];
    for (int k = 0; k < count; ++k) {
        y[k] = add(ventilation[k], transmission[k]);
        indirect[k] = mul(radiation[k], fsi);
        direct[k] = mul(radiation[k], fsd);
    }

    Harmonic ti[maxHarmonics];
    Harmonic ts[maxHarmonics];
    // Ti - Te of each harmonic found so far: what the varying conductance couples on.
    Harmonic excess[maxHarmonics];
    const NodeTemperatures mean = solveMean(s, y[0]);
    ti[0] = mean.interior;
    ts[0] = mean.skin;
    excess[0] = sub(ti[0], exterior[0]);

    const float ka = project.skinInnerConductance[s];
    const float kb = project.skinOuterConductance[s];
    const float mi = project.mi;
    const float mp = project.mp;
    const float xi = equivalentThickness(mi);
    const float xp = equivalentThickness(mp);
    const Harmonic innerConductance = fromReal(ka);
    const Harmonic outerConductance = fromReal(kb);
    const Harmonic skinConductance = fromReal(ka + kb);
    const Harmonic innerSquaredNegated = fromReal(-(ka * ka));
    // Only the mean conductance y[0] stands on the unknown's side; the varying part enters through
    // coupling.
    const Harmonic interiorConductance = add(fromReal(ka), y[0]);

    for (int k = 1; k < count; ++k) {
        const Harmonic jw = fromImag(static_cast<float>(k) * angularStep);
        const float fp = massDepthFactor(k, xp);
        const float fi = massDepthFactor(k, xi);
        // The capacities enter negated: d/dt becomes -j w.
        const float skinCapacity = -mp * fp;
        // 5 % of the interior mass takes part at every harmonic and the other 95 % is scaled by
        // fi: fi = 0.5 gives 0.525 of mi.
        const float interiorCapacity = static_cast<float>(-static_cast<double>(mi) * (0.95 * fi) +
                                                          (-static_cast<double>(mi) * 0.05));
        const Harmonic zs = add(skinConductance, mul(jw, fromReal(skinCapacity)));
        // guard: a zero skin admittance (no conductance, no capacity) leaves the skin node out
        const bool skinIsolated = isZero(zs);

        Harmonic zi = add(mul(jw, fromReal(interiorCapacity)), interiorConductance);
        // The same elimination of the skin node as in solveMean, now with complex admittances.
        if (!skinIsolated) zi = add(zi, div(innerSquaredNegated, zs));

        // Conductance times excess in time is a convolution in harmonics. For k = 2 the sum is
        // excess[0] * y[2] + excess[1] * y[1]; the term excess[2] * y[0] holds the unknown, so it
        // is split between interiorConductance and the y[0] * exterior[k] part of the load.
        Harmonic coupling = {0.0f, 0.0f};
        for (int m = 0; m < k; ++m)
            coupling = add(coupling, mul(excess[m], y[k - m]));

        const Harmonic outerFlow = mul(outerConductance, exterior[k]);
        Harmonic load = {0.0f, 0.0f};
        if (!skinIsolated) load = div(mul(innerConductance, add(indirect[k], outerFlow)), zs);
        load = add(add(add(load, sub(mul(y[0], exterior[k]), coupling)), direct[k]), gains[k]);

        // guard: a zero interior admittance (no conductance, no capacity) follows the exterior
        ti[k] = isZero(zi) ? exterior[k] : div(load, zi);
        ts[k] = skinIsolated
                    ? ti[k]
                    : div(add(add(mul(innerConductance, ti[k]), indirect[k]), outerFlow), zs);
        excess[k] = sub(ti[k], exterior[k]);
    }

    // Entries from count upward are not written and keep what they held.
    for (int k = 0; k < count; ++k) {
        project.interiorTempHarmonics[s][k] = ti[k];
        project.skinTempHarmonics[s][k] = ts[k];
    }
    float* interior = project.interiorTempSeries[s];
    // Spectra and series are paired by position, so the two lists must keep the same order.
    const Harmonic* spectra[4] = {ti, ts, direct, indirect};
    float* const series[4] = {interior, project.skinTempSeries[s], project.directGainSeries[s],
                              project.indirectGainSeries[s]};
    fourierSynthesiseMany(count, 4, spectra, series);

    double sum = 0.0;
    for (int n = 0; n < seriesLength; ++n)
        sum += interior[n];
    // The factor is 1 / 672, the reciprocal of seriesLength, and has to change with it.
    const float interiorMean = static_cast<float>(sum * 0.0014880953f);
    float maximum = interiorMean;
    for (int n = 0; n < seriesLength; ++n) {
        if (interior[n] > maximum) maximum = interior[n];
    }
    const float swing = maximum - interiorMean;
    // dTi is the peak above the mean, for example 26 - 22 = 4; a flat series stores 1, so the
    // result is not zero.
    project.dTi[s] = swing == 0.0f ? 1.0f : swing;
}
