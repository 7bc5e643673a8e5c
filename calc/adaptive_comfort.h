// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include "project/extra_value_table.h"

#include "calc/time_base.h"

struct ProjectRecord;

// Adaptive thermal comfort of the free-running building by the two standards in use,
// EN 16798-1 and ASHRAE 55: a comfort temperature that follows the recent exterior
// temperature, bands around it, and the share of the half hours that the sensation
// temperature (the operative temperature here) spends inside, above and below them. Both
// models hold only for buildings without mechanical cooling whose occupants can open
// windows. They are derived from the stored series on demand and never stored.

// Share of a season's 672 half-hour samples (or of the year's, weighted by the seasons'
// durations), percent, in each band; every limit belongs to its band.
// The project's adaptive comfort standard (an extra value): EN 16798-1, whose category II
// the windows show, or ASHRAE 55, whose 80 % acceptability band they show.
inline constexpr ExtraInteger comfortStandardRow = extraInteger("comfortStandard");
inline constexpr int comfortStandardEn16798 = 0;
inline constexpr int comfortStandardAshrae55 = 1;

struct AdaptiveComfortShares {
    double categoryI = 0;     // EN 16798-1 category I, Tc - 3 .. Tc + 2
    double categoryII = 0;    // category II, Tc - 4 .. Tc + 3
    double categoryIII = 0;   // category III, Tc - 5 .. Tc + 4
    double aboveII = 0;       // warmer than category II
    double belowII = 0;       // cooler than category II
    double acceptable90 = 0;  // ASHRAE 55 90 % acceptability, Tc - 2.5 .. Tc + 2.5
    double acceptable80 = 0;  // 80 % acceptability, Tc - 3.5 .. Tc + 3.5
    double above80 = 0;       // warmer than the 80 % band
    double below80 = 0;       // cooler than the 80 % band
};

// The shares by name, in the order above (the command line's JSON keys): EN 16798-1's
// first, then ASHRAE 55's.
struct AdaptiveComfortShareField {
    const char* name;
    double AdaptiveComfortShares::*member;
};
inline constexpr AdaptiveComfortShareField adaptiveComfortShareFields[] = {
    {"categoryI", &AdaptiveComfortShares::categoryI},
    {"categoryII", &AdaptiveComfortShares::categoryII},
    {"categoryIII", &AdaptiveComfortShares::categoryIII},
    {"aboveII", &AdaptiveComfortShares::aboveII},
    {"belowII", &AdaptiveComfortShares::belowII},
    {"acceptable90", &AdaptiveComfortShares::acceptable90},
    {"acceptable80", &AdaptiveComfortShares::acceptable80},
    {"above80", &AdaptiveComfortShares::above80},
    {"below80", &AdaptiveComfortShares::below80},
};
inline constexpr std::size_t en16798ShareCount = 5;

// One season: its shares and, per day of the 14-day sequence, the two exterior means the
// comfort temperatures follow, degC (as computed, before the models hold them to their
// ranges). A season with a sample that is no number has shares that are no number.
struct SeasonAdaptiveComfort {
    AdaptiveComfortShares shares;
    double runningMean[sequenceDays] = {};     // EN 16798-1 Trm
    double prevailingMean[sequenceDays] = {};  // ASHRAE 55 Tpma
};

struct AdaptiveComfort {
    SeasonAdaptiveComfort seasons[seasonCount];
    // The seasons' shares weighted by their durationDays; equal weights when the durations
    // add up to no day at all, so that a zeroed record gives numbers, not NaN.
    AdaptiveComfortShares year;
    // Hours of the year warmer than category II: the year's aboveII share of the hours of
    // the four seasons.
    double overheatingHours = 0;
};

// A temperature band, degC, limits included.
struct ComfortBand {
    double lower;
    double upper;
};

// EN 16798-1 running mean of the daily mean exterior temperatures, degC, for each day of a
// periodic 14-day sequence: weights 0.8^(k-1) over the 14 days before, normalised to 1.
void en16798RunningMean(std::span<const double, sequenceDays> dailyMean,
                        std::span<double, sequenceDays> runningMean);

// ASHRAE 55 prevailing mean, degC: the mean of the daily means of the 7 days before each
// day of the periodic sequence.
void ashrae55PrevailingMean(std::span<const double, sequenceDays> dailyMean,
                            std::span<double, sequenceDays> prevailingMean);

// Band of EN 16798-1 category 1, 2 or 3 (I, II, III) for a running mean, degC; the comfort
// temperature is 0.33 Trm + 18.8 with Trm held to 10..30 degC.
ComfortBand en16798Band(double runningMean, int category);

// Band of ASHRAE 55 acceptability 90 or 80 (percent) for a prevailing mean, degC; the
// comfort temperature is 0.31 Tpma + 17.8 with Tpma held to 10..33.5 degC.
ComfortBand ashrae55Band(double prevailingMean, int acceptability);

// One season from its exterior temperature and operative temperature series (672
// half-hour samples each, degC); the sequence repeats, so the means wrap around it.
SeasonAdaptiveComfort seasonAdaptiveComfort(std::span<const float, seriesLength> exterior,
                                            std::span<const float, seriesLength> operative);

// The four seasons of a computed record (exteriorTempSeries and sensationTempSeries) and
// the year (climate.seasons[].durationDays).
AdaptiveComfort adaptiveComfort(const ProjectRecord& record);
