// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gain_series.h"

#include <cstdint>
#include <cstring>

#include "calc/fourier.h"
#include "project/project_record.h"

namespace {

// The internal gain schedule: from its first half hour on, a block takes gain level 1, 2
// or 3, one column for housing (patterns 0 and 1), one for offices (patterns 2 and 3).
struct GainBlock {
    int firstHalfHour;
    int housingLevel;
    int officeLevel;
};

constexpr GainBlock gainSchedule[] = {
    {0, 3, 3},   // 00:00-07:30
    {16, 2, 2},  // 08:00-08:30
    {18, 1, 2},  // 09:00-12:30
    {26, 3, 1},  // 13:00-17:30
    {36, 2, 1},  // 18:00-19:30
    {40, 2, 3},  // 20:00-22:30
    {46, 1, 3},  // 23:00-23:30
};
constexpr int gainBlockCount = sizeof gainSchedule / sizeof gainSchedule[0];

int resolvedPattern(const ProjectRecord& record, std::int32_t useThreePattern) {
    return record.buildingUse == 3 ? useThreePattern : record.buildingUse;
}

// A day that climbs from the night value to the day value over the morning and falls back
// over the evening.
void writeRamp(float* day, float gd, float gn) {
    const double step = (static_cast<double>(gd) - gn) * static_cast<double>(0.083333336f);
    for (int n = 0; n < samplesPerDay; ++n) {
        double value = gd;
        if (n < 12)
            value = gn;
        else if (n < 24)
            value = gn + (n - 12) * step;
        else if (n >= 36)
            value = gd - (n - 36) * step;
        day[n] = static_cast<float>(value);
    }
}

void writeConstant(float* day, float value) {
    for (int n = 0; n < samplesPerDay; ++n)
        day[n] = value;
}

}  // namespace

bool isWeekendDay(int day) {
    return day == 3 || day == 4 || day == 10 || day == 11;
}

int resolvedInsulationPattern() {
    return resolvedPattern(project, project.insulationSchedule);
}

int resolvedGainPattern() {
    return resolvedGainPattern(project);
}

int resolvedGainPattern(const ProjectRecord& record) {
    return resolvedPattern(record, record.gainSchedule);
}

void gainScheduleSeries(int pattern, const float (&levels)[3], float* series) {
    // A pattern outside 0..3 cannot come from the dialogs; it follows the housing column
    // with the weekend halved, as permanent housing does.
    const bool office = pattern == 2 || pattern == 3;
    float day[samplesPerDay];
    for (int block = 0; block < gainBlockCount; ++block) {
        const GainBlock& b = gainSchedule[block];
        const int end =
            block + 1 < gainBlockCount ? gainSchedule[block + 1].firstHalfHour : samplesPerDay;
        const float level = levels[(office ? b.officeLevel : b.housingLevel) - 1];
        for (int n = b.firstHalfHour; n < end; ++n)
            day[n] = level;
    }
    for (int j = 0; j < sequenceDays; ++j) {
        double factor = 1.0;
        if (pattern == 1) {
            if (!isWeekendDay(j)) factor = 0.0;
        } else if (isWeekendDay(j)) {
            factor = 0.5;
        }
        float* out = &series[j * samplesPerDay];
        for (int n = 0; n < samplesPerDay; ++n)
            out[n] = static_cast<float>(day[n] * factor);
    }
}

void buildTransmissionSeries() {
    ProjectRecord& p = project;
    const int pattern = resolvedInsulationPattern();
    std::memset(p.transmissionSeries, 0, sizeof p.transmissionSeries);
    for (int s = 0; s < seasonCount; ++s) {
        const float gd = p.gtdDay[s];
        const float gn = p.gtdNight[s];
        for (int j = 0; j < sequenceDays; ++j) {
            float* day = &p.transmissionSeries[s][j * samplesPerDay];
            // A pattern outside 0..2 cannot come from the dialogs; it ramps every day, as
            // permanent housing does.
            bool ramp = true;
            if (pattern == 1) ramp = isWeekendDay(j);
            if (pattern == 2) ramp = !isWeekendDay(j);
            if (ramp)
                writeRamp(day, gd, gn);
            else
                writeConstant(day, gn);
        }
    }
    analyseSeasons(p.transmissionSeries, p.transmissionHarmonics);
}

void buildInternalGainSeries() {
    ProjectRecord& p = project;
    const float levels[3] = {p.gainLevel1, p.gainLevel2, p.gainLevel3};
    const int pattern = resolvedGainPattern();
    for (int s = 0; s < seasonCount; ++s) {
        gainScheduleSeries(pattern, levels, p.internalGainSeries[s]);
        smoothCircular(p.internalGainSeries[s], p.internalGainSeries[s], 5);
    }
    analyseSeasons(p.internalGainSeries, p.internalGainHarmonics);
}
