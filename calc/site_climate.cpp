// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/site_climate.h"

#include <cmath>
#include <cstring>

#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/climate_origin.h"
#include "project/project_record.h"

// Fits the climate's day values to the site and expands them into half-hour series over the 14-day
// sequence. correctSiteClimate changes the three day types of a season in place;
// buildExteriorTemperature and buildRadiation then look up each day's type through the sequence,
// fill the series in project and hand them to analyseSeasons for the harmonics. A correction made
// after the builders does not reach their series. The arrays below are shared working storage that
// the builders overwrite on each run.
float dailyProfile[dailyProfileLength];
float dayMeanTemp[seasonCount][sequenceDays];
float daySwing[seasonCount][sequenceDays];
float dayRadiation[seasonCount][sequenceDays];

namespace {

// Measured shape of a day's temperature, 00:00 to 24:00 by half hours.
constexpr float rawDailyProfile[dailyProfileLength] = {
    -0.4f,  -0.42f, -0.5f, -0.53f, -0.6f,  -0.62f, -0.67f, -0.69f, -0.71f, -0.73f,
    -0.76f, -0.79f, -0.8f, -0.78f, -0.76f, -0.7f,  -0.65f, -0.55f, -0.5f,  -0.3f,
    0.0f,   0.2f,   0.4f,  0.56f,  0.7f,   0.86f,  0.91f,  0.96f,  0.98f,  1.0f,
    0.99f,  0.98f,  0.96f, 0.9f,   0.85f,  0.76f,  0.66f,  0.57f,  0.44f,  0.33f,
    0.22f,  0.13f,  0.0f,  -0.12f, -0.2f,  -0.25f, -0.32f, -0.38f, -0.4f};

constexpr double halfHourFraction = 0.020833334f;  // 1/48 in single precision

// Returns a pointer into season itself, so writes through it change the climate; index must be 0
// to 2.
DayValues* dayTypes(SeasonClimate& season, int index) {
    DayValues* days[3] = {&season.dayA, &season.dayB, &season.dayC};
    return days[index];
}

// Clear-sky shape of a day's radiation: a cosine from 06:00 to 18:00, and the sum of
// its 48 values. Built once: it depends on nothing in the project.
struct RadiationShape {
    double value[samplesPerDay];
    double sum;
};

const RadiationShape& radiationShape() {
    static RadiationShape shape;
    static bool built = false;
    if (!built) {
        shape.sum = 0.0;
        for (int n = 0; n < samplesPerDay; ++n) {
            // The factor is pi/24 per half hour, so the cosine is 1 at n = 24 (noon) and
            // practically 0 at n = 12. n = 36 would be 0 again, hence the end at 35.
            shape.value[n] = (n >= 12 && n <= 35) ? std::cos((n - 24) * 0.13089969391666667) : 0.0;
            shape.sum += shape.value[n];
        }
        built = true;
    }
    return shape;
}

}  // namespace

void correctSiteClimate(int season) {
    correctSiteClimate(project, project.climate, season);
}

// The corrections build on the values already in climate, so a second call on the same season
// would shift and scale them again; start from uncorrected values.
void correctSiteClimate(const ProjectRecord& record, ClimateRecord& climate, int season) {
    double c = record.seaDistance;
    // A distance of -1 or beyond 100 km counts as 100 km, which caps the inland effect.
    if (c > 100.0 || c == -1.0) c = 100.0;
    // A measured climate already holds its sea: at 40 km the swing and the humidity take
    // no correction for it.
    if (climateFromWeatherFile(record)) c = 40.0;
    // Positive when the site lies below the reference height. The temperature then rises by 1/180
    // K per metre: 180 m lower gives 1 K more.
    const double dh =
        static_cast<double>(climate.referenceHeight) - static_cast<double>(record.siteHeight);
    const double u = record.urbanFactor;
    const double temperatureShift = dh * static_cast<double>(0.0055555557f) + u * 5.0;
    // 40 km is the neutral distance. With u = 0, the sea itself (c = 0) gives a swing factor of
    // 0.84 and 100 km gives 1.24.
    const double swingFactor = (c - 40.0) * 0.004 + u * 0.1 + 1.0;
    const double radiationFactor = 1.0 - u * 0.15 - dh * static_cast<double>(0.00016666666f) * 0.2;
    // A share of the gap to 100 % humidity, not of the humidity: at c = 0 and u = 0 it is 0.12, so
    // 50 % becomes 56 %. Inland it turns negative and dries the air.
    const double humidityShare = (40.0 - c) * 0.01 * 0.3 - u * 0.1;
    // tanh is 0 at u = 0, which sets the level to 45 whatever the climate holds; as u grows, the
    // climate's own level comes through, up to 5 above it.
    const double noiseShare = std::tanh(u);

    for (int t = 0; t < 3; ++t) {
        DayValues& day = *dayTypes(climate.seasons[season], t);
        day[valueT] = static_cast<float>(day[valueT] + temperatureShift);
        day[valueDT] = static_cast<float>(day[valueDT] * swingFactor);
        day[valueR] = static_cast<float>(day[valueR] * radiationFactor);
        day[valueE] = static_cast<float>(day[valueE] * radiationFactor);
        day[valueHrel] =
            static_cast<float>(humidityShare * (100.0 - day[valueHrel]) + day[valueHrel]);
        day[valueL] = static_cast<float>(noiseShare * (day[valueL] - 40.0) + 45.0);
    }
}

