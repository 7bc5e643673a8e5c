// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/surroundings_shading.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/solar_geometry.h"
#include "project/project_record.h"

namespace {

constexpr int nearestRing = 9;    // about 2.5 m
constexpr int farthestRing = 90;  // 10 km
constexpr int ringCount = farthestRing - nearestRing + 1;
constexpr int maxRingAngles = 570;  // 2 pi x 90 = 565.5 angles on the farthest ring
constexpr std::uint16_t noCell = 0xFFFF;
constexpr int buildingColumn = 100;
constexpr int buildingRow = 91;

enum CellType : std::uint8_t { solidCell = 0, evergreenCell = 1, deciduousCell = 2, waterCell = 3 };

// Distance (m) that a cell at radius r stands for: 10^(2r/45).
double ringDistance(int r) {
    return std::pow(10.0, 2 * r * static_cast<double>(0.0055555557f) * 4);
}

// Angular step (degrees) between the area samples of ring r: about one per cell.
double areaStep(int r) {
    return 360.0 / (r * 6.283184);
}

// Distance weights: vegetation acts close by, water farther away.
double nearWeightAt(double x) {
    const double scaled = 0.005 * x;
    return std::exp(-(scaled * scaled));
}
double farWeightAt(double x) {
    const double scaled = 0.002 * x;
    return std::exp(-(scaled * scaled));
}

// Map cell (d, e) at radius r in the direction angleDegrees - 90 from the building;
// false when it lies on the border or off the map.
bool cellAt(int r, double angleDegrees, int& d, int& e) {
    const double angle = degreesToRadians(angleDegrees - 90.0);
    d = static_cast<int>(std::cos(angle) * r + buildingColumn);
    e = static_cast<int>(r * std::sin(angle) + buildingRow);
    return d >= 1 && d <= surroundingsColumns - 1 && e >= 1 && e <= surroundingsRows - 1;
}

std::uint16_t cellIndexAt(int r, double angleDegrees) {
    int d = 0;
    int e = 0;
    if (!cellAt(r, angleDegrees, d, e)) return noCell;
    return static_cast<std::uint16_t>(d * surroundingsRows + e);
}

// Everything that depends only on the map geometry: the cell each ray visits and the
// per-ring distances, areas, weights and normalisers. Built once, with the same
// operations as the reference, so the calculation spends no time in sin, cos, pow or
// exp and still gets the same bits.
struct ShadingGeometry {
    std::uint16_t horizonCell[ringCount][azimuthSteps];  // ring r - 9, azimuth index i
    std::uint16_t areaCell[ringCount][maxRingAngles];    // ring r - 9, angle k x step
    int areaAngles[ringCount];
    double distance[ringCount];
    double area[ringCount];
    double nearWeight[ringCount];
    double farWeight[ringCount];
    double n1;  // sum of area x nearWeight over every sample
    double n2;  // sum of area x farWeight over every sample
};

const ShadingGeometry& shadingGeometry() {
    static ShadingGeometry g;
    static bool built = false;
    if (built) return g;
    g.n1 = 0.0;
    g.n2 = 0.0;
    for (int r = farthestRing; r >= nearestRing; --r) {
        const int ring = r - nearestRing;
        for (int i = 0; i < azimuthSteps; ++i)
            g.horizonCell[ring][i] = cellIndexAt(r, i);
        const double step = areaStep(r);
        int k = 0;
        for (; k * step < 360.0 && k < maxRingAngles; ++k)
            g.areaCell[ring][k] = cellIndexAt(r, k * step);
        g.areaAngles[ring] = k;
        g.distance[ring] = ringDistance(r);
        g.area[ring] = ringArea(r);
        g.nearWeight[ring] = nearWeightAt(g.distance[ring]);
        g.farWeight[ring] = farWeightAt(g.distance[ring]);
        for (int j = 0; j < k; ++j) {
            g.n1 += g.area[ring] * g.nearWeight[ring];
            g.n2 += g.area[ring] * g.farWeight[ring];
        }
    }
    built = true;
    return g;
}

// Elevations depend on the cell's height and the ring only, and painted maps repeat a
// few heights along a ring: a small cache per ring saves most arc tangents exactly.
constexpr unsigned elevationSlots = 32;
struct ElevationCache {
    bool valid[elevationSlots];
    std::int32_t height[elevationSlots];
    double degrees[elevationSlots];
};

void resetCache(ElevationCache& cache) {
    std::memset(cache.valid, 0, sizeof cache.valid);
}

// radiansToDegrees(atan2(height, x)), or with atanRatio radiansToDegrees(atan(height / x)).
template <bool atanRatio>
double cachedElevation(ElevationCache& cache, std::int32_t height, double x) {
    const unsigned slot = static_cast<std::uint32_t>(height) & (elevationSlots - 1);
    if (cache.valid[slot] && cache.height[slot] == height) return cache.degrees[slot];
    const double h = height;
    cache.degrees[slot] = radiansToDegrees(atanRatio ? std::atan(h / x) : std::atan2(h, x));
    cache.height[slot] = height;
    cache.valid[slot] = true;
    return cache.degrees[slot];
}

// Cells whose elevation stays below a profile need no arc tangent. The profile keeps
// the tangent of the angle that set it, computed from the setting cell's heights
// without any transcendental function, lowered by a margin (1e-9 relative, 1e-12
// absolute) far above the rounding of atan2 and of the conversions, so skipping a
// cell below the limit changes no bit. Above 1e5 (89.9994 degrees) the margin would
// not cover the rounding, and the limit falls back to 0.
constexpr double limitMargin = 1.0 - 1e-9;
constexpr double largestLimit = 1e5;

// A solid at height h and distance x rises at the tangent h / x.
double solidLimit(std::int32_t height, double x) {
    const double tangent = height / x;
    return tangent <= largestLimit ? tangent * limitMargin : 0.0;
}

// Vegetation from g up to h rises by atan(h/x) - atan(g/x), whose tangent is
// (h - g) x / (x^2 + h g) while x^2 + h g > 0.
double vegetationLimit(std::int32_t height, std::int32_t ground, double x) {
    const double h = height;
    const double g = ground;
    const double denominator = x * x + h * g;
    if (!(denominator > 0.0)) return 0.0;
    const double tangent = (h - g) * x / denominator;
    if (!(tangent <= largestLimit)) return 0.0;
    const double limit = tangent * limitMargin - 1e-12;
    return limit > 0.0 ? limit : 0.0;
}

// A new cell rises by at most atan((h - g)/x) when 0 <= g <= h; within these heights
// one metre moves the arc tangent by more than its rounding, so h < g never rounds
// into a rise either.
bool vegetationBoundHolds(std::int32_t height, std::int32_t ground) {
    constexpr std::int32_t bound = 1000000;
    return ground >= 0 && ground <= bound && height >= -bound && height <= bound;
}

const std::int32_t* heights() {
    return &project.surroundingsHeight[0][0];
}
const std::int32_t* grounds() {
    return &project.surroundingsGround[0][0];
}
const std::uint8_t* types() {
    return &project.surroundingsType[0][0];
}

bool leavesCountFully(int season) {
    return season == summer || season == autumn;
}

void clearProfiles() {
    for (int i = 0; i < azimuthSteps; ++i) {
        project.horizonSolid[i] = 0.0f;
        project.horizonEvergreen[i] = 0.0f;
        project.horizonDeciduous[i] = 0.0f;
    }
}

void clearStatistics() {
    project.solidArea = 0.0f;
    project.waterArea = 0.0f;
    project.deciduousArea = 0.0f;
    project.evergreenArea = 0.0f;
    project.waterWeight = 0.0f;
    project.evergreenWeight = 0.0f;
    project.deciduousWeight = 0.0f;
    project.solidElevation = 0.0f;
}

// The statistics add every cell into the record's single-precision fields.
void accumulate(float& field, double term) {
    field = static_cast<float>(field + term);
}

void addVegetationCell(std::uint8_t type, double area, double weight) {
    if (type == evergreenCell) {
        accumulate(project.evergreenArea, area);
        accumulate(project.evergreenWeight, weight);
    } else {
        accumulate(project.deciduousArea, area);
        accumulate(project.deciduousWeight, weight);
    }
}

double vegetationWeight(std::int32_t height, std::int32_t ground, double nearWeight, double area,
                        double n1) {
    const double rise = static_cast<double>(height) - ground;
    return (rise * static_cast<double>(0.022222223f) + 0.1) * nearWeight * area / (n1 * 40.0);
}

double solidElevationTerm(double elevationDegrees, double area) {
    return elevationDegrees * area * static_cast<double>(0.022222223f);
}

void finishSolidElevation() {
    // guard: without solid cells there is no mean elevation; 0 instead of 0/0
    if (project.solidArea == 0.0f) {
        project.solidElevation = 0.0f;
        return;
    }
    double mean = static_cast<double>(project.solidElevation) / project.solidArea;
    if (mean > 1.0) mean = 1.0;
    if (mean < -1.0) mean = -1.0;
    project.solidElevation = static_cast<float>(mean);
}

}  // namespace

