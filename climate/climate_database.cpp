// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/climate_database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "climate/day_value_ranges.h"
#include "project/regular_file.h"

// Keeps the climate zones in one global array, filled at loading and then queried by the small
// functions at the end. Loading first writes defaults into the whole array, then checks each
// record of the file in a scratch copy and stores it only if its numbers are finite, with values
// outside the ranges moved to the nearest limit. A damaged or short file thus leaves defaults in
// the affected places, and the problems are gathered into one text. Copying a record to a project
// also resets a field in the source, so it needs a writable one.
ClimateRecord ClimateDatabase[climateRecordCount];

namespace {

// Copied and compared with its NUL, 7 bytes in all, which is what makes the test in
// hasNoClimateData() exact: a name that merely begins with these letters does not match.
constexpr char unusedName[] = "UNUSED";
// 14 letters and a NUL fill 15 of the field's 16 bytes. countDayTypes() finds 5 A, 5 B and 4 C in
// it.
constexpr char defaultSequence[] = "ABCABCABCABCAB";

// Copies a NUL-terminated text within a field of the given width, leaving the bytes
// behind the copied NUL as they were. A source without NUL is cut to width - 1.
void copyText(char* target, const char* source, std::size_t width) {
    std::size_t n = 0;
    // Testing n + 1 keeps one byte free for the NUL. With a width of 255 the last character goes
    // to index 253 and the NUL to 254 at most. The width must be at least 1, since the NUL is
    // written in any case.
    while (n + 1 < width && source[n] != '\0') {
        target[n] = source[n];
        ++n;
    }
    target[n] = '\0';
}

}  // namespace

void fillClimateDefaults() {
    for (ClimateRecord& record : ClimateDatabase) {
        record.spare1 = 0;
        record.zoneNumber = 0;
        record.referenceHeight = 0.0f;
        record.spare2 = 0;
        std::memcpy(record.name, unusedName, sizeof unusedName);
        std::memcpy(record.secondName, unusedName, sizeof unusedName);
        for (SeasonClimate& season : record.seasons) {
            for (int v = 0; v < dayValueCount; ++v) {
                season.dayA[v] = 0.0f;
                season.dayB[v] = 0.0f;
                season.dayC[v] = 0.0f;
            }
            season.durationDays = 91.0f;
            std::memcpy(season.sequence, defaultSequence, sizeof defaultSequence);
        }
    }
}

bool loadClimateDatabase(const std::string& path, std::string* problem) {
    // Done before the file is opened, so that the early returns below leave a filled array.
    fillClimateDefaults();
    std::string why;
    RegularFile opened = openRegularFile(path, &why);
    if (!opened.file) {
        if (problem) *problem = "The climate database cannot be opened: " + why;
        return false;
    }
    // One byte more than the database tells a longer file from an exact one.
    static unsigned char buffer[sizeof ClimateDatabase + 1];
    std::size_t got = std::fread(buffer, 1, sizeof buffer, opened.file);
    // A short read is no error here, as readClimateDatabase() reports the size; only ferror()
    // tells a failed read. It has to be asked before the stream is closed.
    bool failed = std::ferror(opened.file) != 0;
    std::fclose(opened.file);
    if (failed) {
        if (problem) *problem = "The climate database " + path + " cannot be read";
        return false;
    }
    return readClimateDatabase(buffer, got, path, problem);
}

