// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/time_base.h"

// Working arrays of the weather series, rebuilt by every calculation.
inline constexpr int dailyProfileLength = samplesPerDay + 1;  // half hours 00:00 .. 24:00
// Normalised daily temperature shape: zero mean over the day, peak-to-peak range 1.
extern float dailyProfile[dailyProfileLength];
extern float dayMeanTemp[seasonCount][sequenceDays];   // T of each day of the sequence, degC
extern float daySwing[seasonCount][sequenceDays];      // dT of each day of the sequence, K
extern float dayRadiation[seasonCount][sequenceDays];  // R of each day of the sequence, W/m2

struct ClimateRecord;
struct ProjectRecord;

// Adapts the working climate of one season to the site: height difference to the
// climate station, distance to the sea (km) and urban density. In place.
void correctSiteClimate(int season);
// The same correction of one season of climate by the site of record: its height against
// the climate's reference height, its sea distance (none for a climate imported from a
// weather file, which was measured at the site) and its urban factor.
void correctSiteClimate(const ProjectRecord& record, ClimateRecord& climate, int season);

// Fills dailyProfile from its fixed half-hour shape.
void buildDailyProfile();

// Exterior air temperature of the four seasons, degC per half hour over the 14-day
// sequence, and its harmonics.
void buildExteriorTemperature();

// Solar radiation of the four seasons, W/m2 per half hour (zero at night, each day's
// mean equal to its R), and its harmonics.
void buildRadiation();
