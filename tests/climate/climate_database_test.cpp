#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "climate/climate_database.h"

namespace {

void setName(ClimateRecord& record, const char* name) {
    std::memset(record.name, 0, sizeof record.name);
    std::strcpy(record.name, name);
}

TEST(ClimateDatabase, DefaultsWithoutAFile) {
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
    EXPECT_EQ(ClimateDatabase[1].referenceHeight, 0.0f);
}

TEST(ClimateDatabase, BadRecordsFallBackToTheDefaults) {
    struct Case {
        const char* what;
        void (*damage)(ClimateRecord&);
        const char* fault;
    };
    const Case cases[] = {
        {"NaN humidity", [](ClimateRecord& r) { r.seasons[2].dayB[valueHrel] = NAN; }, "no number"},
        {"infinite height", [](ClimateRecord& r) { r.referenceHeight = INFINITY; }, "no number"},
        {"temperature 90", [](ClimateRecord& r) { r.seasons[1].dayA[valueT] = 90.0f; }, "outside"},
        {"negative season", [](ClimateRecord& r) { r.seasons[0].durationDays = -5.0f; }, "outside"},
    };
    static ClimateRecord file[climateRecordCount];
    for (const Case& c : cases) {
        fillClimateDefaults();
        std::memcpy(file, ClimateDatabase, sizeof file);
        fillPlausible(file[6], "Barcelona");
        fillPlausible(file[7], "Girona");
        c.damage(file[7]);
        std::string problem;
        EXPECT_FALSE(readClimateDatabase(file, sizeof file, "DB", &problem)) << c.what;
        EXPECT_NE(problem.find("1 records of the climate database DB cannot be used: 7 ("),
                  std::string::npos)
            << c.what << ": " << problem;
        EXPECT_NE(problem.find(c.fault), std::string::npos) << c.what << ": " << problem;
        EXPECT_STREQ(ClimateDatabase[6].name, "Barcelona") << c.what;
        EXPECT_TRUE(hasNoClimateData(ClimateDatabase[7])) << c.what;
    }
    // A zone without data may hold the defaults' zeros, which lie outside the ranges.
    fillClimateDefaults();
    std::memcpy(file, ClimateDatabase, sizeof file);
    std::string problem = "stale";
    EXPECT_TRUE(readClimateDatabase(file, sizeof file, "DB", &problem));
    EXPECT_EQ(problem, "");
}

TEST(ClimateDatabase, TheDatabaseThatComesWithTheProgramIsSound) {
    std::string problem;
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
        setName(r, c.name);
        EXPECT_EQ(hasNoClimateData(r), c.noData) << "'" << c.name << "'";
    }
}

TEST(ClimateDatabase, AnnualMeanWeightsSummerAndWinterSequencesOverTwentyEightDays) {
    ClimateRecord r{};
    for (int s : {1, 3}) {
        std::memcpy(r.seasons[s].sequence, "ABCABCABCABCAB", 15);
        r.seasons[s].dayA[valueT] = 10.0f;
        r.seasons[s].dayB[valueT] = 20.0f;
        r.seasons[s].dayC[valueT] = 30.0f;
    }
    EXPECT_NEAR(annualMean(r, valueT), (5 * 10.0 + 5 * 20.0 + 4 * 30.0) * 2 / 28.0, 1e-4);
    // Seven letters A, a NUL and six stale letters behind it: all 14 positions count.
    std::memcpy(r.seasons[1].sequence, "AAAAAAA\0CCCCCC", 15);
    DayTypeCounts c = countDayTypes(r, 1);
    EXPECT_EQ(c.countA, 7);
    EXPECT_EQ(c.countB, 0);
    EXPECT_EQ(c.countC, 6);
    // Letters other than A, B and C lower the mean: the divisor stays 28.
    std::memcpy(r.seasons[1].sequence, "xxxxxxxxxxxxxx", 15);
    EXPECT_NEAR(annualMean(r, valueT), (5 * 10.0 + 5 * 20.0 + 4 * 30.0) / 28.0, 1e-4);
    r.seasons[3].dayB[valueDV] = 225.0f;
    EXPECT_EQ(windDirection(r), 225.0f);
}

TEST(ClimateDatabase, CopyFollowsTheFieldOrderAndClearsZoneNumbers) {
    ClimateRecord source{};
    ClimateRecord target{};
    std::memset(&target, 'z', sizeof target);
    source.spare1 = 11;
    source.zoneNumber = 42;
    source.spare2 = 12;
    source.referenceHeight = 667.0f;
    setName(source, "Madrid");
    std::strcpy(source.secondName, "Spain");
    source.padding[0] = 7;
    for (int s = 0; s < 4; ++s) {
        source.seasons[s].durationDays = 90.0f + s;
        std::strcpy(source.seasons[s].sequence, "AB");
        source.seasons[s].dayC[valueE] = 1000.0f * s;
    }
    target.zoneNumber = 9;
    copyClimateRecord(source, target);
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
        EXPECT_EQ(target.seasons[s].sequence[3], 'z');
        EXPECT_EQ(target.seasons[s].dayC[valueE], 1000.0f * s);
    }
}

}  // namespace