bool readClimateDatabase(const void* bytes, std::size_t size, const std::string& path,
                         std::string* problem) {
    // Needed here too, for callers that pass bytes directly: records skipped below must show
    // defaults and not the content of an earlier read.
    fillClimateDefaults();
    std::string report;
    // A wrong size is reported but does not stop the reading; the records that are whole are still
    // used.
    if (size != sizeof ClimateDatabase)
        report = "The climate database " + path + " holds " + std::to_string(size) +
                 " bytes instead of " + std::to_string(sizeof ClimateDatabase) + ".";
    // The division drops a partial record at the end: 2600 bytes / 1040 gives 2 records, and the
    // remaining 520 bytes are ignored. A longer file is capped at 256 records.
    const std::size_t whole =
        std::min<std::size_t>(size / sizeof(ClimateRecord), climateRecordCount);
    static ClimateRecord record;
    int faults = 0;
    std::string listed;
    std::vector<std::string> clamped, values;
    for (std::size_t i = 0; i < whole; ++i) {
        // Copying into a record of its own avoids any demand on the alignment of the bytes, and
        // leaves the array untouched until the checks are through.
        std::memcpy(&record, static_cast<const unsigned char*>(bytes) + i * sizeof record,
                    sizeof record);
        // Has to come before the clamping: a NaN compares false with both limits and would pass
        // through it unchanged.
        if (const char* fault = climateRecordFault(record)) {
            // Only the first few are named; the count tells the rest.
            if (++faults <= 5)
                listed += (faults > 1 ? "; " : "") + std::to_string(i) + " (" + fault + ")";
            continue;
        }
        values.clear();
        clampClimateRecord(record, &values);
        for (const std::string& value : values)
            clamped.push_back("record " + std::to_string(i) + " " + value);
        ClimateDatabase[i] = record;
    }
    if (faults > 0) {
        // Appended piece by piece: GCC 12 at -O3 takes a text put before a temporary
        // string for an overlapping copy and warns.
        if (!report.empty()) report += ' ';
        report += std::to_string(faults) + " records of the climate database " + path +
                  " cannot be used: " + listed + (faults > 5 ? "; ..." : "") + ".";
    }
    // The text can start with a space because report is never empty here: fewer than 256 whole
    // records means that the size was already reported as wrong. With 2 whole records it names 2
    // to 255.
    if (whole < static_cast<std::size_t>(climateRecordCount))
        report += " Records " + std::to_string(whole) + " to 255 are missing.";
    if (faults > 0 || whole < static_cast<std::size_t>(climateRecordCount))
        report += " The built-in defaults stand in for those records.";
    if (!clamped.empty()) {
        // Only the first few are named; the count tells the rest.
        constexpr std::size_t named = 8;
        report += (report.empty() ? "" : " ") + std::string("The climate database ") + path +
                  " holds " + std::to_string(clamped.size()) +
                  (clamped.size() == 1 ? " value" : " values") +
                  " outside the ranges of the climate data window, used at the nearest limit: ";
        for (std::size_t n = 0; n < clamped.size() && n < named; ++n)
            report += (n ? "; " : "") + clamped[n];
        report += clamped.size() > named ? "; ..." : ".";
    }
    if (problem) *problem = report;
    // False means that there is something to report, not that the array is unusable. A single
    // limited value is enough for it.
    return report.empty();
}

// Stops at the first fault, looking at the height and then season by season at the length and the
// day values. The result is a string literal, so it stays valid and must not be freed.
const char* climateRecordFault(const ClimateRecord& record) {
    if (!std::isfinite(record.referenceHeight)) return "a height that is no number";
    for (const SeasonClimate& season : record.seasons) {
        if (!std::isfinite(season.durationDays)) return "a season length that is no number";
        for (const DayValues* day : {&season.dayA, &season.dayB, &season.dayC}) {
            for (int v = 0; v < dayValueCount; ++v)
                if (!std::isfinite((*day)[v])) return "a day value that is no number";
        }
    }
    return nullptr;
}

