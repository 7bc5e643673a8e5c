// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/electricity_balance.h"

#include <algorithm>
#include <cmath>

#include "calc/energy_carriers.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "calc/gain_series.h"
#include "project/extra_values.h"
#include "project/project_record.h"

namespace {

// The calculation's year of hot water, cooking and appliances has 7884 hours (0.9 of 8760):
// their mean power over the year is 0.9 of their load.
constexpr double yearlyUseShare = 0.9;

// The weights with which the gain levels 1, 2 and 3 take each use's load (the gain levels
// of the building loads): the shape of that use over the day.
constexpr float lightingWeights[3] = {1.0f, 1.6f, 0.3f};
constexpr float hotWaterWeights[3] = {0.2f, 0.4f, 0.1f};
constexpr float cookingWeights[3] = {0.2f, 0.5f, 0.0f};
constexpr float applianceWeights[3] = {0.8f, 1.5f, 0.6f};

// guard: a volume below 1 m3 counts as the 25 m3 the summary panel allows at least, as the
// photovoltaic mean power does.
double volumeOf(const ProjectRecord& record) {
    const double volume = record.buildingVolume;
    return std::isnan(volume) || volume >= 1.0 ? volume : 25.0;
}

double seasonHours(const ProjectRecord& record, int season) {
    return static_cast<double>(record.climate.seasons[season].durationDays) * 24.0;
}

double meanOf(const double (&shape)[seriesLength]) {
    double sum = 0.0;
    for (double value : shape)
        sum += value;
    return sum / seriesLength;
}

// Adds a use of mean power `mean` (W/m3) to the series, shaped like `shape`; a shape
// without weight (no occupied half hour) spreads the use evenly.
void addShaped(double (&use)[seriesLength], double mean, const double (&shape)[seriesLength]) {
    if (!(mean > 0.0)) return;
    const double shapeMean = meanOf(shape);
    for (int n = 0; n < seriesLength; ++n)
        use[n] += shapeMean > 0.0 ? mean * shape[n] / shapeMean : mean;
}

void addScheduled(double (&use)[seriesLength], double mean, int pattern,
                  const float (&weights)[3]) {
    float schedule[seriesLength];
    gainScheduleSeries(pattern, weights, schedule);
    double shape[seriesLength];
    std::copy(std::begin(schedule), std::end(schedule), shape);
    addShaped(use, mean, shape);
}

bool isElectric(const ProjectRecord& record, const ExtraValues& extras, ConsumptionUse use) {
    return carrierOf(record, extras, use) == carrierElectricity;
}

// A heating or cooling season's consumption (Wh/m3) as mean power, W/m3; a negative
// consumption (warm-up larger than the rest) uses nothing.
double systemMean(const ProjectRecord& record, int season, float consumption) {
    const double hours = seasonHours(record, season);
    return hours > 0.0 && consumption > 0.0f ? consumption / hours : 0.0;
}

}  // namespace

void seasonElectricity(const ProjectRecord& record, const ExtraValues& extras, int season,
                       SeasonElectricity& out) {
    const int s = season;
    const double volume = volumeOf(record);

    // The panels: the season's mean output as the production counts it, over the day as
    // the radiation series goes.
    const SeasonClimate& climate = record.climate.seasons[s];
    const double radiation = dayTypeAverage(climate.sequence, climate.dayA[valueR],
                                            climate.dayB[valueR], climate.dayC[valueR]);
    double seriesSum = 0.0;
    for (float value : record.radiationSeries[s])
        seriesSum += value;
    const double seriesMean = seriesSum / seriesLength;
    const double panels = static_cast<double>(record.pvArea) * record.pvSeasonEfficiency[s];
    for (int n = 0; n < seriesLength; ++n) {
        // guard: a series without radiation has no output to shape
        const double shaped =
            seriesMean > 0.0 ? record.radiationSeries[s][n] * (radiation / seriesMean) : 0.0;
        out.pvOutput[n] = static_cast<float>(panels * shaped / volume);
    }

    double use[seriesLength] = {};
    const int pattern = occupationPattern(record, s);
    if (isElectric(record, extras, useLighting))
        addScheduled(use, record.lightingPower[s], pattern, lightingWeights);
    if (isElectric(record, extras, useOthers))
        addScheduled(use, record.applianceLoad * yearlyUseShare, pattern, applianceWeights);
    if (isElectric(record, extras, useHotWater))
        addScheduled(use, record.hotWaterLoad * yearlyUseShare, pattern, hotWaterWeights);
    if (isElectric(record, extras, useCooking))
        addScheduled(use, record.cookingLoad * yearlyUseShare, pattern, cookingWeights);
    // Heating and cooling follow their own need, half hour by half hour.
    double shape[seriesLength];
    if (record.heatingSystemAbsent != 1 && isElectric(record, extras, useHeating)) {
        for (int n = 0; n < seriesLength; ++n)
            shape[n] = std::max(0.0, halfHourHeatingNeed(record, s, pattern, n));
        addShaped(use, systemMean(record, s, record.heatingConsumption[s]), shape);
    }
    if (record.coolingSystemAbsent != 1 && isElectric(record, extras, useCooling)) {
        for (int n = 0; n < seriesLength; ++n)
            shape[n] = std::max(0.0, halfHourCoolingNeed(record, s, pattern, n));
        addShaped(use, systemMean(record, s, record.coolingConsumption[s]), shape);
    }
    for (int n = 0; n < seriesLength; ++n) {
        out.electricityUse[n] = static_cast<float>(use[n]);
        out.pvSelfConsumed[n] = std::min(out.pvOutput[n], out.electricityUse[n]);
    }
}

ElectricityBalance electricityBalance(const ProjectRecord& record, const ExtraValues& extras) {
    ElectricityBalance balance;
    const double volume = volumeOf(record);
    SeasonElectricity series;
    for (int s = 0; s < seasonCount; ++s) {
        seasonElectricity(record, extras, s, series);
        // A season's kWh from the mean of its half hours (W/m3).
        auto energy = [&](const float(&values)[seriesLength]) {
            double sum = 0.0;
            for (float value : values)
                sum += value;
            return sum / seriesLength * seasonHours(record, s) * volume * 0.001;
        };
        ElectricitySums& season = balance.seasons[s];
        season.production = energy(series.pvOutput);
        season.electricityUse = energy(series.electricityUse);
        season.selfConsumed = energy(series.pvSelfConsumed);
        season.exported = std::max(0.0, season.production - season.selfConsumed);
        season.bought = std::max(0.0, season.electricityUse - season.selfConsumed);
        balance.year.electricityUse += season.electricityUse;
        balance.year.selfConsumed += season.selfConsumed;
    }
    ElectricitySums& year = balance.year;
    // The production is the record's; what the half hours could not use of it is exported.
    year.production = record.pvProduction;
    year.selfConsumed = std::min(year.selfConsumed, year.production);
    year.exported = std::max(0.0, year.production - year.selfConsumed);
    year.bought = std::max(0.0, year.electricityUse - year.selfConsumed);
    return balance;
}