float ringArea(int r) {
    // guard: r <= 0 has no ring and would divide by zero
    if (r <= 0) return 0.0f;
    const float a =
        static_cast<float>(std::pow(10.0, 2 * r * static_cast<double>(0.0055555557f) * 4));
    const float b =
        static_cast<float>(std::pow(10.0, (2 * r - 2) * static_cast<double>(0.0055555557f) * 4));
    return static_cast<float>((static_cast<double>(a) - b) * (a * 6.283185308 / (r * 6.283185308)));
}

void computeHorizonProfilesReference() {
    clearProfiles();
    for (int r = farthestRing; r >= nearestRing; --r) {
        const double x = ringDistance(r);
        for (int i = 0; i < azimuthSteps; ++i) {
            int d = 0;
            int e = 0;
            if (!cellAt(r, i, d, e)) continue;
            const std::uint8_t type = project.surroundingsType[d][e];
            if (type != solidCell && type != evergreenCell && type != deciduousCell) continue;
            const double elevation = radiansToDegrees(
                std::atan2(static_cast<double>(project.surroundingsHeight[d][e]), x));
            const double baseElevation = radiansToDegrees(
                std::atan2(static_cast<double>(project.surroundingsGround[d][e]), x));
            float* profile = type == solidCell       ? &project.horizonSolid[i]
                             : type == evergreenCell ? &project.horizonEvergreen[i]
                                                     : &project.horizonDeciduous[i];
            const float value =
                static_cast<float>(type == solidCell ? elevation : elevation - baseElevation);
            if (value > *profile) *profile = value;
        }
    }
}

