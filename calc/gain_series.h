// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Days 3, 4, 10 and 11 of every 14-day sequence are the weekend.
bool isWeekendDay(int day);

// The schedule pattern of a group: the building use itself (0 permanent housing,
// 1 occasional housing, 2 administrative), or for use 3 the pattern chosen for the
// group in the building-use parameters.
int resolvedInsulationPattern();
int resolvedGainPattern();

// Direct transmission conductance of the glazing per half hour, W/(K m3), with its
// day-night ramp by season, and its harmonics.
void buildTransmissionSeries();

// Internal gains per half hour, W/m3, from the three gain levels and the occupation
// schedule, smoothed over 11 samples, and their harmonics.
void buildInternalGainSeries();
