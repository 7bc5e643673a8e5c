// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An hourly weather file in the EPW format of the public weather-file libraries: the
// LOCATION line, the seven other header lines and a year of hourly rows, of which the
// climate import reads the site and seven fields.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One hour of the file. Irradiances are the energy of the hour that ends at the row's
// hour (so they are also the hour's mean irradiance in W/m2). A value the file marks as
// missing is NaN: whoever reads a value asks epwValueMissing first.
struct EpwHour {
    float dryBulb;            // degC
    float relativeHumidity;   // %
    float globalHorizontal;   // Wh/m2
    float directNormal;       // Wh/m2
    float diffuseHorizontal;  // Wh/m2
    float windDirection;      // degrees clockwise from north
    float windSpeed;          // m/s
};

inline bool epwValueMissing(float value) {
    return value != value;
}

// The site the LOCATION line names; texts in UTF-8.
struct EpwPlace {
    std::string city;
    std::string region;
    std::string country;
    std::string source;
    std::string station;   // the WMO station number, as written
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    double timeZone = 0;   // hours from UTC of the file's standard time
    double elevation = 0;  // m above sea level
};

struct EpwFile {
    EpwPlace place;
    std::string comments;   // COMMENTS 1 and COMMENTS 2, joined by a line break
    bool leapYear = false;  // the rows hold a 29 February
    // The hours in calendar order from 1 January 00:00-01:00 (8,760, or 8,784 in a leap
    // year), whichever date the file's rows begin with.
    std::vector<EpwHour> hours;
};

// The number of days of the file's year.
inline int epwDayCount(const EpwFile& file) {
    return file.leapYear ? 366 : 365;
}

// Reads the file at path. A path that is no readable regular file, a file that is no
// EPW, a header line out of place, a LOCATION line that names no place, a row whose
// field holds no number or a value outside the format's range, a row out of its
// hour's place and a file with fewer or more rows than a year of hours are refused:
// false, with one line in *error that names the line, and file unchanged.
bool readEpwFile(const std::string& path, EpwFile& file, std::string* error = nullptr);

// The same for the text of a file in memory; name stands for it in the message.
bool parseEpw(std::string_view text, const std::string& name, EpwFile& file,
              std::string* error = nullptr);
