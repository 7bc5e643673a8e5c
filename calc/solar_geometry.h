// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Angle conversions of the solar and shading calculation, in extended precision.
inline double degreesToRadians(double degrees) {
    return degrees * 3.141592654 * 0.005555555555555556;
}
inline double radiansToDegrees(double radians) {
    return radians * 180.0 * 0.31830988614222805;
}
// An angle given in degrees, minutes and seconds, in radians.
inline double dmsToRadians(double degrees, double minutes, double seconds) {
    return degrees * static_cast<double>(0.0174533f) + minutes * static_cast<double>(0.00029089f) +
           seconds * static_cast<double>(4.8481e-06f);
}

// Solar altitude of each season (degrees, -1 below the horizon) at the 360 one-degree
// steps of the hour angle 180 - j, and the first, last and number of daytime steps.
void computeSolarGeometry();
