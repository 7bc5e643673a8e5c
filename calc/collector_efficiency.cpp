// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/collector_efficiency.h"

#include "calc/fourier.h"
#include "project/project_record.h"

namespace {

constexpr int collectorTypeCount = 7;

// Optical value b and value a at the reference temperature difference, by collector type.
struct CollectorConstants {
    float optical;
    float reference;
};
const CollectorConstants collectorConstants[collectorTypeCount] = {
    {0.8f, 0.5f},    // single glazing
    {0.68f, 0.5f},   // double glazing
    {0.82f, 0.58f},  // single selective
    {0.68f, 0.56f},  // double selective
    {0.82f, 0.62f},  // vacuum
    {0.9f, 0.37f},   // without covering
    {0.82f, 0.22f},  // plastic
};

// Daylight hours by season at latitudes 35, 40, .. 70 degrees.
const float dayHours[seasonCount][8] = {
    {9.96f, 9.94f, 9.9f, 9.85f, 9.77f, 9.68f, 9.56f, 9.43f},
    {11.03f, 11.24f, 11.45f, 11.69f, 11.98f, 12.36f, 12.92f, 14.02f},
    {8.08f, 7.71f, 7.37f, 6.75f, 6.1f, 5.28f, 4.21f, 2.8f},
    {6.59f, 5.95f, 5.18f, 4.26f, 3.1f, 1.75f, 0.59f, 0.01f},
};

// Radiation on the tilted collector relative to a vertical south surface, by season at
// inclinations 30, 45, 60, 75 and 90 degrees.
const float tiltTable[seasonCount][5] = {
    {1.64f, 1.6f, 1.48f, 1.27f, 1.0f},
    {2.0f, 1.87f, 1.65f, 1.35f, 1.0f},
    {1.11f, 1.19f, 1.19f, 1.13f, 1.0f},
    {0.97f, 1.07f, 1.11f, 1.09f, 1.0f},
};

// Orientation factor at 0, 5, .. 25 degrees away from south.
const float orientationTable[6] = {1.0f, 0.99f, 0.98f, 0.96f, 0.94f, 0.90f};

// trunc(value) limited to low..high. Limiting first keeps huge or NaN values out of the
// integer conversion and gives the same integer for every finite value.
int truncatedWithin(float value, int low, int high) {
    double limited = value;
    if (!(limited >= low)) limited = low;
    if (limited > high) limited = high;
    return static_cast<int>(limited);
}

float seasonAverage(int season, int valueIndex) {
    const SeasonClimate& climate = project.climate.seasons[season];
    return dayTypeAverage(climate.sequence, climate.dayA[valueIndex], climate.dayB[valueIndex],
                          climate.dayC[valueIndex]);
}

}  // namespace

float tiltFactor(int season, float inclination) {
    const int i = truncatedWithin(inclination, 30, 90);
    int k = 0;
    while (k < 3 && !(30 + 15 * k <= i && i <= 45 + 15 * k))
        ++k;
    const double t0 = tiltTable[season][k];
    const double t1 = tiltTable[season][k + 1];
    return static_cast<float>(t0 + (t1 - t0) * 0.06666667 * (i - (30 + 15 * k)));
}

float orientationFactor(float orientation) {
    const int o = truncatedWithin(orientation, 155, 205);
    const int d = o < 180 ? 180 - o : o - 180;
    // Bands of 5 degrees; the last one also holds 25.
    const int band = d >= 20 ? 4 : d / 5;
    const double p = orientationTable[band];
    const double q = orientationTable[band + 1];
    return static_cast<float>(p + (q - p) * 0.2 * (d - 5 * band));
}

float daylightIrradiance(int season) {
    // guard: the daylight table covers 35..70 degrees; other latitudes use the nearest row
    const int latitude = truncatedWithin(project.latitude, 35, 70);
    int k = 0;
    while (k < 6 && !(35 + 5 * k <= latitude && latitude <= 40 + 5 * k))
        ++k;
    const double h0 = dayHours[season][k];
    const double h1 = dayHours[season][k + 1];
    const double hours = h0 + (h1 - h0) * (0.2 * (latitude - (35 + 5 * k)));
    const double radiation = seasonAverage(season, valueR);
    return static_cast<float>(radiation / hours * 24);
}

float collectorSeasonEfficiency(int season) {
    const int type = project.collectorType;
    // guard: a collector type outside the table collects nothing
    if (type < 0 || type >= collectorTypeCount) return 0.0f;
    const double b = collectorConstants[type].optical;
    const double a = collectorConstants[type].reference;
    const double temperature = seasonAverage(season, valueT);
    const double irradiance = daylightIrradiance(season);
    // guard: a season without radiation collects nothing
    if (irradiance == 0.0) return 0.0f;
    // 45 degC is the hot-water temperature.
    const double efficiency = b + (45 - temperature) / (2 * irradiance) * ((a - b) * 20);
    return efficiency < 0 ? 0.0f : static_cast<float>(efficiency);
}
