// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/building_loads.h"

#include <cmath>

#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "calc/gain_series.h"
#include "climate/climate_database.h"
#include "project/project_record.h"

namespace {

// The figures of one building use. Uses 0..2 have them built in; use 3 takes the
// values of the building-use parameters. The built-in ones are single precision like
// the record fields they stand in for.
struct UseConstants {
    float hotWaterLitres;    // hot water, litres per person and day ("Qacs")
    float cookingPower;      // W per person ("Fcook")
    float applianceFactor;   // "ftape"
    float applianceDensity;  // W/m3 ("dape")
    float specialFactor;     // special equipment factor ("ftape e")
    float usageFactor;       // "ftus"
    float metabolism;        // W per person ("met")
    float metabolismLevel2;  // the metabolism the second gain level counts
};

constexpr UseConstants standardUses[3] = {
    {40.0f, 60.0f, 0.03f, 5.0f, 0.06f, 0.5f, 120.0f, 120.0f},  // permanent housing
    {40.0f, 15.0f, 0.01f, 5.0f, 0.02f, 0.1f, 130.0f, 130.0f},  // occasional housing
    {4.0f, 0.0f, 0.1f, 15.0f, 0.1f, 0.3f, 140.0f, 140.0f},     // administrative
};

// Indexed by the building use itself, not by the resolved pattern. A use outside 0..3
// cannot come from the summary panel; it counts as permanent housing.
UseConstants useConstants() {
    const ProjectRecord& p = project;
    if (p.buildingUse == 3) {
        return {p.hotWaterPerPerson,
                p.cookingPower,
                p.applianceTimeFraction,
                p.applianceDensity,
                p.extraApplianceTimeFraction,
                p.usageFactor,
                p.gainDensity,
                130.0f};
    }
    if (p.buildingUse >= 0 && p.buildingUse < 3) return standardUses[p.buildingUse];
    return standardUses[0];
}

// Share of the time the building is in use, by resolved gain pattern. A pattern
// outside 0..2 cannot come from the dialogs; it counts as permanent housing.
double occupancyFactor() {
    switch (resolvedGainPattern()) {
        case 1:
            return 0.5;
        case 2:
            return 0.65;
        default:
            return 0.95;
    }
}

// Building volume V, m3, that the loads are spread over.
double volume() {
    // guard: a volume below 1 m3 counts as the 25 m3 the summary panel allows at least
    return guardedBuildingVolume(25.0);
}

// Exterior surfaces that let noise in, summed over all orientations, m2.
struct NoiseSurfaces {
    double opaque;           // settlement, adjoining, opaque fixed and opaque operable
    double fixedGlazing;     // transparent fixed
    double operableGlazing;  // transparent operable
    double glazing;          // both transparent categories
};

NoiseSurfaces noiseSurfaces() {
    NoiseSurfaces a{0.0, 0.0, 0.0, 0.0};
    for (const SkinOrientation& o : project.skinOrientations) {
        const SurfaceCategory* c = o.categories;
        a.opaque += c[categorySettlement].area;
        a.opaque += c[categoryAdjoining].area;
        a.opaque += c[categoryOpaqueFixed].area;
        a.opaque += c[categoryOpaqueOperable].area;
        a.fixedGlazing += c[categoryTransparentFixed].area;
        a.operableGlazing += c[categoryTransparentOperable].area;
        a.glazing += c[categoryTransparentFixed].area;
        a.glazing += c[categoryTransparentOperable].area;
    }
    return a;
}

// Share of the interior that the divisions leave open to the noise.
double noiseOpenness() {
    const ProjectRecord& p = project;
    return ((1.0 - p.interiorVDivisions) + (1.0 - p.interiorHDivisions)) * 0.5 + 0.0001;
}

// Sound absorption of the interior, m2.
double noiseAbsorption(const NoiseSurfaces& a) {
    double b = (static_cast<double>(floorPartitionArea()) + wallPartitionArea()) * 0.06 +
               (a.opaque + a.glazing) * 0.02 + project.buildingVolume * 0.0375;
    // guard: no absorption at all (B = 0) would divide by zero; 0.00001 m2 stands in.
    if (b == 0.0) b = 0.00001;
    return b;
}

// Sound intensity of an exterior noise level, W/m2.
double noiseIntensity(double level) {
    return std::pow(10.0, level * 0.1) * 1e-12;
}

// Level in dB of an interior intensity.
float noiseLevel(double x) {
    // guard: no intensity (x <= 0) has no logarithm; 1e-7 W/m2 (50 dB) stands in.
    if (!(x > 0.0)) x = 1e-7;
    return static_cast<float>(10.0 * std::log10(x / 1e-12));
}

double seasonAverage(int season, int valueIndex) {
    const SeasonClimate& c = project.climate.seasons[season];
    return dayTypeAverage(c.sequence, c.dayA[valueIndex], c.dayB[valueIndex], c.dayC[valueIndex]);
}

}  // namespace

