// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Daylight in the interior, the artificial lighting it leaves necessary, and the share of
// the photovoltaic production that covers lighting and the other electrical uses.

// Night illuminance of a building use, lux: 500 for use 2, the use-3 value lightingEnNight
// truncated to a whole number, 150 for every other use.
float nightIlluminance(int use, float lightingEnNight);

// Daylight indicator fln[season] and artificial lighting power lightingPower[season], W/m3.
void computeSeasonLighting(int season);

// Yearly lighting energy lightingEnergy, Wh/m3, from the four seasonal lighting powers.
void computeLightingEnergy();

// Shares the photovoltaic power between lighting and the other uses in proportion to their
// energies: lightingConsumption and othersConsumption, Wh/m3 per year.
void computeElectricity();

// Mean of the four fln values, for the summary panel's daylight gauge: interiorDaylight.
void computeInteriorDaylight();

// The daylight and electricity step of the envelope and use stage: lighting of seasons 0..3,
// lighting energy, photovoltaics, electricity balance and interior daylight.
void computeDaylightStage();