void buildDailyProfile() {
    // The raw values sit in the profile first and are normalised in place.
    double sum = 0.0;
    for (int n = 0; n < dailyProfileLength; ++n) {
        dailyProfile[n] = rawDailyProfile[n];
        // The last entry, 24:00, repeats 00:00 and stays out of the sum, or midnight would count
        // twice in the mean.
        if (n < samplesPerDay) sum += dailyProfile[n];
    }
    const double mean = sum * halfHourFraction;
    // 0.5555555555555556 is 1/1.8, the raw range from -0.8 to 1.0, so a day's swing multiplies the
    // profile as a full peak-to-peak difference.
    for (int n = 0; n < dailyProfileLength; ++n)
        dailyProfile[n] = static_cast<float>((dailyProfile[n] - mean) * 0.5555555555555556);
}

// Collects the day values of all seasons before filling any series, because each day is blended
// with both its neighbours. The profile must be built first, since every sample multiplies by it.
void buildExteriorTemperature() {
    std::memset(project.exteriorTempSeries, 0, sizeof project.exteriorTempSeries);
    buildDailyProfile();
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& climate = project.climate.seasons[s];
        for (int j = 0; j < sequenceDays; ++j) {
            const DayValues& day = dayValuesFor(climate, climate.sequence[j]);
            dayMeanTemp[s][j] = day[valueT];
            daySwing[s][j] = day[valueDT];
        }
    }
    for (int s = 0; s < seasonCount; ++s) {
        float* series = project.exteriorTempSeries[s];
        for (int j = 0; j < sequenceDays; ++j) {
            // Mean and swing move linearly from the midpoint with the previous day at
            // midnight to the day's own values at noon and on to the next midpoint.
            const int p = j == 0 ? sequenceDays - 1 : j - 1;
            // The day after the last is the first, so the series closes on itself as the period of
            // the harmonics requires.
            const int q = j == sequenceDays - 1 ? 0 : j + 1;
            const double tp = dayMeanTemp[s][p], tj = dayMeanTemp[s][j], tq = dayMeanTemp[s][q];
            const double dp = daySwing[s][p], dj = daySwing[s][j], dq = daySwing[s][q];
            for (int n = 0; n < 24; ++n) {
                // t is in days since midnight, below 0.5 here. With means of 10 and then 14 degC,
                // the mean starts at 12, passes 13 at 06:00 and reaches 14 at noon.
                const double t = n * halfHourFraction;
                series[samplesPerDay * j + n] =
                    static_cast<float>((tp + tj) / 2.0 + (tj - tp) * t +
                                       ((dp + dj) / 2.0 + (dj - dp) * t) * dailyProfile[n]);
            }
            for (int n = 24; n < samplesPerDay; ++n) {
                // t restarts at noon. At t = 0.5 the formula would reach the midpoint with the
                // next day, which is that day's first sample, so mean and swing have no jump at
                // midnight.
                const double t = (n - 24) * halfHourFraction;
                series[samplesPerDay * j + n] =
                    static_cast<float>(tj + (tq - tj) * t + (dj + (dq - dj) * t) * dailyProfile[n]);
            }
        }
    }
    analyseSeasons(project.exteriorTempSeries, project.exteriorTempHarmonics);
}

void buildRadiation() {
    std::memset(project.radiationSeries, 0, sizeof project.radiationSeries);
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& climate = project.climate.seasons[s];
        for (int j = 0; j < sequenceDays; ++j)
            dayRadiation[s][j] = dayValuesFor(climate, climate.sequence[j])[valueR];
    }
    const RadiationShape& shape = radiationShape();
    for (int s = 0; s < seasonCount; ++s) {
        float* series = project.radiationSeries[s];
        for (int j = 0; j < sequenceDays; ++j) {
            // Scaled so that the day's mean is its R.
            const double scale = dayRadiation[s][j] / (shape.sum * halfHourFraction);
            // The shape sums to about 15.26, so a day with R = 200 gets a scale, and a noon value,
            // of about 629 W/m2.
            for (int n = 0; n < samplesPerDay; ++n)
                series[samplesPerDay * j + n] = static_cast<float>(scale * shape.value[n]);
        }
    }
    analyseSeasons(project.radiationSeries, project.radiationHarmonics);
}
