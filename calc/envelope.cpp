// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/envelope.h"

#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "project/project_record.h"

namespace {

// (value at latitude 40, value at latitude 50) per orientation and season.
struct LatitudePair {
    float at40;
    float at50;
};

const LatitudePair radiationTable[skinOrientationCount][seasonCount] = {
    {{0.2f, 0.1f}, {0.6f, 0.41f}, {0.09f, 0.07f}, {0.04f, 0.03f}},   // N
    {{1.1f, 0.8f}, {1.8f, 1.1f}, {0.6f, 0.43f}, {0.2f, 0.16f}},      // E
    {{1.21f, 0.98f}, {1.6f, 1.16f}, {0.92f, 0.84f}, {0.74f, 0.7f}},  // SE
    {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},        // S
    {{1.21f, 0.98f}, {1.6f, 1.16f}, {0.92f, 0.84f}, {0.74f, 0.7f}},  // SW
    {{1.1f, 0.8f}, {1.8f, 1.1f}, {0.6f, 0.43f}, {0.2f, 0.16f}},      // W
    {{0.14f, 0.2f}, {0.4f, 0.5f}, {0.07f, 0.05f}, {0.06f, 0.01f}},   // N tilted
    {{1.7f, 1.6f}, {2.0f, 2.2f}, {0.8f, 0.7f}, {0.2f, 0.1f}},        // E tilted
    {{1.6f, 1.7f}, {1.9f, 2.0f}, {1.1f, 1.0f}, {0.9f, 0.95f}},       // SE tilted
    {{1.7f, 1.85f}, {2.1f, 2.3f}, {1.2f, 1.15f}, {1.0f, 1.1f}},      // S tilted
    {{1.6f, 1.7f}, {1.9f, 2.0f}, {1.1f, 1.0f}, {0.9f, 0.95f}},       // SW tilted
    {{1.7f, 1.6f}, {2.0f, 2.2f}, {0.8f, 0.7f}, {0.2f, 0.1f}},        // W tilted
    {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},        // yard
    {{2.1f, 1.5f}, {2.45f, 1.9f}, {0.81f, 0.62f}, {0.56f, 0.33f}},   // roof
    {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},        // ground
};

const float outerTable[skinOrientationCount][seasonCount] = {
    {1.0f, 0.8f, 1.1f, 1.1f},     // N
    {1.1f, 1.1f, 1.0f, 1.0f},     // E
    {1.0f, 1.0f, 1.0f, 0.9f},     // SE
    {1.0f, 1.0f, 0.9f, 0.8f},     // S
    {1.0f, 1.0f, 1.0f, 0.9f},     // SW
    {1.1f, 1.1f, 1.0f, 1.0f},     // W
    {1.05f, 1.0f, 1.1f, 1.15f},   // N tilted
    {1.1f, 1.15f, 1.05f, 1.1f},   // E tilted
    {1.05f, 1.1f, 1.05f, 1.05f},  // SE tilted
    {1.05f, 1.1f, 1.0f, 1.0f},    // S tilted
    {1.05f, 1.1f, 1.05f, 1.05f},  // SW tilted
    {1.1f, 1.15f, 1.05f, 1.1f},   // W tilted
    {0.8f, 0.8f, 0.7f, 0.7f},     // yard
    {1.1f, 1.2f, 1.1f, 1.2f},     // roof
    {0.5f, 0.0f, 0.2f, 0.5f},     // ground
};

// Surface resistances 1/17 (outside) and 1/9 (inside), m2K/W.
constexpr double outsideResistance = 0.05882353;
constexpr double insideResistance = 0.11111111;

// guard: a building volume below 1 m3 (0 or a vanishing one) gives coefficients of 0
// instead of 1/0 or an overflow.
double perVolume() {
    const double v = guardedBuildingVolume(0.0);
    return v == 0.0 ? 0.0 : 1.0 / v;
}

double protection(const SurfaceCategory& c, double share) {
    return c.fProt * share;
}

bool conductsThroughSkinNode(int category) {
    return category == categorySettlement || category == categoryAdjoining ||
           category == categoryOpaqueFixed || category == categoryOpaqueOperable;
}

// Resistance term coreShare x core resistance + 1/9 of one side of the skin node, where
// coreShare is the part of the core resistance on that side. False when it is undefined.
bool sideResistance(const SurfaceCategory& c, double coreShare, double& resistance) {
    // guard: a day U-value of 0 has no finite core resistance; the category conducts nothing.
    if (c.kDay == 0.0f) return false;
    const double core = 1.0 / c.kDay - outsideResistance - insideResistance;
    resistance = coreShare * core + insideResistance;
    // guard: a U-value above the limit of the surface resistances can cancel the term.
    return resistance != 0.0;
}

}  // namespace

double protectionShare(int season) {
    const float threshold = project.fProtThreshold;
    const float* radiation = project.radiationSeries[season];
    const float* exterior = project.exteriorTempSeries[season];
    double warm = 0.0, all = 0.0;
    for (int n = 0; n < seriesLength; ++n) {
        all += radiation[n];
        if (exterior[n] >= threshold) warm += radiation[n];
    }
    // guard: a season without radiation has no sunny share; its mean temperature decides
    if (!(all > 0.0)) {
        const SeasonClimate& climate = project.climate.seasons[season];
        const float meanT = dayTypeAverage(climate.sequence, climate.dayA[valueT],
                                           climate.dayB[valueT], climate.dayC[valueT]);
        return meanT < threshold ? 0.0 : 1.0;
    }
    return warm / all;
}

