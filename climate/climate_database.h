// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "climate/climate_record.h"

inline constexpr int climateRecordCount = 256;

// The 256 climate records, indexed by zone code; read-only after start-up.
extern ClimateRecord ClimateDatabase[climateRecordCount];

struct DayTypeCounts {
    int countA;
    int countB;
    int countC;
};

// Writes the built-in defaults into every record: "UNUSED", zeros, 91-day seasons with
// the sequence "ABCABCABCABCAB".
void fillClimateDefaults();

// Fills the defaults, then reads the 256 records of path (266,240 bytes). A record
// that the file does not cover whole, or that holds a value that is no number, keeps
// its defaults. A record with data whose values lie outside the ranges of the climate
// data window is kept with those values at the nearest limit. Every such fault and
// limited value, a file of another size and a path that is no readable regular file
// are described in *problem (empty when there is none). Returns false when there was
// any.
bool loadClimateDatabase(const std::string& path, std::string* problem = nullptr);

// The same for the bytes of a database file in memory; path names it in *problem.
bool readClimateDatabase(const void* bytes, std::size_t size, const std::string& path,
                         std::string* problem = nullptr);

// Why a record read from a file cannot be used (a value that is no number), or nullptr
// when it can.
const char* climateRecordFault(const ClimateRecord& record);

// Brings the season lengths and day values of a record with data into the ranges of
// the climate data window, as the window limits a typed value. Returns how many it
// changed and describes each in *clamped ("winter day type B R 151 (5..150)"). A record
// without data keeps its values.
int clampClimateRecord(ClimateRecord& record, std::vector<std::string>* clamped = nullptr);

// Copies a record field by field; zoneNumber becomes 0 in both records.
void copyClimateRecord(ClimateRecord& source, ClimateRecord& target);

// True when name is exactly "UNUSED".
bool hasNoClimateData(const ClimateRecord& record);

// Counts the letters A, B and C among the 14 positions of a season's sequence.
DayTypeCounts countDayTypes(const ClimateRecord& record, int season);

// Mean of one day value over the 28 days of the summer and winter sequences.
float annualMean(const ClimateRecord& record, int valueIndex);

// The wind direction dV of day type B in winter, degrees.
float windDirection(const ClimateRecord& record);

// The day values a letter of a sequence selects: "A" A, "C" C, anything else B.
const DayValues& dayValuesFor(const SeasonClimate& season, char letter);
