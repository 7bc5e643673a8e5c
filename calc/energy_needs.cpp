// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/energy_needs.h"

#include <cmath>

#include "calc/collector_efficiency.h"
#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "calc/gain_series.h"
#include "project/project_record.h"

float consumptionByUse[consumptionUseCount];

namespace {

const float heatingSetPoint[seasonCount] = {20.0f, 22.0f, 21.0f, 20.0f};
const float coolingSetPoint[seasonCount] = {23.0f, 25.0f, 24.0f, 23.0f};

constexpr int seasonBlock = seriesLength / seasonCount;  // 168 values per season

bool isWeekendSample(int n) {
    return isWeekendDay(n / samplesPerDay);
}

// Energy, Wh/m3, over a season of durationDays from a mean power need, W/m3.
float seasonConsumption(int season, float need, float efficiency) {
    // guard: a system without efficiency (none defined, or a vanishing one) consumes nothing
    if (!isUsableEfficiency(efficiency)) return 0.0f;
    return static_cast<float>(static_cast<double>(project.climate.seasons[season].durationDays) *
                              24 * (static_cast<double>(need) / efficiency));
}

// Mean over one season's block of the circular smoothing (half = 112, window 225) of
// four blocks of 168 values, block s holding seasonValues[s]. Only that block's smoothed
// values are formed, each summed in the order smoothCircular sums it, so the result has
// its bits; the windows run side by side instead of one after the other.
float blendedWithNeighbours(const float* seasonValues, int season) {
    constexpr int half = 112;
    constexpr int window = 2 * half + 1;
    // Three periods in a row, so every window reads forwards without wrapping.
    float periodic[3 * seriesLength];
    for (int i = 0; i < 3 * seriesLength; ++i)
        periodic[i] = seasonValues[(i % seriesLength) / seasonBlock];
    const int first = season * seasonBlock;
    const float* start = periodic + seriesLength + first - half;
    double sums[seasonBlock] = {};
    for (int m = 0; m < window; ++m) {
        for (int j = 0; j < seasonBlock; ++j)
            sums[j] += start[j + m];
    }
    const double inverse = 1.0 / window;
    double total = 0.0;
    for (int j = 0; j < seasonBlock; ++j)
        total += static_cast<float>(sums[j] * inverse);
    return static_cast<float>(total * 0.005952381);
}

}  // namespace

int occupationPattern(const ProjectRecord& record, int season) {
    const int pattern = resolvedGainPattern(record);
    return season == summer && pattern == 1 ? 0 : pattern;
}

bool isOccupied(int pattern, int n) {
    switch (pattern) {
        case 0:
            return true;
        case 1:
            return isWeekendSample(n);
        case 2:
            return !isWeekendSample(n);
        default:
            return false;
    }
}

double halfHourHeatingNeed(const ProjectRecord& record, int season, int pattern, int n) {
    if (!isOccupied(pattern, n)) return 0.0;
    const float shortfall =
        (heatingSetPoint[season] - 1.0f) - record.sensationTempSeries[season][n];
    // Not "shortfall > 0": a sample that is no number makes the need none too.
    if (shortfall <= 0) return 0.0;
    return (static_cast<double>(record.seasonVentilation[season].gv) +
            record.totalConductance[season]) *
           shortfall;
}

double halfHourCoolingNeed(const ProjectRecord& record, int season, int pattern, int n) {
    if (!isOccupied(pattern, n)) return 0.0;
    const double excess =
        record.sensationTempSeries[season][n] - static_cast<double>(coolingSetPoint[season]);
    if (excess <= 0) return 0.0;  // no number stays one, as above
    return (static_cast<double>(record.totalConductance[season]) + 0.3) * excess;
}

void storeCollectorEfficiencies() {
    const double orientation = orientationFactor(project.thermalOrientation);
    for (int s = 0; s < seasonCount; ++s) {
        project.collectorEfficiency[s] = static_cast<float>(
            orientation * tiltFactor(s, project.thermalInclination) * collectorSeasonEfficiency(s));
    }
}