float radiationFactor(int orientation, int season) {
    const LatitudePair& pair = radiationTable[orientation][season];
    const double a = pair.at40;
    const double b = pair.at50;
    const double factor = a + (b - a) * 0.1 * (static_cast<double>(project.latitude) - 40.0);
    return factor < 0.0 ? 0.0f : static_cast<float>(factor);
}

float outerFactor(int orientation, int season, int category) {
    if (category == categoryAdjoining) return 0.6f;
    return outerTable[orientation][season];
}

void computeDirectSolarFactor(int season) {
    const double share = protectionShare(season);
    double sum = 0.0;
    for (int o = 0; o < skinOrientationCount; ++o) {
        const double radiation = radiationFactor(o, season);
        for (int k = 0; k < surfaceCategoryCount; ++k) {
            const SurfaceCategory& c = project.skinOrientations[o].categories[k];
            const double unprotected = 1.0 - protection(c, share);
            if (k == categoryTransparentFixed || k == categoryTransparentOperable) {
                sum += radiation * (1.0 - c.fObs) * c.transparence * c.area * unprotected;
            } else if (k == categorySpecial) {
                sum += radiation * (1.0 - c.fRet) * (1.0 - c.fObs) * c.tss * c.area * unprotected;
            }
        }
    }
    project.fsd[season] = static_cast<float>(sum * perVolume());
}

void computeIndirectSolarFactor(int season) {
    const double share = protectionShare(season);
    double sum = 0.0;
    for (int o = 0; o < skinOrientationCount; ++o) {
        const double radiation = radiationFactor(o, season);
        for (int k = 0; k < surfaceCategoryCount; ++k) {
            const SurfaceCategory& c = project.skinOrientations[o].categories[k];
            const double unprotected = 1.0 - protection(c, share);
            if (k == categoryOpaqueFixed || k == categoryOpaqueOperable) {
                sum += radiation * ((1.0 - c.reflectance) * c.kDay * outsideResistance) *
                       (1.0 - c.fObs) * c.area * unprotected;
            } else if (k == categorySpecial) {
                sum += radiation * (1.0 - c.fObs) * c.fRet * c.tss * c.area * unprotected;
            }
        }
    }
    project.fsi[season] = static_cast<float>(sum * perVolume());
}

void computeSkinInnerConductance(int season) {
    double sum = 0.0;
    for (const SkinOrientation& o : project.skinOrientations) {
        for (int k = 0; k < surfaceCategoryCount; ++k) {
            if (!conductsThroughSkinNode(k)) continue;
            const SurfaceCategory& c = o.categories[k];
            double resistance;
            if (sideResistance(c, c.insulationPosition, resistance)) sum += c.area / resistance;
        }
    }
    project.skinInnerConductance[season] = static_cast<float>(sum * perVolume());
}

void computeSkinOuterConductance(int season) {
    double sum = 0.0;
    for (int o = 0; o < skinOrientationCount; ++o) {
        for (int k = 0; k < surfaceCategoryCount; ++k) {
            if (!conductsThroughSkinNode(k)) continue;
            const SurfaceCategory& c = project.skinOrientations[o].categories[k];
            double resistance;
            if (sideResistance(c, 1.0 - c.insulationPosition, resistance))
                sum += static_cast<double>(outerFactor(o, season, k)) * c.area / resistance;
        }
    }
    // This one multiplies by 1/V rounded to single precision.
    const float inverse = static_cast<float>(perVolume());
    project.skinOuterConductance[season] = static_cast<float>(sum * inverse);
}

void computeDirectTransmission(int season) {
    double day = 0.0;
    double night = 0.0;
    for (int o = 0; o < skinOrientationCount; ++o) {
        for (int k = categoryTransparentFixed; k <= categoryTransparentOperable; ++k) {
            const SurfaceCategory& c = project.skinOrientations[o].categories[k];
            const double factor = outerFactor(o, season, k);
            day += factor * (static_cast<double>(c.kDay) * c.area);
            night += factor * (static_cast<double>(c.kNight) * c.area);
        }
    }
    const double inverse = perVolume();
    project.gtdDay[season] = static_cast<float>(day * inverse);
    project.gtdNight[season] = static_cast<float>(night * inverse);
}

void computeTotalConductances() {
    for (int s = 0; s < seasonCount; ++s) {
        const double inner = project.skinInnerConductance[s];
        const double outer = project.skinOuterConductance[s];
        // guard: a zero conductance on either side closes the skin path (no 1/0), and so do
        // opposite conductances whose resistances cancel.
        double skinPath = 0.0;
        if (inner != 0.0 && outer != 0.0) {
            const double resistance = 1.0 / inner + 1.0 / outer;
            if (resistance != 0.0) skinPath = 1.0 / resistance;
        }
        const double glazing = (static_cast<double>(project.gtdDay[s]) + project.gtdNight[s]) * 0.5;
        project.totalConductance[s] = static_cast<float>(skinPath + glazing);
    }
}

void computeEnvelopeCoefficients() {
    for (int s = 0; s < seasonCount; ++s)
        computeDirectSolarFactor(s);
    for (int s = 0; s < seasonCount; ++s)
        computeIndirectSolarFactor(s);
    for (int s = 0; s < seasonCount; ++s)
        computeSkinInnerConductance(s);
    for (int s = 0; s < seasonCount; ++s)
        computeSkinOuterConductance(s);
    for (int s = 0; s < seasonCount; ++s)
        computeDirectTransmission(s);
}
