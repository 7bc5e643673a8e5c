// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an occupant feels in the free-running building: the interior relative humidity of
// each season and the sensation temperature per half hour.

// Interior relative humidity of a season, %, from the moisture balance of the air;
// stored in interiorHumidity.
void computeInteriorHumidity(int season);

// Sensation temperature of a season per half hour and its mean, degC: air and radiant
// temperature corrected for humidity and air movement.
void computeSensationTemperature(int season);

// Vapour content of saturated air at t degC (g of water per kg of air).
float saturationContent(float t);

// Temperature, degC, against which the sensation temperature of a season is judged.
float comfortReferenceTemperature(int season);
