// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ProjectRecord;

// Days 3, 4, 10 and 11 of every 14-day sequence are the weekend.
bool isWeekendDay(int day);

// The schedule pattern of a group: the building use itself (0 permanent housing,
// 1 occasional housing, 2 administrative), or for use 3 the pattern chosen for the
// group in the building-use parameters.
int resolvedInsulationPattern();
int resolvedGainPattern();
int resolvedGainPattern(const ProjectRecord& record);

// The occupation schedule of the internal gains over the 14-day sequence, per half hour
// (seriesLength values): each half hour takes levels[0], [1] or [2] (gain level 1, 2 or
// 3) by the schedule of the pattern, times 0 on the days an occasional house is empty and
// 0.5 on the weekend days of every other pattern. Not smoothed.
void gainScheduleSeries(int pattern, const float (&levels)[3], float* series);

// Direct transmission conductance of the glazing per half hour, W/(K m3), with its
// day-night ramp by season, and its harmonics.
void buildTransmissionSeries();

// Internal gains per half hour, W/m3, from the three gain levels and the occupation
// schedule, smoothed over 11 samples, and their harmonics.
void buildInternalGainSeries();
