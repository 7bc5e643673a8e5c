// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/csv_table.h"

#include <charconv>
#include <cmath>

#include "project/file_replacement.h"

namespace {

// std::to_chars never reads the locale, unlike printf, which writes "20,5" in a German one.
std::string formatted(double value, std::chars_format format, int precision) {
    // NaN and infinity come back as an empty string, which leaves an empty field between two
    // commas.
    if (!std::isfinite(value)) return {};
    char text[64];
    const auto [end, problem] = std::to_chars(text, text + sizeof text, value, format, precision);
    // The buffer is too short for some fixed notation, such as 1e100 with its 101 digits; to_chars
    // then reports an error and the field stays empty.
    if (problem != std::errc()) return {};
    return std::string(text, end);
}

// A text such as a"b,c comes out as "a""b,c", while one without a comma, quote or line break stays
// unquoted.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void appendRow(std::string& out, const std::vector<std::string>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += ',';
        out += field(row[i]);
    }
    out += '\n';
}

}  // namespace

std::string csvNumber(double value, int digits) {
    return formatted(value, std::chars_format::general, digits);
}

std::string csvFloat(double value) {
    // Narrowing comes first so that to_chars picks its float overload: 0.55 then prints as 0.55,
    // where the widened double would show the digits of its rounding error.
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) return {};
    char text[64];
    const auto [end, problem] = std::to_chars(text, text + sizeof text, single);
    return problem == std::errc() ? std::string(text, end) : std::string();
}

std::string csvFixed(double value, int decimals) {
    return formatted(value, std::chars_format::fixed, decimals);
}

std::string csvText(const CsvTable& table) {
    std::string out;
    appendRow(out, table.columns);
    for (const std::vector<std::string>& row : table.rows)
        appendRow(out, row);
    return out;
}

bool writeCsvFile(const std::string& path, const CsvTable& table, std::string* error) {
    return replaceFile(path, csvText(table), error);
}
