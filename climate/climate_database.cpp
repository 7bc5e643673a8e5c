#include "climate/climate_database.h"

#include <cstdio>
#include <cstring>

ClimateRecord ClimateDatabase[climateRecordCount];

namespace {

constexpr char unusedName[] = "UNUSED";
constexpr char defaultSequence[] = "ABCABCABCABCAB";

// Copies a NUL-terminated text within a field of the given width, leaving the bytes
// behind the copied NUL as they were. A source without NUL is cut to width - 1.
void copyText(char* target, const char* source, std::size_t width) {
    std::size_t n = 0;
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

bool loadClimateDatabase(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fillClimateDefaults();
        return false;
    }
    // Whole records and a trailing part record alike land where they belong.
    std::fread(ClimateDatabase, 1, sizeof ClimateDatabase, file);
    std::fclose(file);
    return true;
}

void copyClimateRecord(ClimateRecord& source, ClimateRecord& target) {
    target.spare1 = source.spare1;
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
    return static_cast<float>(sum * static_cast<double>(0.035714287f));
}

float windDirection(const ClimateRecord& record) {
    return record.seasons[3].dayB[valueDV];
}

const DayValues& dayValuesFor(const SeasonClimate& season, char letter) {
    if (letter == 'A') return season.dayA;
    if (letter == 'C') return season.dayC;
    return season.dayB;
}