void computeHorizonProfiles() {
    const ShadingGeometry& g = shadingGeometry();
    const std::uint8_t* type = types();
    const std::int32_t* height = heights();
    const std::int32_t* ground = grounds();
    clearProfiles();
    float* profiles[3] = {project.horizonSolid, project.horizonEvergreen, project.horizonDeciduous};
    double limit[3][azimuthSteps] = {};  // tangent below which no cell raises the profile
    ElevationCache cache;
    for (int ring = ringCount - 1; ring >= 0; --ring) {
        const double x = g.distance[ring];
        const std::uint16_t* cells = g.horizonCell[ring];
        resetCache(cache);
        for (int i = 0; i < azimuthSteps; ++i) {
            const std::uint16_t cell = cells[i];
            if (cell == noCell) continue;
            const std::uint8_t t = type[cell];
            float value;
            if (t == solidCell) {
                if (height[cell] < x * limit[t][i]) continue;
                value = static_cast<float>(cachedElevation<false>(cache, height[cell], x));
            } else if (t == evergreenCell || t == deciduousCell) {
                if (vegetationBoundHolds(height[cell], ground[cell]) &&
                    static_cast<double>(height[cell]) - ground[cell] < x * limit[t][i])
                    continue;
                value = static_cast<float>(cachedElevation<false>(cache, height[cell], x) -
                                           cachedElevation<false>(cache, ground[cell], x));
            } else {
                continue;
            }
            if (value > profiles[t][i]) {
                profiles[t][i] = value;
                limit[t][i] = t == solidCell ? solidLimit(height[cell], x)
                                             : vegetationLimit(height[cell], ground[cell], x);
            }
        }
    }
}

