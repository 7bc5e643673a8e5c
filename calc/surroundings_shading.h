// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shading and shelter by the painted surroundings of the site: horizon profiles read
// along rays from the building, area statistics of the map, and the corrections they
// make to the working climate.

inline constexpr int azimuthSteps = 360;  // one-degree azimuth indexes, clockwise from north
inline constexpr int obstructionSectors = 6;

// Ground area (m2) that one map cell at radius r (cells) stands for.
float ringArea(int r);

// Elevation (degrees) of the solid, evergreen and deciduous horizons at each azimuth.
void computeHorizonProfiles();
// The same, cell by cell as written: the reference the fast path must match bit for bit.
void computeHorizonProfilesReference();

// Horizon (degrees) at azimuth index j that shades the sun in a season: vegetation on
// top of the solid horizon counts 80 %, deciduous leaves only 30 % in spring and winter.
float effectiveHorizon(int season, int j);

// Mean effective horizon of one of the six azimuth sectors / 60 degrees, at most 1.
void computeSectorObstruction(int season, int sector);

// Areas (m2) of solid, water and vegetation cells, their distance-weighted shares and
// the mean solid elevation (in units of 45 degrees, -1..1).
void computeSurroundingsStatistics();
// The same, cell by cell as written: the reference the fast path must match bit for bit.
void computeSurroundingsStatisticsReference();

// Daytime steps whose effective horizon is above the sun, and the season's horizon sum
// (degrees over the 360 azimuth indexes).
void countObstructedSolarSteps(int season);

// Corrects radiation, wind, temperature, swing, humidity, daylight and noise of the
// working climate of one season for the surroundings.
void correctClimateForSurroundings(int season);

// The whole shading stage of the calculation: solar geometry, horizon profiles, sector
// obstruction, statistics and the climate corrections of the four seasons.
void computeShadingStage();