float floorPartitionArea() {
    const ProjectRecord& p = project;
    const double a13 = p.skinOrientations[orientationRoof].area;
    const double a14 = p.skinOrientations[orientationGround].area;
    return static_cast<float>(((a13 + a14) * 0.5) *
                              (p.buildingHeight * static_cast<double>(0.33333334f)) *
                              p.interiorVDivisions * (1.0 - p.interiorVConnections * 0.5));
}

float wallPartitionArea() {
    const ProjectRecord& p = project;
    // guard: a negative footprint has no square root; it counts as none.
    const double side =
        p.footprintArea > 0.0f ? std::sqrt(static_cast<double>(p.footprintArea)) : 0.0;
    const double denominator = side + 2.0 - (1.0 - p.interiorHDivisions) * 2.0;
    // guard: no footprint and no walls is 0/0; take 1, the ratio of any footprint without walls.
    const double ratio = denominator != 0.0 ? side / denominator : 1.0;
    return static_cast<float>((ratio - 0.85) * (1.0 - p.interiorHConnections) *
                              (p.facadeArea * 0.5));
}

void computeInteriorCapacity() {
    ProjectRecord& p = project;
    const float e = p.interiorWeight * 0.0016666667f;
    double innerSkin = 0.0;
    for (const SkinOrientation& o : p.skinOrientations)
        for (const SurfaceCategory& c : o.categories)
            innerSkin += (1.0 - c.insulationPosition) * c.weight * c.area;
    const double v = volume();
    const double mass =
        floorPartitionArea() * (e * 240.0 + 160.0) +
        (wallPartitionArea() * (e * 360.0 + 40.0) + (innerSkin + p.addedInteriorMass)) + v * 1.4;
    p.mi = static_cast<float>((1.0 / v) * 900.0 * mass);
}

void computeSkinCapacity() {
    ProjectRecord& p = project;
    double outerSkin = 0.0;
    for (const SkinOrientation& o : p.skinOrientations)
        for (const SurfaceCategory& c : o.categories)
            outerSkin += static_cast<double>(c.weight) * c.insulationPosition * c.area;
    p.mp = static_cast<float>((1.0 / volume()) * 900.0 * outerSkin);
}

void computeInteriorNoise() {
    const double mean = (seasonAverage(winter, valueL) + seasonAverage(autumn, valueL) +
                         seasonAverage(summer, valueL) + seasonAverage(spring, valueL)) *
                        0.25;
    const NoiseSurfaces a = noiseSurfaces();
    const double x = noiseIntensity(mean) * (a.opaque * 0.0001 + a.glazing * 0.01) /
                     noiseAbsorption(a) * noiseOpenness();
    project.interiorNoiseLevel = noiseLevel(x);
}

float seasonInteriorNoise(int season) {
    const double tm = seasonAverage(season, valueT);
    double opening = 0.01;
    if (tm >= 18.0) opening = 0.1;
    if (tm > 24.0) opening = 1.0;
    const NoiseSurfaces a = noiseSurfaces();
    const double x = noiseIntensity(seasonAverage(season, valueL)) *
                     ((a.fixedGlazing * 0.01 + a.operableGlazing * opening) + a.opaque * 0.0001) /
                     noiseAbsorption(a) * noiseOpenness();
    return noiseLevel(x);
}