float effectiveHorizon(int season, int j) {
    const double deciduous = project.horizonDeciduous[j];
    const double evergreen = project.horizonEvergreen[j];
    const double solid = project.horizonSolid[j];
    double v = leavesCountFully(season) ? deciduous + evergreen : evergreen + deciduous * 0.3;
    v = v - solid;
    if (v < 0.0) v = 0.0;
    return static_cast<float>(v * 0.8 + solid);
}

void computeSectorObstruction(int season, int sector) {
    struct Sector {
        int first;
        int last;
        float factor;  // 1 / (60 degrees x the sector's width)
    };
    static constexpr Sector sectors[obstructionSectors] = {
        {315, 44, 0.00018518518f},  {45, 104, 0.00027777778f},  {105, 164, 0.00027777778f},
        {165, 194, 0.00055555557f}, {195, 254, 0.00027777778f}, {255, 314, 0.00027777778f}};
    const Sector& k = sectors[sector];
    double sum = 0.0;
    if (k.first > k.last) {
        // The north sector wraps round azimuth 0: indexes 0..44 first, then 315..359.
        for (int j = 0; j <= k.last; ++j)
            sum += effectiveHorizon(season, j);
        for (int j = k.first; j < azimuthSteps; ++j)
            sum += effectiveHorizon(season, j);
    } else {
        for (int j = k.first; j <= k.last; ++j)
            sum += effectiveHorizon(season, j);
    }
    double obstruction = sum * static_cast<double>(k.factor);
    if (obstruction > 1.0) obstruction = 1.0;
    project.sectorObstruction[season][sector] = static_cast<float>(obstruction);
}

void computeSurroundingsStatisticsReference() {
    clearStatistics();
    double n1 = 0.0;
    double n2 = 0.0;
    for (int r = farthestRing; r >= nearestRing; --r) {
        const double a = ringArea(r);
        const double x = ringDistance(r);
        const double step = areaStep(r);
        for (int k = 0; k * step < 360.0; ++k) {
            n1 += a * nearWeightAt(x);
            n2 += a * farWeightAt(x);
        }
    }
    for (int r = farthestRing; r >= nearestRing; --r) {
        const double a = ringArea(r);
        const double x = ringDistance(r);
        const double step = areaStep(r);
        for (int k = 0; k * step < 360.0; ++k) {
            int d = 0;
            int e = 0;
            if (!cellAt(r, k * step, d, e)) continue;
            const std::uint8_t type = project.surroundingsType[d][e];
            const std::int32_t height = project.surroundingsHeight[d][e];
            if (type == waterCell) {
                accumulate(project.waterArea, a);
                accumulate(project.waterWeight, farWeightAt(x) * a / n2);
            } else if (type == evergreenCell || type == deciduousCell) {
                addVegetationCell(type, a,
                                  vegetationWeight(height, project.surroundingsGround[d][e],
                                                   nearWeightAt(x), a, n1));
            } else if (type == solidCell) {
                accumulate(project.solidArea, a);
                accumulate(project.solidElevation,
                           solidElevationTerm(radiansToDegrees(std::atan(height / x)), a));
            }
        }
    }
    finishSolidElevation();
}

