// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures of one season that the detailed-data view and the report show beside each
// other: climate values over the season's 14-day sequence and the building's coefficients.

#include <string>

#include "climate/climate_record.h"

struct ProjectRecord;

// The value of the day type that occurs most often in the sequence: C only when it occurs
// more often than both A and B, B when it occurs more often than A, otherwise A. Letters
// other than A, B and C count for nothing. Serves the wind direction, which has no mean.
float predominantValue(const char* sequence, float a, float b, float c);

// The mean of a day value (valueT, valueR, ...) of the season over its sequence.
float seasonDayTypeMean(const ClimateRecord& climate, int season, int valueIndex);
// The predominant value of a day value of the season.
float seasonPredominant(const ClimateRecord& climate, int season, int valueIndex);

// Overall skin conductance "Gtit", W/(K m3): the skin's outer and inner conductances in
// series. A conductance of 0 gives 0, as no heat crosses it.
float seriesConductance(float outer, float inner);

// The interior illuminance "Eln" of a season of the record, lux: its daylight indicator fln
// times the night illuminance of the building use.
float seasonNightIlluminance(const ProjectRecord& record, int season);

// What the detailed-data view and the report call a season whose moisture balance
// reaches saturation (condensationRisk), in English, Catalan and Spanish.
inline constexpr const char* condensationRiskTexts[3] = {"condensation risk", "risc de condensació",
                                                         "riesgo de condensación"};

// A result in its printf format ("%.2f"), or "no result" when it is not a finite number.
std::string formatResult(const char* format, double value);
