// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Heating and cooling that keep the sensation temperature within set points in occupied
// hours, the consumption they cause and the annual consumption by use.

// Annual consumption by use, kWh/m3 year: heating, cooling, lighting, hot water, cooking,
// others.
enum ConsumptionUse : int {
    useHeating = 0,
    useCooling,
    useLighting,
    useHotWater,
    useCooking,
    useOthers,
    consumptionUseCount
};
extern float consumptionByUse[consumptionUseCount];

struct ProjectRecord;

// The occupation pattern of a season's needs: the resolved pattern of the internal gains,
// except that an occasionally used house is lived in every day in summer.
int occupationPattern(const ProjectRecord& record, int season);
// True when half hour n (0..671) of the 14-day sequence is occupied under a pattern.
bool isOccupied(int pattern, int n);

// The heating and cooling power that half hour n of a season needs, W/m3 (before the
// efficiency of the system and, for heating, before the warm-up of the mass): 0 outside
// the occupied half hours of the pattern and within the set points. Their sums over the
// 14 days make heatingNeed and coolingNeed.
double halfHourHeatingNeed(const ProjectRecord& record, int season, int pattern, int n);
double halfHourCoolingNeed(const ProjectRecord& record, int season, int pattern, int n);

// Stores the seasonal collector efficiency with the collectors' orientation and tilt
// factors into collectorEfficiency, for the next hot-water balance.
void storeCollectorEfficiencies();

// Mean heating power of a season over the 14 days, W/m3 (heatingNeed), and the season's
// heating consumption, Wh/m3 (heatingConsumption).
void computeHeatingNeed(int season);

// Mean cooling power of a season, W/m3 (coolingNeed), and its consumption, Wh/m3
// (coolingConsumption).
void computeCoolingNeed(int season);

// Blends the winter heating and the summer cooling with their neighbouring seasons and
// adds up consumptionByUse.
void computeAnnualTotals();

// Sum of the six annual consumptions by use, kWh/m3 year, added others first as the
// summary panel shows it (totalConsumption).
float summaryTotalConsumption(const float (&byUse)[consumptionUseCount]);

// Stores summaryTotalConsumption(consumptionByUse) as the record's totalConsumption.
// Every caller of the calculation that shows or keeps the total (the summary panel, the
// command-line program, the default-project builder) stores it with this one call after
// runCalculation, so they all hold the same bits.
void storeTotalConsumption();
