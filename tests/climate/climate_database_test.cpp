// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "climate/climate_database.h"

namespace {

// Checks how the climate database is loaded, repaired, averaged and copied. The loading tests
// build records from the defaults, spoil chosen bytes or values, pass them through
// loadClimateDatabase or readClimateDatabase, and compare both the global ClimateDatabase and the
// problem text. A false result does not mean that nothing was loaded: sound records are still
// taken over, and values outside their ranges are limited. Since the database is shared by the
// tests, those that read it fill or load it first. The later tests work on local records only.
void setName(ClimateRecord& record, const char* name) {
    std::memset(record.name, 0, sizeof record.name);
    std::strcpy(record.name, name);
}

TEST(ClimateDatabase, DefaultsWithoutAFile) {
    // Without this, bytes that happened to be zero already would pass for the defaults' zeros,
    // even if the failed load had written nothing.
    std::memset(ClimateDatabase, 0x5a, sizeof ClimateDatabase);  // stale bytes
    EXPECT_FALSE(loadClimateDatabase("/nonexistent/ZENTHARA.DB0"));
    for (int i : {0, 6, 255}) {
        const ClimateRecord& r = ClimateDatabase[i];
        EXPECT_TRUE(hasNoClimateData(r)) << i;
        EXPECT_STREQ(r.secondName, "UNUSED");
        EXPECT_EQ(r.referenceHeight, 0.0f);
        EXPECT_EQ(r.zoneNumber, 0);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(r.seasons[s].durationDays, 91.0f);
            EXPECT_STREQ(r.seasons[s].sequence, "ABCABCABCABCAB");
            EXPECT_EQ(r.seasons[s].dayC[valueL], 0.0f);
            // The default sequence ABCABCABCABCAB is four rounds of ABC and then AB, which gives 5
            // A, 5 B and 4 C.
            DayTypeCounts c = countDayTypes(r, s);
            EXPECT_EQ(c.countA, 5);
            EXPECT_EQ(c.countB, 5);
            EXPECT_EQ(c.countC, 4);
        }
        EXPECT_EQ(annualMean(r, valueT), 0.0f);
    }
}

// A zone with data whose values lie within the climate-data dialog's ranges.
void fillPlausible(ClimateRecord& record, const char* name) {
    // Sets only the name and the day values. Season lengths and sequences stay as they are, so the
    // record has to hold the defaults beforehand.
    setName(record, name);
    const float values[dayValueCount] = {60, 12, 8, 70, 3, 220, 2, 20000, 55};
    for (SeasonClimate& season : record.seasons)
        for (DayValues* day : {&season.dayA, &season.dayB, &season.dayC})
            for (int v = 0; v < dayValueCount; ++v)
                (*day)[v] = values[v];
}