void computeHeatingNeed(int season) {
    const int s = season;
    const int pattern = occupationPattern(project, s);
    const float* sensation = project.sensationTempSeries[s];
    const float limit = heatingSetPoint[s] - 1.0f;
    const double conductance =
        static_cast<double>(project.seasonVentilation[s].gv) + project.totalConductance[s];
    double sum = 0.0;
    for (int n = 0; n < seriesLength; ++n)
        sum += halfHourHeatingNeed(project, s, pattern, n);

    // Warming the mass up before the occupied days. A mass already above the set point
    // needs no warming: like a half hour, a warm-up term counts only when it adds heating.
    const double mi = project.mi;
    const double c = limit;
    // (A term that is no number stays one: a NaN never counts as no need.)
    auto counted = [](double term) { return term <= 0 ? 0.0 : term; };
    auto addWarmUp = [&](double first, double second) { sum += counted(first) + counted(second); };
    if (pattern == 1) {
        // samples 143 and 479: the last half hours before days 3 and 10
        addWarmUp((c - sensation[143]) * mi * 0.00027777778,
                  (c - sensation[479]) * mi * 0.00027777778);
    } else if (pattern == 2 && mi != 0.0) {
        // guard: mi = 0 makes the warm-up term 0; skipping it avoids 0/0 in the exponent
        const double t = 1 - std::exp(-conductance / mi * 172800);
        // samples 240 and 576: 00:00 of days 5 and 12
        addWarmUp((c - sensation[240]) * mi * t * 0.00027777778,
                  (c - sensation[576]) * mi * t * 0.00027777778);
    }

    project.heatingNeed[s] = static_cast<float>(sum * 0.0014880953);
    project.heatingConsumption[s] =
        seasonConsumption(s, project.heatingNeed[s], project.heatingEfficiency);
}

void computeCoolingNeed(int season) {
    const int s = season;
    const int pattern = occupationPattern(project, s);
    double sum = 0.0;
    for (int n = 0; n < seriesLength; ++n)
        sum += halfHourCoolingNeed(project, s, pattern, n);
    project.coolingNeed[s] = static_cast<float>(sum * 0.0014880953);
    project.coolingConsumption[s] =
        seasonConsumption(s, project.coolingNeed[s], project.coolingEfficiency);
}

void computeAnnualTotals() {
    project.heatingConsumption[winter] = blendedWithNeighbours(project.heatingConsumption, winter);
    project.coolingConsumption[summer] = blendedWithNeighbours(project.coolingConsumption, summer);

    const float* heating = project.heatingConsumption;
    const float* cooling = project.coolingConsumption;
    double totals[consumptionUseCount];
    totals[useHeating] =
        (static_cast<double>(heating[3]) + heating[2] + heating[1] + heating[0]) * 0.001;
    totals[useCooling] =
        (static_cast<double>(cooling[3]) + cooling[2] + cooling[1] + cooling[0]) * 0.001;
    totals[useLighting] = project.lightingConsumption * 0.001;
    totals[useHotWater] = project.hotWaterLoad * 24 * 0.3285;
    totals[useCooking] = project.cookingLoad * 24 * 0.3285;
    totals[useOthers] = project.othersConsumption * 0.001;
    for (double& total : totals) {
        if (total < 0) total = 0;
    }
    if (project.heatingSystemAbsent == 1) totals[useHeating] = 0;
    if (project.coolingSystemAbsent == 1) totals[useCooling] = 0;
    for (int use = 0; use < consumptionUseCount; ++use)
        consumptionByUse[use] = static_cast<float>(totals[use]);
}

float summaryTotalConsumption(const float (&byUse)[consumptionUseCount]) {
    double sum = byUse[useOthers];
    sum += byUse[useCooking];
    sum += byUse[useHotWater];
    sum += byUse[useLighting];
    sum += byUse[useCooling];
    sum += byUse[useHeating];
    return static_cast<float>(sum);
}

void storeTotalConsumption() {
    project.totalConsumption = summaryTotalConsumption(consumptionByUse);
}
