// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers behind a picture as a CSV table for a spreadsheet or a plotting library:
// UTF-8, a header row, a comma between fields and a point for decimals whatever the
// locale, one line feed after each row.

#include <string>
#include <vector>

struct CsvTable {
    // The header: each column's name with its unit after an underscore ("interior_temp_degC");
    // a column without unit has its name alone.
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    void addRow(std::vector<std::string> row) { rows.push_back(std::move(row)); }
};

// A number as printf's "%.<digits>g" writes it in the C locale; an empty field for a value
// that is no finite number, which a spreadsheet reads as a missing value.
std::string csvNumber(double value, int digits = 9);
// A value as the single-precision number the program keeps, in the fewest digits that
// read back as that number ("0.55", not "0.550000012"); empty when it is no finite number.
std::string csvFloat(double value);
// A number with a fixed count of decimals, as "%.<decimals>f" in the C locale; empty
// for a value that is no finite number.
std::string csvFixed(double value, int decimals);

// The whole table; a field with a comma, a quote or a line break is quoted, its quotes
// doubled.
std::string csvText(const CsvTable& table);

// Writes csvText through a temporary created beside path (file_replacement.h); false with
// a message in *error.
bool writeCsvFile(const std::string& path, const CsvTable& table, std::string* error = nullptr);
