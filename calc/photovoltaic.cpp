// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/photovoltaic.h"

#include <cmath>

#include "calc/collector_efficiency.h"
#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "project/project_record.h"

// Turns cell type, orientation and tilt into seasonal efficiencies, and those into a yearly yield.
// computePvSeasonEfficiencies leaves its products in project.pvSeasonEfficiency, and
// computePhotovoltaics reads them back with the radiation of project.climate. The two do not call
// each other, so a change of panel inputs reaches the yield only after the first has run again.
const float pvTiltFactorTable[4][7] = {
    {1.64f, 1.64f, 1.64f, 1.6f, 1.48f, 1.27f, 1.0f},
    {2.0f, 2.0f, 2.0f, 1.87f, 1.65f, 1.35f, 1.0f},
    {1.11f, 1.11f, 1.11f, 1.19f, 1.19f, 1.13f, 1.0f},
    {0.97f, 0.97f, 0.97f, 1.07f, 1.11f, 1.09f, 1.0f},
};

float pvTiltFactor(int season, float inclination) {
    // Limiting before truncating keeps huge or NaN inclinations out of the integer conversion.
    double limited = inclination;
    // The negated test also catches NaN, which fails every comparison, and turns it into 0.
    if (!(limited >= 0.0)) limited = 0.0;
    if (limited > 90.0) limited = 90.0;
    const int i = static_cast<int>(limited);
    int k = 0;
    // Finds the 15-degree interval holding i; stopping at k = 5 keeps column k + 1 inside the
    // table, even at 90 degrees.
    while (k < 5 && !(15 * k <= i && i <= 15 * k + 15))
        ++k;
    const double t0 = pvTiltFactorTable[season][k];
    const double t1 = pvTiltFactorTable[season][k + 1];
    // 0.06666667 is 1/15: in row 0, 40 degrees gives k = 2 and 1.64 - 0.04 x 10/15, about 1.613.
    return static_cast<float>(t0 + (t1 - t0) * 0.06666667 * (i - 15 * k));
}

float pvCellEfficiency(int cellType) {
    switch (cellType) {
        case 1:
            return 0.12f;
        case 2:
            return 0.08f;
        default:
            return 0.15f;
    }
}

void computePvSeasonEfficiencies() {
    const float p = pvCellEfficiency(project.pvCellType);
    const double orientation = orientationFactor(project.pvOrientation);
    static const int order[seasonCount] = {winter, spring, summer, autumn};
    for (int season : order) {
        project.pvSeasonEfficiency[season] = static_cast<float>(
            orientation * pvTiltFactor(season, project.pvInclination) * static_cast<double>(p));
    }
}

void computePhotovoltaics() {
    double w[seasonCount];
    double e[seasonCount];
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& season = project.climate.seasons[s];
        const float radiation = dayTypeAverage(season.sequence, season.dayA[valueR],
                                               season.dayB[valueR], season.dayC[valueR]);
        // 0.002739726 is 1/365, so w is the season's share of the yearly mean radiation.
        w[s] = static_cast<double>(season.durationDays) * radiation * 0.002739726;
        e[s] = project.pvSeasonEfficiency[s];
    }
    const double weights = w[0] + (w[1] + (w[2] + w[3]));
    if (weights != 0.0) {
        project.pvMeanEfficiency =
            static_cast<float>((w[0] * e[0] + (w[3] * e[3] + w[2] * e[2] + w[1] * e[1])) / weights);
    } else {
        // guard: a climate without radiation weights every season alike
        project.pvMeanEfficiency = static_cast<float>((e[0] + e[1] + e[2] + e[3]) * 0.25);
    }
    double g[seasonCount];
    for (int s = 0; s < seasonCount; ++s)
        g[s] = w[s] * e[s] * project.pvArea;
    // A mean power in W times 8760 h / 1000 gives kWh per year: 100 W yields 876 kWh.
    project.pvProduction = static_cast<float>((g[3] + g[2] + g[1] + g[0]) * 8.76);
    // guard: a volume below 1 m3 counts as the 25 m3 the summary panel allows at least
    const double volume = guardedBuildingVolume(25.0);
    project.pvPower = static_cast<float>((g[0] + g[1] + g[2] + g[3]) / volume);
}