TEST(ClimateDatabase, ShortFileKeepsWholeRecordsAndDefaultsTheRest) {
    fillClimateDefaults();
    static ClimateRecord records[2];
    std::memcpy(records, ClimateDatabase, sizeof records);
    fillPlausible(records[0], "Lisboa");
    fillPlausible(records[1], "Porto");
    records[1].referenceHeight = 93.0f;
    // The process number in the name keeps test runs that go on at the same time from writing to
    // each other's file.
    std::string path =
        std::filesystem::temp_directory_path() / ("zenthara-db-" + std::to_string(getpid()));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // One whole record and the first 530 bytes of the next.
    std::fwrite(records, 1, sizeof(ClimateRecord) + 530, f);
    std::fclose(f);
    std::string problem;
    EXPECT_FALSE(loadClimateDatabase(path, &problem));
    std::remove(path.c_str());
    EXPECT_NE(problem.find("holds 1570 bytes instead of 266240"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Records 1 to 255 are missing"), std::string::npos) << problem;
    EXPECT_STREQ(ClimateDatabase[0].name, "Lisboa");
    EXPECT_TRUE(hasNoClimateData(ClimateDatabase[1])) << "a part record is not used";
    // The file gives this record a height of 93, so 0 shows that the default has taken its place.
    EXPECT_EQ(ClimateDatabase[1].referenceHeight, 0.0f);
}

// Only a value that is no number makes a record unusable.
TEST(ClimateDatabase, RecordsWithValuesThatAreNoNumberFallBackToTheDefaults) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each case can
        // carry its own way to spoil a record.
        void (*damage)(ClimateRecord&);
        const char* fault;
    };
    const Case cases[] = {
        {"NaN humidity", [](ClimateRecord& r) { r.seasons[2].dayB[valueHrel] = NAN; },
         "a day value that is no number"},
        {"infinite height", [](ClimateRecord& r) { r.referenceHeight = INFINITY; },
         "a height that is no number"},
        {"NaN season", [](ClimateRecord& r) { r.seasons[0].durationDays = -NAN; },
         "a season length that is no number"},
    };
    // Static, because 256 records take about 260 KB, which is a lot for the stack.
    static ClimateRecord file[climateRecordCount];
    for (const Case& c : cases) {
        // The previous case has left its result in the database, so the defaults are written again
        // before they are copied as the base of the next file.
        fillClimateDefaults();
        std::memcpy(file, ClimateDatabase, sizeof file);
        fillPlausible(file[6], "Barcelona");
        fillPlausible(file[7], "Girona");
        // Only record 7 is spoiled. Its sound neighbour 6 shows that one unusable record does not
        // cost the others.
        c.damage(file[7]);
        std::string problem;
        EXPECT_FALSE(readClimateDatabase(file, sizeof file, "DB", &problem)) << c.what;
        EXPECT_NE(problem.find(std::string("1 records of the climate database DB cannot be used: "
                                           "7 (") +
                               c.fault + ")"),
                  std::string::npos)
            << c.what << ": " << problem;
        EXPECT_STREQ(ClimateDatabase[6].name, "Barcelona") << c.what;
        EXPECT_TRUE(hasNoClimateData(ClimateDatabase[7])) << c.what;
    }
    // A zone without data may hold the defaults' zeros, which lie outside the ranges.
    fillClimateDefaults();
    std::memcpy(file, ClimateDatabase, sizeof file);
    // A successful read has to clear the text, not merely leave it alone, or a caller would report
    // an old problem.
    std::string problem = "stale";
    EXPECT_TRUE(readClimateDatabase(file, sizeof file, "DB", &problem));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ClimateDatabase[9].seasons[1].dayA[valueR], 0.0f) << "kept as the defaults are";
}

