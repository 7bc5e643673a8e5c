// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much of the photovoltaic production the building uses at the moment it is produced.
// Half hour by half hour over each season's 14-day sequence, the panels' output (shaped
// by the season's radiation series) meets the building's electricity use (lighting,
// appliances and every use whose carrier is electricity, shaped by the schedules the
// calculation applies to them): the smaller of the two is self-consumed, the rest of the
// output exported, the rest of the use bought. The year weighs the seasons by their days.

#include "calc/time_base.h"

class ExtraValues;
struct ProjectRecord;

// One season's half hours, W per m3 of building volume.
struct SeasonElectricity {
    float pvOutput[seriesLength];
    float electricityUse[seriesLength];
    float pvSelfConsumed[seriesLength];
};

// The season's series of a computed project.
void seasonElectricity(const ProjectRecord& record, const ExtraValues& extras, int season,
                       SeasonElectricity& out);

// Sums of a season or of the year, kWh.
struct ElectricitySums {
    double production = 0;      // the panels' output
    double electricityUse = 0;  // the building's electricity use before the panels
    double selfConsumed = 0;    // used at the moment it is produced
    double exported = 0;        // production - selfConsumed
    double bought = 0;          // electricityUse - selfConsumed
};
// The seasons' sums and the year's; the year's production is the record's pvProduction,
// which the seasons' outputs add up to.
struct ElectricityBalance {
    ElectricitySums seasons[seasonCount];
    ElectricitySums year;
};
ElectricityBalance electricityBalance(const ProjectRecord& record, const ExtraValues& extras);
