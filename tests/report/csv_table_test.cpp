// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/csv_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks how numbers and fields are written in the CSV tables. csvNumber gives a number of
// significant digits, csvFloat the short form of a float and csvFixed a fixed number of decimals;
// all three must ignore the locale and leave a value that is no number empty. csvText then joins
// the header and the rows, quoting where a field needs it.
TEST(CsvTableTest, NumbersAreWrittenAsPrintfInTheCLocale) {
    const struct {
        double value;
        int digits;
        const char* expected;
    } cases[] = {
        {20.5, 9, "20.5"},    {0.1f, 9, "0.100000001"}, {-0.0238027573, 9, "-0.0238027573"},
        {1.0e-7, 9, "1e-07"}, {18.0, 9, "18"},          {123456789012.0, 9, "1.23456789e+11"},
        {NAN, 9, ""},         {INFINITY, 9, ""},
    };
    for (const auto& c : cases) {
        char printed[64];
        // printf would write a word for NaN or infinity where the table has an empty field, so
        // those cases skip the comparison.
        if (std::isfinite(c.value)) {
            std::snprintf(printed, sizeof printed, "%.*g", c.digits, c.value);
            EXPECT_EQ(std::string(printed), c.expected) << "the case itself is printf's";
        }
        EXPECT_EQ(csvNumber(c.value, c.digits), c.expected) << c.value;
    }
    EXPECT_EQ(csvFloat(0.55f), "0.55");
    // Nine digits of the same float give 0.100000001 above; here the digits stop as soon as they
    // identify the float.
    EXPECT_EQ(csvFloat(0.1f), "0.1");
    EXPECT_EQ(csvFloat(-0.0238027573), "-0.023802757");
    EXPECT_EQ(std::stof(csvFloat(10.3485355f)), 10.3485355f) << "reads back as the same float";
    EXPECT_EQ(csvFloat(NAN), "");
    EXPECT_EQ(csvFixed(23.5, 1), "23.5");
    EXPECT_EQ(csvFixed(0.25, 0), "0");
    EXPECT_EQ(csvFixed(std::numeric_limits<double>::quiet_NaN(), 2), "");
}

// A locale with a decimal comma changes printf, never the table.
TEST(CsvTableTest, DecimalPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    const std::string kept = previous ? previous : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "es_ES.UTF-8", "ca_ES.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = true;
            break;
        }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(csvNumber(20.5), "20.5");
    EXPECT_EQ(csvFloat(20.5), "20.5");
    EXPECT_EQ(csvFixed(0.5, 1), "0.5");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, kept.c_str());
}

TEST(CsvTableTest, HeaderRowsAndQuotedFields) {
    CsvTable table;
    table.columns = {"season", "interior_temp_degC", "sequence"};
    table.addRow({"winter", "14.5", "BBAABBCC"});
    // A comma, a quote or a line break puts the field in quotes, and a quote inside is doubled.
    table.addRow({"a, b", "say \"no\"", "two\nlines"});
    EXPECT_EQ(csvText(table),
              "season,interior_temp_degC,sequence\n"
              "winter,14.5,BBAABBCC\n"
              "\"a, b\",\"say \"\"no\"\"\",\"two\nlines\"\n");
}

}  // namespace