void computeHotWater() {
    ProjectRecord& p = project;
    double load = 0.0;
    if (p.hotWaterSystemAbsent != 1) {
        const double mean = annualMean(p.climate, valueT);
        // guard: no efficiency (a record that never had one, or a vanishing or negative one)
        // counts as 1, the demand without losses.
        const double efficiency =
            isUsableEfficiency(p.hotWaterEfficiency) && !(p.hotWaterEfficiency < 0.0f)
                ? p.hotWaterEfficiency
                : 1.0;
        load = (45.0 - mean) * useConstants().hotWaterLitres * 4180.0 / (efficiency * 86400.0) *
               (p.occupants / volume()) * occupancyFactor();
    }
    p.hotWaterLoad = static_cast<float>(load);
    p.hotWaterDemand = p.hotWaterLoad;
}

void computeSolarHotWater() {
    ProjectRecord& p = project;
    double w[seasonCount];
    double g[seasonCount];
    for (int s = 0; s < seasonCount; ++s) {
        w[s] = p.climate.seasons[s].durationDays * seasonAverage(s, valueR) *
               static_cast<double>(0.002739726f);
        g[s] = w[s] * p.collectorEfficiency[s] * p.solarThermalArea;
    }
    const double weighted = w[0] * p.collectorEfficiency[0] +
                            (w[3] * p.collectorEfficiency[3] + w[2] * p.collectorEfficiency[2] +
                             w[1] * p.collectorEfficiency[1]);
    const double weights = w[0] + (w[1] + (w[2] + w[3]));
    // guard: a year without radiation weighs nothing; its mean efficiency is 0.
    p.meanCollectorEfficiency = static_cast<float>(weights != 0.0 ? weighted / weights : 0.0);
    p.solarThermalProduction = static_cast<float>((g[3] + g[2] + g[1] + g[0]) * 8.76);
    p.solarHotWaterLoad = static_cast<float>((g[0] + g[1] + g[2] + g[3]) / volume());
    // From the demand rather than the load, so that a second run (the dialog's) does not
    // subtract the solar share twice.
    const double remaining = static_cast<double>(p.hotWaterDemand) - p.solarHotWaterLoad;
    p.hotWaterLoad = static_cast<float>(remaining < 0.0 ? 0.0 : remaining);
}

void computeCooking() {
    ProjectRecord& p = project;
    p.cookingLoad = static_cast<float>(p.occupants / volume() * useConstants().cookingPower *
                                       occupancyFactor());
}

void computeAppliances() {
    ProjectRecord& p = project;
    const UseConstants use = useConstants();
    double power;  // special equipment, W
    if (p.buildingUse == 3) {
        power = p.extraAppliancePower * 1000.0;
    } else if (p.buildingHeight >= 10.0f) {
        power = p.footprintArea * 1500.0 * 0.005;
        if (power < 1500.0) power = 1500.0;
    } else {
        power = p.footprintArea * 200.0 * 0.005;
        if (power < 200.0) power = 200.0;
    }
    p.applianceLoad =
        static_cast<float>(static_cast<double>(use.applianceFactor) * use.applianceDensity +
                           power * use.specialFactor / volume());
    p.applianceEnergy = static_cast<float>(occupancyFactor() * p.applianceLoad * 8760.0);
}

void computeGainLevels() {
    ProjectRecord& p = project;
    const UseConstants use = useConstants();
    // lightingGainTerm is never computed: it keeps what the project file holds (0 in the
    // projects the program writes) and is added as read.
    // guard: a non-finite term can only come from a damaged file; it counts as 0.
    const double x = std::isfinite(p.lightingGainTerm) ? p.lightingGainTerm : 0.0;
    const double people = p.occupants / volume();
    const double hotWater = static_cast<double>(p.solarHotWaterLoad) + p.hotWaterLoad;
    p.gainLevel1 = static_cast<float>(people * use.usageFactor * use.metabolism +
                                      (hotWater + p.cookingLoad) * 0.2 + p.applianceLoad * 0.8 + x);
    p.gainLevel2 = static_cast<float>(people * use.metabolismLevel2 + hotWater * 0.4 + x * 1.6 +
                                      p.applianceLoad * 1.5 + p.cookingLoad * 0.5);
    p.gainLevel3 = static_cast<float>(hotWater * 0.1 + x * 0.3 + p.applianceLoad * 0.6);
}

void computeUseLoads() {
    computeInteriorCapacity();
    computeSkinCapacity();
    computeInteriorNoise();
    computeHotWater();
    computeSolarHotWater();
    computeCooking();
    computeAppliances();
}
