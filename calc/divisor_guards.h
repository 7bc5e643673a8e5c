// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

#include "project/project_record.h"

// Guards of the divisors that a damaged file or a foreign program can make vanish.
// A divisor that is merely close to 0 overflows a float as surely as 0 divides by
// zero, so each guard tests a lower limit, not equality with 0. Not a number is
// passed through: it shows as no result rather than as a believable one.

// Below 1 m3 a building volume (none, a negative or a vanishing one) is no building.
inline constexpr double smallestBuildingVolume = 1.0;

// The building volume, m3, that per-volume values divide by; fallback stands in for
// one below smallestBuildingVolume.
inline double guardedBuildingVolume(double fallback) {
    const double volume = project.buildingVolume;
    return std::isnan(volume) || volume >= smallestBuildingVolume ? volume : fallback;
}

// Below 0.001 a system efficiency counts as none: the windows keep it at 0.1 or more.
inline constexpr double smallestEfficiency = 0.001;

// True when an efficiency can divide a need; not a number can, so that it shows.
inline bool isUsableEfficiency(double efficiency) {
    return std::isnan(efficiency) || std::fabs(efficiency) >= smallestEfficiency;
}