// Protects the zone whose whole record fell back to zeros for one value outside the
// climate data window's ranges (R 151 in zone 6, the fallback zone): the record is kept,
// the value brought to the nearest limit and named.
TEST(ClimateDatabase, ValuesOutsideTheRangesAreKeptAtTheNearestLimitAndNamed) {
    struct Case {
        int season;
        int dayType;  // 0..2 for A..C, -1 for the season's length
        int value;
        // The number written to the file; kept is what the database must hold after reading. The
        // message names the stored number, not the limited one. Even -1e-30 counts as below 0, so
        // there is no tolerance at the limits.
        float stored;
        float kept;
        const char* named;
    };
    const Case cases[] = {
        {3, 1, valueR, 301.0f, 300.0f, "record 6 winter day type B R 301 (5..300)"},
        {1, 0, valueT, 90.0f, 40.0f, "record 6 summer day type A T 90 (-20..40)"},
        {0, 2, valueT, -30.5f, -20.0f, "record 6 spring day type C T -30.5 (-20..40)"},
        {2, 0, valueHrel, 2.0f, 10.0f, "record 6 autumn day type A Hrel 2 (10..100)"},
        {0, 1, valueE, 1e9f, 120000.0f, "record 6 spring day type B E 1e+09 (0..120000)"},
        {1, 2, valueDV, -1e-30f, 0.0f, "record 6 summer day type C dV -1e-30 (0..359)"},
        {0, -1, 0, -5.0f, 1.0f, "record 6 spring duration days -5 (1..366)"},
        {3, -1, 0, 400.0f, 366.0f, "record 6 winter duration days 400 (1..366)"},
    };
    static ClimateRecord file[climateRecordCount];
    for (const Case& c : cases) {
        fillClimateDefaults();
        std::memcpy(file, ClimateDatabase, sizeof file);
        fillPlausible(file[6], "Barcelona");
        static ClimateRecord expected;
        // Assigned apart from the declaration, since the initializer of a static variable runs
        // only once and later cases would keep the changes of earlier ones.
        expected = file[6];
        SeasonClimate& season = file[6].seasons[c.season];
        // Pointers let one assignment reach either a day value or the season's length. The
        // conditional evaluates only the chosen side, so a dayType of -1 never indexes the array,
        // and value is then ignored.
        DayValues* days[3] = {&season.dayA, &season.dayB, &season.dayC};
        (c.dayType < 0 ? season.durationDays : (*days[c.dayType])[c.value]) = c.stored;
        SeasonClimate& limited = expected.seasons[c.season];
        DayValues* limitedDays[3] = {&limited.dayA, &limited.dayB, &limited.dayC};
        (c.dayType < 0 ? limited.durationDays : (*limitedDays[c.dayType])[c.value]) = c.kept;

        std::string problem;
        EXPECT_FALSE(readClimateDatabase(file, sizeof file, "DB", &problem)) << c.named;
        EXPECT_EQ(problem,
                  std::string("The climate database DB holds 1 value outside the ranges of the "
                              "climate data window, used at the nearest limit: ") +
                      c.named + ".");
        // Comparing all the bytes also proves that no other value, name or sequence of the record
        // was touched.
        EXPECT_EQ(std::memcmp(&ClimateDatabase[6], &expected, sizeof expected), 0)
            << c.named << ": the record is kept, only the value limited";
    }

    // Many at once: the count, the first few named.
    fillClimateDefaults();
    std::memcpy(file, ClimateDatabase, sizeof file);
    for (int zone = 10; zone < 20; ++zone) {
        fillPlausible(file[zone], "Zone");
        file[zone].seasons[1].dayA[valueL] = 120.0f;
    }
    // Zone 12 now has two values outside the ranges, which makes 10 + 1 = 11. This one comes
    // fourth in the list, after the summer L of records 10, 11 and 12, so at least four have to be
    // named.
    file[12].seasons[2].dayC[valueVspeed] = 25.0f;
    std::string problem;
    EXPECT_FALSE(readClimateDatabase(file, sizeof file, "DB", &problem));
    EXPECT_NE(problem.find("holds 11 values outside the ranges"), std::string::npos) << problem;
    EXPECT_NE(problem.find(": record 10 summer day type A L 120 (10..110); record 11 "),
              std::string::npos)
        << problem;
    EXPECT_NE(problem.find("record 12 autumn day type C Vspeed 25 (0..20)"), std::string::npos)
        << problem;
    // A shortened list ends in an ellipsis, where a complete one ends in a full stop.
    EXPECT_EQ(problem.substr(problem.size() - 5), "; ...") << problem;
    for (int zone = 10; zone < 20; ++zone)
        EXPECT_EQ(ClimateDatabase[zone].seasons[1].dayA[valueL], 110.0f) << zone;
}

TEST(ClimateDatabase, TheDatabaseThatComesWithTheProgramIsSound) {
    std::string problem;
    // True rules out a short file, a value that is no number and a value outside its range, since
    // each of these makes loading return false in the tests above.
    EXPECT_TRUE(
        loadClimateDatabase(std::string(ZENTHARA_SOURCE_DIR) + "/data/ZENTHARA.DB0", &problem))
        << problem;
}

TEST(ClimateDatabase, OnlyTheExactWordMarksAZoneWithoutData) {
    ClimateRecord r{};
    const struct {
        const char* name;
        bool noData;
    } cases[] = {{"UNUSED", true},
                 {"UNUSED ", false},
                 {"unused", false},
                 {"UNUSEDX", false},
                 {"Madrid", false}};
    for (const auto& c : cases) {
        // setName clears the whole field first, so no letters of a longer name from the case
        // before remain behind the new one.
        setName(r, c.name);
        EXPECT_EQ(hasNoClimateData(r), c.noData) << "'" << c.name << "'";
    }
}

