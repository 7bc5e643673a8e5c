// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "climate/epw_file.h"
#include "support/synthetic_weather.h"

namespace {

// The line of the row of an hour (0-based) of the year: eight header lines come first.
int rowLine(int hourOfYear) {
    return 9 + hourOfYear;
}

// Writes a synthetic year as EPW text, parses it back and compares the result with the year it
// came from. The second half parses the same year again with the city in another encoding.
TEST(EpwFile, ReadsThePlaceAndTheHoursInCalendarOrder) {
    SyntheticYear year = syntheticYear();
    // A hex escape takes in every hex digit that follows it. Here each one is followed by a letter
    // that is no hex digit or by another escape; a name with a letter from a to f after an escape
    // would need a split literal.
    const std::string city = "S\xc3\xa3o Br\xc3\xa1s";  // UTF-8 stays UTF-8
    year.city = city;
    EpwFile file;
    std::string error;
    // An assertion rather than an expectation, because the checks below mean nothing without a
    // parsed file.
    ASSERT_TRUE(parseEpw(epwText(year), "test.epw", file, &error)) << error;
    EXPECT_EQ(file.place.city, city);
    EXPECT_EQ(file.place.country, "ITA");
    EXPECT_EQ(file.place.source, "Synthetic");
    EXPECT_EQ(file.place.station, "160590");
    EXPECT_DOUBLE_EQ(file.place.latitude, 45.07);
    EXPECT_DOUBLE_EQ(file.place.longitude, 7.69);
    EXPECT_DOUBLE_EQ(file.place.timeZone, 1.0);
    EXPECT_DOUBLE_EQ(file.place.elevation, 239.0);
    EXPECT_NE(file.comments.find("synthetic year"), std::string::npos) << file.comments;
    EXPECT_FALSE(file.leapYear);
    ASSERT_EQ(file.hours.size(), 8760u);
    // The first and the last hour are among the samples, so a shift by one row at either end would
    // show.
    for (int i : {0, 13, 4000, 8759}) {
        const SyntheticHour& h = year.hours[i];
        const EpwHour& got = file.hours[i];
        EXPECT_FLOAT_EQ(got.dryBulb, static_cast<float>(h.dryBulb)) << i;
        EXPECT_FLOAT_EQ(got.relativeHumidity, static_cast<float>(h.humidity)) << i;
        EXPECT_FLOAT_EQ(got.globalHorizontal, static_cast<float>(h.global)) << i;
        EXPECT_FLOAT_EQ(got.directNormal, static_cast<float>(h.direct)) << i;
        EXPECT_FLOAT_EQ(got.diffuseHorizontal, static_cast<float>(h.diffuse)) << i;
        EXPECT_FLOAT_EQ(got.windDirection, static_cast<float>(h.direction)) << i;
        EXPECT_FLOAT_EQ(got.windSpeed, static_cast<float>(h.speed)) << i;
    }

    // A Latin-1 name of an older file becomes UTF-8.
    std::vector<std::string> lines = epwLines(year);
    // In Latin-1 the two accented letters take one byte each, E3 and E1, followed by plain
    // letters, which is not valid UTF-8. The search must find the city in the LOCATION line
    // exactly as written, since replace throws on a position of npos.
    lines[0].replace(lines[0].find(city), city.size(), "S\xe3o Br\xe1s");
    ASSERT_TRUE(parseEpw(joinedLines(lines), "test.epw", file, &error)) << error;
    EXPECT_EQ(file.place.city, city);
}

TEST(EpwFile, ALeapYearHoldsTwentyNineFebruary) {
    const SyntheticYear year = syntheticYear(true);
    EpwFile file;
    std::string error;
    ASSERT_TRUE(parseEpw(epwText(year), "leap.epw", file, &error)) << error;
    EXPECT_TRUE(file.leapYear);
    ASSERT_EQ(file.hours.size(), 8784u);
    EXPECT_EQ(epwDayCount(file), 366);
    // 59 days of 24 hours come before 29 February, so its first hour has index 1416 and its
    // twelfth index 1427. In a common year the same index would fall on 1 March.
    const int february29Noon = (31 + 28) * 24 + 11;
    EXPECT_FLOAT_EQ(file.hours[february29Noon].dryBulb,
                    static_cast<float>(year.hours[february29Noon].dryBulb));
}

// A file whose rows begin on another day (a southern-hemisphere year from 1 July) is a
// year all the same; its hours come out in calendar order.
TEST(EpwFile, RowsBeginningOnAnotherDayComeOutInCalendarOrder) {
    const SyntheticYear year = syntheticYear();
    std::vector<std::string> lines = epwLines(year);
    // 181 days lie before 1 July in a common year, so its first hour has index 4344.
    const int july1 = (31 + 28 + 31 + 30 + 31 + 30) * 24;
    // Only the rows turn; the eight header lines stay in front. The row of index 4344 becomes the
    // first one, and the January to June rows follow those of December.
    std::rotate(lines.begin() + 8, lines.begin() + 8 + july1, lines.end());
    EpwFile file;
    std::string error;
    ASSERT_TRUE(parseEpw(joinedLines(lines), "july.epw", file, &error)) << error;
    ASSERT_EQ(file.hours.size(), 8760u);
    // Indices 4343 and 4344 are the two sides of the cut: the first stands last in the turned file
    // and the second stands first.
    for (int i : {0, july1 - 1, july1, 8759})
        EXPECT_FLOAT_EQ(file.hours[i].dryBulb, static_cast<float>(year.hours[i].dryBulb)) << i;
}

TEST(EpwFile, MissingValueCodesBecomeMissingValues) {
    const SyntheticYear year = syntheticYear();
    std::vector<std::string> lines = epwLines(year);
    // Dry bulb, humidity, global, direct, diffuse, direction, speed at their codes.
    const int hour = 4000;
    // A reference, so that rebuilding the row below changes the text that is parsed.
    std::string& row = lines[8 + hour];
    std::vector<std::string> fields;
    // The loop ends only by its break. At the last field comma is npos, the length passed to
    // substr is cut to the end of the row, and the break comes before npos + 1 could wrap start
    // back to 0.
    for (std::size_t start = 0, comma;; start = comma + 1) {
        comma = row.find(',', start);
        fields.push_back(row.substr(start, comma - start));
        if (comma == std::string::npos) break;
    }
    // These indices count from 0, so dry bulb, the seventh field, is fields[6]; replaceField in
    // the next test counts from 1.
    fields[6] = "99.9";
    fields[8] = "999";
    fields[13] = "9999";
    fields[14] = "9999";
    fields[15] = "9999";
    fields[20] = "999";
    // Written with a decimal, unlike the other 999 codes, and still expected to count as missing.
    fields[21] = "999.0";
    row.clear();
    for (std::size_t f = 0; f < fields.size(); ++f)
        row += (f ? "," : "") + fields[f];
    EpwFile file;
    std::string error;
    ASSERT_TRUE(parseEpw(joinedLines(lines), "missing.epw", file, &error)) << error;
    const EpwHour& h = file.hours[hour];
    for (float value : {h.dryBulb, h.relativeHumidity, h.globalHorizontal, h.directNormal,
                        h.diffuseHorizontal, h.windDirection, h.windSpeed})
        EXPECT_TRUE(epwValueMissing(value));
    // The codes touch one row only, so the next hour must keep its value.
    EXPECT_FALSE(epwValueMissing(file.hours[hour + 1].dryBulb));
}

// Every fault is refused with the line that holds it, and the file read before stays.
TEST(EpwFile, FaultsAreRefusedWithTheirLine) {
    const SyntheticYear year = syntheticYear();
    const std::vector<std::string> good = epwLines(year);
    // Fields count from 1. The loop steps over field - 1 commas: in "a,b,c" field 2 starts at 2
    // and ends at 3, so "b" is replaced. The row must have the field, because a comma not found
    // would turn npos + 1 into 0 and start over at the beginning of the row.
    auto replaceField = [](std::string& row, int field, const std::string& value) {
        std::size_t start = 0;
        for (int f = 1; f < field; ++f)
            start = row.find(',', start) + 1;
        const std::size_t end = row.find(',', start);
        row.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
    };
    const struct {
        const char* fault;
        std::function<void(std::vector<std::string>&)> change;
        int line;
        const char* says;
    } cases[] = {
        {"an empty file", [](auto& l) { l.clear(); }, 1, "no EPW"},
        {"a text of another kind",
         [](auto& l) {
             l = {"Date,Time,Temperature", "2023-01-01,00:00,4.5"};
         },
         1, "no EPW"},
        {"a city that is empty", [&](auto& l) { replaceField(l[0], 2, ""); }, 1, "names no place"},
        {"a LOCATION line cut short", [](auto& l) { l[0] = "LOCATION,Testville,-,ITA"; }, 1,
         "fields instead of 9"},
        {"a latitude that is no number", [&](auto& l) { replaceField(l[0], 7, "45N"); }, 1,
         "latitude"},
        {"a latitude beyond the pole", [&](auto& l) { replaceField(l[0], 7, "95"); }, 1, "outside"},
        {"a header line missing", [](auto& l) { l.erase(l.begin() + 3); }, 4,
         "GROUND TEMPERATURES"},
        {"a header that ends the file", [](auto& l) { l.resize(5); }, 6, "COMMENTS 1"},
        {"half-hourly records", [](auto& l) { l[7] = "DATA PERIODS,1,2,Data,Sunday, 1/ 1,12/31"; },
         8, "2 records per hour"},
        {"a dry bulb that is no number", [&](auto& l) { replaceField(l[8 + 100], 7, "warm"); },
         rowLine(100), "dry-bulb"},
        {"a humidity written NaN", [&](auto& l) { replaceField(l[8 + 200], 9, "nan"); },
         rowLine(200), "no number"},
        {"a wind speed written 3;5", [&](auto& l) { replaceField(l[8 + 300], 22, "3;5"); },
         rowLine(300), "wind speed"},
        {"a humidity above its range", [&](auto& l) { replaceField(l[8 + 400], 9, "150"); },
         rowLine(400), "outside 0..110"},
        {"a negative irradiance", [&](auto& l) { replaceField(l[8 + 500], 14, "-4"); },
         rowLine(500), "global horizontal"},
        {"a month that is no whole number", [&](auto& l) { replaceField(l[8 + 600], 2, "1.5"); },
         rowLine(600), "month"},
        {"a row of few fields", [](auto& l) { l[8 + 700] = "2023,1,30,5,60,x,3.1"; }, rowLine(700),
         "7 fields"},
        {"a missing row", [](auto& l) { l.erase(l.begin() + 8 + 1000); }, rowLine(1000),
         "the hour after"},
        {"a row twice", [](auto& l) { l.insert(l.begin() + 8 + 50, l[8 + 50]); }, rowLine(51),
         "the hour after"},
        {"a first row at hour 5", [](auto& l) { l.erase(l.begin() + 8, l.begin() + 12); },
         rowLine(0), "begin at hour 1"},
        {"a day that does not exist", [&](auto& l) { replaceField(l[8 + 800], 3, "32"); },
         rowLine(800), "no hour of a year"},
        {"a file cut short", [](auto& l) { l.resize(8 + 5000); }, rowLine(4999),
         "ends after 5000 hourly rows"},
        {"a row beyond the year",
         [](auto& l) { l.push_back("2024,1,1,1" + l[8].substr(l[8].find(",60,"))); }, rowLine(8760),
         "more than a year"},
        {"an empty line among the rows", [](auto& l) { l[8 + 900] = ""; }, rowLine(900),
         "empty line"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that the faults do not add up.
        std::vector<std::string> lines = good;
        c.change(lines);
        EpwFile file;
        // A mark that parsing must leave alone, since a refused file may not be half written into
        // the caller's object.
        file.place.city = "kept";
        std::string error;
        EXPECT_FALSE(parseEpw(joinedLines(lines), "bad.epw", file, &error)) << c.fault;
        EXPECT_EQ(file.place.city, "kept") << c.fault << ": a refused file changes nothing";
        EXPECT_NE(error.find("bad.epw, line " + std::to_string(c.line) + ":"), std::string::npos)
            << c.fault << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.fault << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.fault << ": one line";
    }
}

// The typical years of the European Commission's photovoltaic service write the header
// line HOLIDAYS/DAYLIGHT SAVING, which was once refused; header keywords are read in any
// case, with or without fields.
TEST(EpwFile, HeaderLinesAreKnownByTheKeywordsTheirProducersWrite) {
    const SyntheticYear year = syntheticYear();
    // Here line is an index into the lines, counted from 0, so 4 is the fifth line of the file.
    const struct {
        int line;
        const char* header;
    } cases[] = {
        {4, "HOLIDAYS/DAYLIGHT SAVING,No,0,0,0"},
        {4, "holidays/daylight savings,No,0,0,0"},
        {1, "DESIGN CONDITIONS"},
        {2, "TYPICAL/EXTREME PERIODS,0"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = epwLines(year);
        lines[c.line] = c.header;
        EpwFile file;
        std::string error;
        EXPECT_TRUE(parseEpw(joinedLines(lines), "header.epw", file, &error))
            << c.header << ": " << error;
        EXPECT_EQ(file.hours.size(), 8760u) << c.header;
    }
    std::vector<std::string> lines = epwLines(year);
    lines[4] = "HOLIDAYS,No,0,0,0";
    EpwFile file;
    std::string error;
    EXPECT_FALSE(parseEpw(joinedLines(lines), "header.epw", file, &error));
    EXPECT_NE(error.find("line 5: the header line HOLIDAYS/DAYLIGHT SAVINGS is expected"),
              std::string::npos)
        << error;
}

TEST(EpwFile, BlankLinesMayEndTheFileAndLineEndsMayBeBare) {
    std::string text = epwText(syntheticYear());
    std::string bare;
    // Dropping each carriage return leaves line ends of a bare newline.
    for (char c : text)
        if (c != '\r') bare += c;
    EpwFile file;
    std::string error;
    // The three bytes in front are the UTF-8 byte order mark, which must not become part of the
    // LOCATION keyword. Blank lines are accepted here because no row follows them; the fault cases
    // refuse one among the rows.
    EXPECT_TRUE(parseEpw("\xEF\xBB\xBF" + bare + "\n\n", "bare.epw", file, &error)) << error;
    EXPECT_EQ(file.hours.size(), 8760u);
}

TEST(EpwFile, PathsThatAreNoFileAreRefused) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::string folder =
        std::filesystem::temp_directory_path() / ("zenthara-epw-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    EpwFile file;
    std::string error;
    EXPECT_FALSE(readEpwFile(folder + "/absent.epw", file, &error));
    EXPECT_NE(error.find("absent.epw"), std::string::npos) << error;
    // A folder exists and has a path like a file, so it needs a refusal of its own that says what
    // it is.
    EXPECT_FALSE(readEpwFile(folder, file, &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    ASSERT_TRUE(writeTextFile(folder + "/year.epw", epwText(syntheticYear())));
    // The counterpart to the refusals: a real file in the same folder is read into the same
    // object.
    EXPECT_TRUE(readEpwFile(folder + "/year.epw", file, &error)) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
