// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_values.h"

#include <cmath>
#include <cstdio>

#include "calc/daylight.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "shell/ui_text.h"

// Reduces a season's climate and building data to single figures and formats results as text. Day
// values are weighed over the day-type sequence, either as a mean or by the commonest letter; the
// latter reads 14 characters without looking for a terminator. Ties go to the earlier letter: 4 A,
// 5 B and 5 C give b.
float predominantValue(const char* sequence, float a, float b, float c) {
    int countA = 0, countB = 0, countC = 0;
    for (int i = 0; i < 14; ++i) {
        if (sequence[i] == 'A') ++countA;
        if (sequence[i] == 'B') ++countB;
        if (sequence[i] == 'C') ++countC;
    }
    if (countC > countA && countC > countB) return c;
    if (countB > countA) return b;
    return a;
}

float seasonDayTypeMean(const ClimateRecord& climate, int season, int valueIndex) {
    const SeasonClimate& values = climate.seasons[season];
    return dayTypeAverage(values.sequence, values.dayA[valueIndex], values.dayB[valueIndex],
                          values.dayC[valueIndex]);
}

float seasonPredominant(const ClimateRecord& climate, int season, int valueIndex) {
    const SeasonClimate& values = climate.seasons[season];
    return predominantValue(values.sequence, values.dayA[valueIndex], values.dayB[valueIndex],
                            values.dayC[valueIndex]);
}

// Conductances of 3 and 6 give 1 / (1/3 + 1/6) = 2, less than either alone.
float seriesConductance(float outer, float inner) {
    // 1 / 0 is infinite, and 1 / infinity is 0: a vanishing conductance passes no heat.
    return static_cast<float>(1.0 / (1.0 / static_cast<double>(outer) + 1.0 / inner));
}

float seasonNightIlluminance(const ProjectRecord& record, int season) {
    return static_cast<float>(static_cast<double>(record.fln[season]) *
                              nightIlluminance(record.buildingUse, record.lightingEnNight));
}

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string formatResult(const char* format, double value) {
    if (!std::isfinite(value)) return noResultWords();
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