TEST(ClimateDatabase, AnnualMeanWeightsSummerAndWinterSequencesOverTwentyEightDays) {
    ClimateRecord r{};
    // Seasons 0 and 2 keep their zero bytes, so the expected mean rests on summer and winter
    // alone.
    for (int s : {1, 3}) {
        std::memcpy(r.seasons[s].sequence, "ABCABCABCABCAB", 15);
        r.seasons[s].dayA[valueT] = 10.0f;
        r.seasons[s].dayB[valueT] = 20.0f;
        r.seasons[s].dayC[valueT] = 30.0f;
    }
    // One season adds 5 * 10 + 5 * 20 + 4 * 30 = 270, so the mean is 540 / 28, about 19.29.
    EXPECT_NEAR(annualMean(r, valueT), (5 * 10.0 + 5 * 20.0 + 4 * 30.0) * 2 / 28.0, 1e-4);
    // Seven letters A, a NUL and six stale letters behind it: all 14 positions count.
    std::memcpy(r.seasons[1].sequence, "AAAAAAA\0CCCCCC", 15);
    // The NUL takes one position and counts for no day type, so 7 + 0 + 6 makes 13 of the 14.
    DayTypeCounts c = countDayTypes(r, 1);
    EXPECT_EQ(c.countA, 7);
    EXPECT_EQ(c.countB, 0);
    EXPECT_EQ(c.countC, 6);
    // Letters other than A, B and C lower the mean: the divisor stays 28.
    std::memcpy(r.seasons[1].sequence, "xxxxxxxxxxxxxx", 15);
    // Summer now adds nothing, which leaves 270 / 28, about 9.64.
    EXPECT_NEAR(annualMean(r, valueT), (5 * 10.0 + 5 * 20.0 + 4 * 30.0) / 28.0, 1e-4);
    r.seasons[3].dayB[valueDV] = 225.0f;
    // Only winter's day type B has a direction here. The result is that value itself; a mean
    // weighted by the sequence would give 5 * 225 / 28, about 40.
    EXPECT_EQ(windDirection(r), 225.0f);
}

TEST(ClimateDatabase, CopyFollowsTheFieldOrderAndClearsZoneNumbers) {
    ClimateRecord source{};
    ClimateRecord target{};
    // The filler shows which bytes the copy writes: whatever still reads 'z' afterwards was left
    // alone.
    std::memset(&target, 'z', sizeof target);
    source.spare1 = 11;
    source.zoneNumber = 42;
    source.spare2 = 12;
    source.referenceHeight = 667.0f;
    setName(source, "Madrid");
    std::strcpy(source.secondName, "Spain");
    source.padding[0] = 7;
    for (int s = 0; s < 4; ++s) {
        // Each season gets its own length and E, so a copy that mixed up the seasons would be
        // noticed.
        source.seasons[s].durationDays = 90.0f + s;
        std::strcpy(source.seasons[s].sequence, "AB");
        source.seasons[s].dayC[valueE] = 1000.0f * s;
    }
    target.zoneNumber = 9;
    copyClimateRecord(source, target);
    // The copy changes its source too: the 42 is cleared there, and neither it nor the target's
    // earlier 9 survives.
    EXPECT_EQ(source.zoneNumber, 0);
    EXPECT_EQ(target.zoneNumber, 0);
    EXPECT_EQ(target.spare1, 11);
    EXPECT_EQ(target.spare2, 12);
    EXPECT_EQ(target.referenceHeight, 667.0f);
    EXPECT_STREQ(target.name, "Madrid");
    EXPECT_EQ(target.name[7], 'z') << "bytes behind the copied NUL keep their contents";
    EXPECT_STREQ(target.secondName, "Spain");
    EXPECT_EQ(target.padding[0], 'z') << "padding is not copied";
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(target.seasons[s].durationDays, 90.0f + s);
        EXPECT_STREQ(target.seasons[s].sequence, "AB");
        // AB and its NUL fill positions 0 to 2, so position 3 is the first that the copy must not
        // write.
        EXPECT_EQ(target.seasons[s].sequence[3], 'z');
        EXPECT_EQ(target.seasons[s].dayC[valueE], 1000.0f * s);
    }
}

}  // namespace
