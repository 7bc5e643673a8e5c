// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Thermal mass, interior noise and the loads of the building use. Everything is per m3
// of building volume: loads in W/m3, heat capacities in J/(K m3).

// Floor area of the interior divisions that store heat and absorb sound, m2.
float floorPartitionArea();

// Wall area of the interior divisions, m2 (negative for few walls in a small plan).
float wallPartitionArea();

// Interior heat capacity mi, J/(K m3): partitions, the inner part of the skin, added
// mass and the air.
void computeInteriorCapacity();

// Skin heat capacity mp, J/(K m3): the part of the skin mass outside its insulation.
void computeSkinCapacity();

// Interior noise level of the year, dB, from the exterior noise of the four seasons.
void computeInteriorNoise();

// Interior noise level of one season, dB; the operable windows count as open in warm
// seasons. Not stored.
float seasonInteriorNoise(int season);

// Hot-water heat load before the solar share, W/m3 (hotWaterLoad and hotWaterDemand).
void computeHotWater();

// Solar collectors' mean efficiency, yearly production (kWh) and share of the hot-water
// load (W/m3). Starts from hotWaterDemand, so the solar hot-water dialog may run it on
// its own after an edit.
void computeSolarHotWater();

// Cooking heat load, W/m3.
void computeCooking();

// Appliance load, W/m3, and its energy per year, Wh/m3.
void computeAppliances();

// The three internal gain levels of the occupation schedules, W/m3.
void computeGainLevels();

// Heat capacities, interior noise, hot water, solar hot water, cooking and appliances,
// in the order the envelope and use stage needs them.
void computeUseLoads();