void computeSurroundingsStatistics() {
    const ShadingGeometry& g = shadingGeometry();
    const std::uint8_t* type = types();
    const std::int32_t* height = heights();
    const std::int32_t* ground = grounds();
    clearStatistics();
    ElevationCache cache;
    for (int ring = ringCount - 1; ring >= 0; --ring) {
        const double a = g.area[ring];
        const double x = g.distance[ring];
        const double waterWeight = g.farWeight[ring] * a / g.n2;
        const std::uint16_t* cells = g.areaCell[ring];
        resetCache(cache);
        for (int k = 0; k < g.areaAngles[ring]; ++k) {
            const std::uint16_t cell = cells[k];
            if (cell == noCell) continue;
            const std::uint8_t t = type[cell];
            if (t == waterCell) {
                accumulate(project.waterArea, a);
                accumulate(project.waterWeight, waterWeight);
            } else if (t == evergreenCell || t == deciduousCell) {
                addVegetationCell(
                    t, a,
                    vegetationWeight(height[cell], ground[cell], g.nearWeight[ring], a, g.n1));
            } else if (t == solidCell) {
                accumulate(project.solidArea, a);
                accumulate(project.solidElevation,
                           solidElevationTerm(cachedElevation<true>(cache, height[cell], x), a));
            }
        }
    }
    finishSolidElevation();
}

void countObstructedSolarSteps(int season) {
    int obstructed = 0;
    for (int j = static_cast<int>(project.firstDayStep[season]); j < project.lastDayStep[season];
         ++j) {
        // A step whose sun is below the horizon (altitude -1, a polar night) has no sun
        // to obstruct; by day every step between the first and last has altitude >= 0.
        const float altitude = project.solarAltitude[season][j];
        if (altitude >= 0.0f && effectiveHorizon(season, j) > altitude) ++obstructed;
    }
    project.obstructedSolarSteps[season] = static_cast<float>(obstructed);
    project.obstructionNorm = 32400.0f;
    double sum = 0.0;
    for (int j = 0; j < azimuthSteps; ++j)
        sum += effectiveHorizon(season, j);
    project.horizonSum[season] = static_cast<float>(sum);
}

void correctClimateForSurroundings(int season) {
    countObstructedSolarSteps(season);
    SeasonClimate& climate = project.climate.seasons[season];
    DayValues* days[3] = {&climate.dayA, &climate.dayB, &climate.dayC};
    double r0[3];
    for (int t = 0; t < 3; ++t)
        r0[t] = (*days[t])[valueR] == 0.0f ? 1.0 : (*days[t])[valueR];

    const double dayLength = project.dayLengthSteps[season];
    // guard: a sun touching the horizon at one step leaves no day to obstruct; 0.9 as unobstructed
    const double f = dayLength == 0.0
                         ? 0.9
                         : (dayLength - project.obstructedSolarSteps[season]) * 0.9 / dayLength;
    const double windShelter =
        1.0 - project.sectorObstruction[season][0] * 1.4 * 0.6666666666666666;
    const double water = project.waterWeight;
    const double evergreen = project.evergreenWeight;
    const double deciduous = project.deciduousWeight;
    const double elevation = project.solidElevation;
    const double vegetation =
        leavesCountFully(season) ? evergreen + deciduous : evergreen + deciduous * 0.3;
    const double k = 0.65 - (project.latitude - 35.0) * 0.01;
    const double norm = project.obstructionNorm;
    const double daylightFactor = (norm - project.horizonSum[season]) / norm * (1.0 - k) + f * k;
    const double noiseFactor = 1.0 - (evergreen + deciduous) * 0.06;

    for (int t = 0; t < 3; ++t) {
        DayValues& day = *days[t];
        day[valueR] = static_cast<float>(day[valueR] * f);
        day[valueVspeed] =
            static_cast<float>((windShelter > 0.0 ? windShelter : 0.0) * day[valueVspeed]);
        const double wind = day[valueVspeed];
        const double radiationChange = (day[valueR] - r0[t]) / r0[t];
        day[valueT] = static_cast<float>(day[valueT] - elevation * 0.5 -
                                         std::exp(-wind * 0.5) * ((100.0 - day[valueHrel]) * 0.01 *
                                                                  (water + evergreen + deciduous)) +
                                         std::exp(-wind) * (radiationChange * 3.0));
        // A day left without radiation keeps 1 W/m2 from here on, in its series too.
        if (day[valueR] == 0.0f) day[valueR] = 1.0f;
        const double change = (day[valueR] - r0[t]) / r0[t];
        day[valueDT] = static_cast<float>((1.0 - vegetation * 0.1) *
                                          ((std::exp(-wind) * change * 0.5 + 1.0) * day[valueDT]));
        day[valueHrel] =
            static_cast<float>(day[valueHrel] + std::exp(-wind) *
                                                    ((evergreen + deciduous) * 0.4 +
                                                     elevation * 0.1 + water * 0.6 - change * 0.2) *
                                                    (100.0 - day[valueHrel]));
        day[valueE] = static_cast<float>(day[valueE] * daylightFactor);
        day[valueL] = static_cast<float>(noiseFactor * day[valueL]);
    }
}

