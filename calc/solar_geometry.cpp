// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/solar_geometry.h"

#include <cmath>

#include "project/project_record.h"

namespace {

// Works out the sun's altitude through one day of each season from the project's latitude.
// computeSolarGeometry combines the shared hour-angle cosines with the season's declination,
// stores the altitudes in project, and then scans them for the first and last daytime step.
constexpr int hourSteps = 360;

// cos of the hour angle 180 - j degrees; the same for every project, so built once.
const double* cosHourAngle() {
    static double table[hourSteps];
    static bool built = false;
    if (!built) {
        for (int j = 0; j < hourSteps; ++j)
            table[j] = std::cos(degreesToRadians(180.0 - j));
        built = true;
    }
    return table;
}

double declination(int season) {
    const double tilt = dmsToRadians(23.0, 27.0, 0.0);
    if (season == summer) return tilt;
    // dmsToRadians adds its parts, so the minutes need the minus sign too; -23 with +27 would give
    // -22.55 degrees instead of -23.45.
    if (season == winter) return dmsToRadians(-23.0, -27.0, 0.0);
    return 0.0;
}

}  // namespace

void computeSolarGeometry() {
    const double* cosHour = cosHourAngle();
    const double latitude = degreesToRadians(project.latitude);
    const double cosLatitude = std::cos(latitude);
    const double sinLatitude = std::sin(latitude);
    for (int s = 0; s < seasonCount; ++s) {
        const double delta = declination(s);
        const double cosDelta = std::cos(delta);
        const double sinDelta = std::sin(delta);
        float* altitude = project.solarAltitude[s];
        for (int j = 0; j < hourSteps; ++j) {
            double g = cosHour[j] * cosLatitude * cosDelta + sinLatitude * sinDelta;
            // Rounding can carry the sum just past 1 or -1, where asin would return NaN.
            if (g > 1.0) g = 1.0;
            if (g < -1.0) g = -1.0;
            // asin keeps the sign of g, so a sun below the horizon needs no asin.
            const double a = g < 0.0 ? -1.0 : radiansToDegrees(std::asin(g));
            altitude[j] = a >= 0.0 ? static_cast<float>(a) : -1.0f;
        }
        // Without a daytime step, first stays 0 and last stays 359, the same as for a sun that
        // never sets; only the altitudes tell the two apart.
        int first = 0;
        for (int j = 0; j < hourSteps; ++j) {
            if (altitude[j] >= 0.0f) {
                first = j;
                break;
            }
        }
        int last = hourSteps - 1;
        for (int j = hourSteps - 1; j >= 1; --j) {
            if (altitude[j] >= 0.0f) {
                last = j;
                break;
            }
        }
        project.firstDayStep[s] = static_cast<float>(first);
        project.lastDayStep[s] = static_cast<float>(last);
        // Counts the intervals between the two steps: 100 and 260 give 160, though 161 steps have
        // daylight.
        project.dayLengthSteps[s] = static_cast<float>(last - first);
    }
}
