// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The season climate of an hourly weather file, by the definitions of the program's own
// climate data (tools/README.md): seasons by month, day types A (clear), B (typical) and
// C (overcast) from each day's clearness, the 14-day sequence and the nine day values.

#include <string>
#include <vector>

#include "climate/climate_record.h"
#include "climate/epw_file.h"

// The file's own means of one season (0 spring MAM, 1 summer JJA, 2 autumn SON, 3 winter
// DJF), over the values it holds: missing values are left out, never filled in.
struct EpwSeasonMeans {
    int days = 0;                 // days of the season in the file's year
    double temperature = 0;       // degC: mean of the hourly dry-bulb temperatures
    double temperatureRange = 0;  // K: mean daily range of the days with 12 hours or more
    double humidity = 0;          // %: mean of the hourly relative humidities
    double windSpeed = 0;         // m/s: mean of the hourly wind speeds
    double windDirection = 0;     // degrees: the prevailing direction of the hours with wind
    // W/m2: 24-hour mean irradiance on a vertical wall facing south (isotropic sky, ground
    // reflectance 0.2), over the days whose daylight hours all hold their irradiances
    double southWall = 0;
    double globalIrradiation = 0;  // Wh/m2 per day, global horizontal, over the same days
    double extraterrestrial = 0;   // Wh/m2 per day on a horizontal surface, the same days
    double dayLength = 0;          // h: mean astronomical day length of the season's days
    double daylight = 0;           // lux: 110 lm/W x globalIrradiation / dayLength
    double clearness = 0;          // global over extraterrestrial irradiation of those days
    double relativeSunshine = 0;   // from the clearness (Angstrom-Prescott), 0..0.95
};

struct EpwClimate {
    // The seasons (durations, sequences, day values) and nothing else: the caller names
    // the record and gives its height.
    ClimateRecord record{};
    EpwSeasonMeans means[4];
    // The day values that lay outside the climate data window's ranges and were stored at
    // the range's end, one line each ("winter day type A T -23.4 taken as -20.0 (-20..40)").
    std::vector<std::string> clamped;
};

// Derives the four seasons of file into climate. The noise L of each season and day
// type is that of noiseRecord (the zone of the site), as the file holds no noise. A
// season without any value of a quantity it needs (temperature, humidity, wind speed, or
// a day with its irradiances) is refused: false, with the reason in *error. Calm is a
// value: a season without an hour of wind has no prevailing direction (north, with the
// variability of any direction).
bool deriveEpwClimate(const EpwFile& file, const ClimateRecord& noiseRecord, EpwClimate& climate,
                      std::string* error = nullptr);

// The hour's irradiance on a vertical wall facing south, W/m2, from its direct normal,
// diffuse and global horizontal irradiances: the beam over the part of the hour in which
// the sun is up and in front of the wall, the isotropic sky's half and a tenth of the
// global (half the sky below the horizon, ground reflectance 0.2). hour is 1..24 (the
// hour ending then, in the file's standard time), dayOfYear 1..366.
double southWallIrradiance(const EpwPlace& place, int dayOfYear, int hour, double directNormal,
                           double diffuseHorizontal, double globalHorizontal);