namespace {

// The profiles and statistics of the surroundings grids last computed, and the grids they
// came from. The grids change only when the user paints, so an edit of the building or a
// sweep of non-site fields takes them again instead of following every ray.
struct KeptSurroundings {
    bool valid = false;
    std::int32_t height[surroundingsColumns][surroundingsRows];
    std::uint8_t type[surroundingsColumns][surroundingsRows];
    std::int32_t ground[surroundingsColumns][surroundingsRows];
    float horizonSolid[azimuthSteps];
    float horizonEvergreen[azimuthSteps];
    float horizonDeciduous[azimuthSteps];
    float statistics[8];  // solidArea .. solidElevation, in the record's order
};

float* statisticsOf(ProjectRecord& record) {
    static_assert(offsetof(ProjectRecord, solidElevation) - offsetof(ProjectRecord, solidArea) ==
                  7 * sizeof(float));
    return &record.solidArea;
}

bool sameGrids(const KeptSurroundings& kept) {
    return kept.valid && std::memcmp(kept.type, project.surroundingsType, sizeof kept.type) == 0 &&
           std::memcmp(kept.height, project.surroundingsHeight, sizeof kept.height) == 0 &&
           std::memcmp(kept.ground, project.surroundingsGround, sizeof kept.ground) == 0;
}

// The horizon profiles and the surroundings statistics, computed or taken again.
void computeSurroundingsFromGrids() {
    static KeptSurroundings kept;
    if (sameGrids(kept)) {
        std::memcpy(project.horizonSolid, kept.horizonSolid, sizeof kept.horizonSolid);
        std::memcpy(project.horizonEvergreen, kept.horizonEvergreen, sizeof kept.horizonEvergreen);
        std::memcpy(project.horizonDeciduous, kept.horizonDeciduous, sizeof kept.horizonDeciduous);
        std::memcpy(statisticsOf(project), kept.statistics, sizeof kept.statistics);
        return;
    }
    computeHorizonProfiles();
    computeSurroundingsStatistics();
    std::memcpy(kept.type, project.surroundingsType, sizeof kept.type);
    std::memcpy(kept.height, project.surroundingsHeight, sizeof kept.height);
    std::memcpy(kept.ground, project.surroundingsGround, sizeof kept.ground);
    std::memcpy(kept.horizonSolid, project.horizonSolid, sizeof kept.horizonSolid);
    std::memcpy(kept.horizonEvergreen, project.horizonEvergreen, sizeof kept.horizonEvergreen);
    std::memcpy(kept.horizonDeciduous, project.horizonDeciduous, sizeof kept.horizonDeciduous);
    std::memcpy(kept.statistics, statisticsOf(project), sizeof kept.statistics);
    kept.valid = true;
}

}  // namespace

void computeShadingStage() {
    computeSolarGeometry();
    computeSurroundingsFromGrids();
    for (int s = 0; s < seasonCount; ++s)
        for (int sector = 0; sector < obstructionSectors; ++sector)
            computeSectorObstruction(s, sector);
    for (int s = 0; s < seasonCount; ++s)
        correctClimateForSurroundings(s);
}
