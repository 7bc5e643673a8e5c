// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A synthetic year of hourly weather written as an EPW file, whose every value the tests
// know: a site, a year of days with their own clearness, and hours derived from it.

#include <string>
#include <vector>

struct SyntheticHour {
    int month, day, hour;  // hour 1..24: the hour ending then
    double dryBulb;        // degC, 0.1 steps
    double humidity;       // %, whole
    double global;         // Wh/m2, whole
    double direct;
    double diffuse;
    double direction;  // degrees, whole
    double speed;      // m/s, 0.1 steps
};

struct SyntheticYear {
    std::string city = "Testville";
    std::string country = "ITA";
    std::string source = "Synthetic";
    double latitude = 45.07;
    double longitude = 7.69;
    double timeZone = 1.0;
    double elevation = 239.0;
    bool leap = false;
    std::vector<SyntheticHour> hours;  // calendar order from 1 January hour 1
};

// The year at a site: seasons of a temperate climate, days from overcast to clear with
// spells, a daily temperature wave, winds mostly from the north-west with sea breezes
// from the south-east on clear days. The same arguments give the same year.
SyntheticYear syntheticYear(bool leap = false, double latitude = 45.07, double longitude = 7.69,
                            double timeZone = 1.0);

// The LOCATION line, the seven other header lines and one row of 35 fields per hour,
// lines ended by CR LF as the libraries write them.
std::string epwText(const SyntheticYear& year);

// The same text as lines without their ends, for tests that change one.
std::vector<std::string> epwLines(const SyntheticYear& year);
std::string joinedLines(const std::vector<std::string>& lines);

// Writes text to path; false when it cannot.
bool writeTextFile(const std::string& path, const std::string& text);
