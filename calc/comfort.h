// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an occupant feels in the free-running building: the interior relative humidity of
// each season and the sensation temperature per half hour.

struct ProjectRecord;

// Interior relative humidity of a season, %, from the moisture balance of the air;
// stored in interiorHumidity. Air holds no more vapour than saturates it: a balance
// above 100 % is stored as 100 %, and the season has a condensation risk.
void computeInteriorHumidity(int season);

// True when the moisture balance of a season of the record reaches saturation (its stored
// interior humidity is 100 %): vapour condenses on the skin and in the air.
bool condensationRisk(const ProjectRecord& record, int season);

// Sensation temperature of a season per half hour and its mean, degC: air and radiant
// temperature corrected for humidity and air movement.
void computeSensationTemperature(int season);

// Vapour content of saturated air at t degC (g of water per kg of air).
float saturationContent(float t);

// Temperature, degC, against which the sensation temperature of a season is judged.
float comfortReferenceTemperature(int season);