int clampClimateRecord(ClimateRecord& record, std::vector<std::string>* clamped) {
    // The defaults of a zone without data lie outside the ranges; no one reads them.
    if (hasNoClimateData(record)) return 0;
    static constexpr const char* seasonNames[4] = {"spring", "summer", "autumn", "winter"};
    int count = 0;
    // As the climate data window limits a typed value: above the upper limit becomes the
    // upper limit, then below the lower limit the lower limit.
    auto clamp = [&](float& value, double lower, double upper, int season, const char* what) {
        const float was = value;
        // The limits are narrowed to float before comparing, so a value stored as the float
        // nearest to a limit counts as inside and is not reported.
        if (value > static_cast<float>(upper)) value = static_cast<float>(upper);
        if (value < static_cast<float>(lower)) value = static_cast<float>(lower);
        if (value == was) return;
        // Counted before the list is tested, so the returned number is right even when the caller
        // passes no list.
        ++count;
        if (!clamped) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s %s %g (%g..%g)", seasonNames[season], what,
                      static_cast<double>(was), lower, upper);
        clamped->push_back(text);
    };
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& season = record.seasons[s];
        clamp(season.durationDays, shortestSeasonDays, longestSeasonDays, s, "duration days");
        DayValues* days[3] = {&season.dayA, &season.dayB, &season.dayC};
        for (int t = 0; t < 3; ++t) {
            for (int v = 0; v < dayValueCount; ++v) {
                char what[32];
                std::snprintf(what, sizeof what, "day type %c %s", "ABC"[t],
                              dayValueRanges[v].label);
                clamp((*days[t])[v], dayValueRanges[v].lower, dayValueRanges[v].upper, s, what);
            }
        }
    }
    return count;
}

void copyClimateRecord(ClimateRecord& source, ClimateRecord& target) {
    target.spare1 = source.spare1;
    // Changes the source as well, which is why it is not const: restoring a zone in the climate
    // data window also clears this field in the database array. The record's padding, and target
    // bytes behind a copied NUL, keep their old content, so the two records need not be equal byte
    // for byte.
    source.zoneNumber = 0;
    target.zoneNumber = 0;
    copyText(target.name, source.name, sizeof target.name);
    copyText(target.secondName, source.secondName, sizeof target.secondName);
    target.referenceHeight = source.referenceHeight;
    target.spare2 = source.spare2;
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& from = source.seasons[s];
        SeasonClimate& to = target.seasons[s];
        to.durationDays = from.durationDays;
        copyText(to.sequence, from.sequence, sizeof to.sequence);
        to.dayA = from.dayA;
        to.dayB = from.dayB;
        to.dayC = from.dayC;
    }
}

bool hasNoClimateData(const ClimateRecord& record) {
    return std::memcmp(record.name, unusedName, sizeof unusedName) == 0;
}

// The season index must be 0 to 3. Other characters, lower-case letters included, add to no count,
// so the three counts can total less than 14.
DayTypeCounts countDayTypes(const ClimateRecord& record, int season) {
    DayTypeCounts counts{0, 0, 0};
    for (int i = 0; i < 14; ++i) {
        switch (record.seasons[season].sequence[i]) {
            case 'A':
                ++counts.countA;
                break;
            case 'B':
                ++counts.countB;
                break;
            case 'C':
                ++counts.countC;
                break;
            default:
                break;
        }
    }
    return counts;
}

float annualMean(const ClimateRecord& record, int v) {
    DayTypeCounts s1 = countDayTypes(record, 1);
    DayTypeCounts s3 = countDayTypes(record, 3);
    const SeasonClimate& summerValues = record.seasons[1];
    const SeasonClimate& winterValues = record.seasons[3];
    double sum = static_cast<double>(s3.countC) * winterValues.dayC[v];
    sum += static_cast<double>(s3.countB) * winterValues.dayB[v];
    sum += static_cast<double>(s3.countA) * winterValues.dayA[v];
    sum += static_cast<double>(s1.countC) * summerValues.dayC[v];
    sum += static_cast<double>(s1.countB) * summerValues.dayB[v];
    sum += static_cast<double>(s1.countA) * summerValues.dayA[v];
    // The factor is 1/28, for two sequences of 14 days, whatever the counts add up to. With full
    // sequences, 20 on every summer day and 0 on every winter day give 14 x 20 / 28 = 10.
    return static_cast<float>(sum * static_cast<double>(0.035714287f));
}

float windDirection(const ClimateRecord& record) {
    // Read directly from the day type, whether or not a B occurs in the winter sequence.
    return record.seasons[3].dayB[valueDV];
}

// Returns a reference into season, which must outlive its use. Unlike countDayTypes(), which skips
// unknown letters, this gives them the values of type B.
const DayValues& dayValuesFor(const SeasonClimate& season, char letter) {
    if (letter == 'A') return season.dayA;
    if (letter == 'C') return season.dayC;
    return season.dayB;
}
