#pragma once

#include <string>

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

// Reads up to 256 records from path as they stand; a shorter file fills what it
// covers. A file that does not open leaves the defaults in place (fills them first).
// Returns false when the file could not be opened.
bool loadClimateDatabase(const std::string& path);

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
