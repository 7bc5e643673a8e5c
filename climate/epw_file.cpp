// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/epw_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "project/regular_file.h"
#include "project/text_encoding.h"

namespace {

// A year of hourly rows is about 1.6 MB; anything much larger is no hourly file.
constexpr long long largestFile = 16 * 1024 * 1024;
constexpr int hoursPerDay = 24;
// February has 29 days here whatever the file's year, so a date has the same place in the calendar
// in common and leap years. readRows takes the unused day out at the end.
constexpr int daysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Day 59 (0-based) of a leap year's calendar is 29 February.
constexpr int february29 = 59;

// The seven header lines after LOCATION, in their order: each line's keyword as the
// format names it, and another spelling that producers of the files write (the typical
// years of the European Commission's photovoltaic geographical information service write
// "HOLIDAYS/DAYLIGHT SAVING"), or nullptr.
struct HeaderKeyword {
    const char* name;
    const char* alsoWritten;
};
// readHeader takes the comments from entries 4 and 5 and the data periods from entry 6 by index,
// so a changed order here needs the same change there. The keywords must stay in capitals, as
// startsWithKeyword raises the line's letters but not these.
constexpr HeaderKeyword headerKeywords[7] = {
    {"DESIGN CONDITIONS", nullptr},   {"TYPICAL/EXTREME PERIODS", nullptr},
    {"GROUND TEMPERATURES", nullptr}, {"HOLIDAYS/DAYLIGHT SAVINGS", "HOLIDAYS/DAYLIGHT SAVING"},
    {"COMMENTS 1", nullptr},          {"COMMENTS 2", nullptr},
    {"DATA PERIODS", nullptr},
};

// A field of an hourly row that the import reads: its 1-based place, its name, the
// code from which on the format marks it missing (0: never missing) and its range.
struct RowField {
    int place;
    const char* name;
    // Compared before the range, so a missing code may lie above upper without being refused.
    double missingFrom;
    double lower;
    double upper;
};
// With these limits 99.9 is read as missing, while 80 lies below the missing code but above the
// range and is refused.
constexpr RowField dryBulbField{7, "dry-bulb temperature", 99.9, -70.0, 70.0};
constexpr RowField humidityField{9, "relative humidity", 999.0, 0.0, 110.0};
// No hour brings more than the extraterrestrial irradiance (below 1,420 W/m2).
constexpr RowField globalField{14, "global horizontal irradiance", 9999.0, 0.0, 1500.0};
constexpr RowField directField{15, "direct normal irradiance", 9999.0, 0.0, 1500.0};
constexpr RowField diffuseField{16, "diffuse horizontal irradiance", 9999.0, 0.0, 1500.0};
constexpr RowField directionField{21, "wind direction", 999.0, 0.0, 360.0};
constexpr RowField speedField{22, "wind speed", 999.0, 0.0, 40.0};
// The highest place among the fields above. readRows checks a row against it once and readValue
// then indexes without a check, so a field further right needs a higher number here.
constexpr int fieldsNeeded = 22;

// The result is a view into the same characters, valid as long as they are. Other control
// characters stay; nextLine has already taken off the carriage return.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The fields are views into line, untrimmed. Quotes have no meaning, so a comma inside them still
// splits. There is at least one field, even for an empty line, and empty fields keep their places:
// "a,,b" gives three and "a," gives two.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// The number a field holds, in the format's C notation whatever the program's locale;
// false for anything else, infinities and NaN among it.
bool readNumber(std::string_view field, double& value) {
    field = trimmed(field);
    // from_chars takes a minus sign but no plus sign, so "+5.5" would be refused without this.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end must be reached, or "12abc" would pass as 12. In that case value has already been
    // overwritten, so a caller may use it only after true.
    return fault == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

// Goes through readNumber, so "1.0" and "1e3" count as whole numbers too. The limit of 1e6 is
// tested before the cast, since converting a double outside the range of int is undefined. On
// false, value is left as it was.
bool readWhole(std::string_view field, int& value) {
    double number;
    if (!readNumber(field, number) || number != std::floor(number) || std::fabs(number) > 1e6)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Ignores the case of ASCII letters in the line, independent of the locale; keyword itself must be
// given in capitals.
bool startsWithKeyword(std::string_view line, std::string_view keyword) {
    line = trimmed(line);
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != keyword[i]) return false;
    }
    // The keyword must end the line or be followed by a comma, so "COMMENTS 10" does not pass for
    // "COMMENTS 1".
    return line.size() == keyword.size() || line[keyword.size()] == ',';
}

// The lead byte gives the number of continuation bytes, each of which must have the form 10xxxxxx.
// This tells most Latin-1 text apart: the "ü" of a Latin-1 "Zürich" is the single byte 0xFC, which
// is no lead byte here, so placeText converts the field.
bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // Lead bytes 0xC0 and 0xC1 could only spell ASCII in two bytes and are refused. The length
        // test must come before the loop below, which reads up to extra bytes past i.
        if (extra < 0 || (extra == 1 && lead < 0xC2) || (extra > 0 && i + extra >= text.size()))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += 1 + extra;
    }
    return true;
}

// A text of the LOCATION line in UTF-8: files of the libraries are ASCII or UTF-8, older
// ones Latin-1, which is read as Windows-1252. Control characters become blanks.
std::string placeText(std::string_view field) {
    // Decided field by field, so one field in the older encoding does not change how the others
    // are read.
    std::string text = validUtf8(field) ? std::string(field) : fromWindows1252(field);
    // The cast matters where char is signed: without it the bytes of every non-ASCII character
    // would be negative, count as below 0x20 and be blanked.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return std::string(trimmed(text));
}

// For fault messages: at most 40 bytes of the field, so that a long line of some other file does
// not swamp the message, with control characters blanked by placeText.
std::string quoted(std::string_view field) {
    field = trimmed(field);
    std::string text = placeText(field.substr(0, 40));
    if (field.size() > 40) text += "...";
    return "\"" + text + "\"";
}

// Day of a leap year's calendar (0..365) of a date; -1 for a date that does not exist.
int leapCalendarDay(int month, int day) {
    // The month is tested before it indexes the table. As an example, 1 March gives 31 + 29 + 1 -
    // 1 = 60, and 31 December gives 365.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth[month - 1]) return -1;
    int days = 0;
    for (int m = 0; m < month - 1; ++m)
        days += daysInMonth[m];
    return days + day - 1;
}

// The date after (month, day) in a year with a 29 February; the caller also accepts
// 1 March after 28 February.
void nextDate(int& month, int& day) {
    // Both arguments are changed in place. After 31 December the month becomes 12 % 12 + 1 = 1, so
    // a file may run from one calendar year's end into January.
    if (++day > daysInMonth[month - 1]) {
        day = 1;
        month = month % 12 + 1;
    }
}

// Reads one text once, from front to back. The header and the rows both draw their lines from
// nextLine, which moves position_ and lineNumber_, so they must run in file order. The first fault
// puts its text in message_, and false then travels up through each caller to read.
class Reader {
  public:
    Reader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    // Everything is gathered in a local result, so the caller's file stays untouched when any line
    // is refused.
    bool read(EpwFile& file, std::string* error) {
        EpwFile result;
        const bool ok = readHeader(result) && readRows(result);
        if (!ok) {
            if (error) *error = message_;
            return false;
        }
        file = std::move(result);
        if (error) error->clear();
        return true;
    }

  private:
    // Returns false in every case, so that a caller can record the fault and leave with one return
    // statement. A line of 0 leaves the line number out.
    bool fault(int line, const std::string& what) {
        message_ = name_ + (line > 0 ? ", line " + std::to_string(line) : "") + ": " + what;
        return false;
    }

    // The next line without its line break; false at the end of the text.
    bool nextLine(std::string_view& line) {
        // A text that ends in a line break gives no extra empty line after it. Without a final
        // break, position_ ends one past the size, hence the comparison with >=.
        if (position_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(position_, end - position_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        position_ = end + 1;
        // From here on lineNumber_ is the 1-based number of the line just handed out, which the
        // faults report.
        ++lineNumber_;
        return true;
    }

    bool readHeader(EpwFile& file) {
        // A UTF-8 byte order mark has to go before the first line is read, or LOCATION would not
        // be found at its start.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
        std::string_view line;
        if (!nextLine(line) || !startsWithKeyword(line, "LOCATION"))
            return fault(1, "this is no EPW weather file: its first line is no LOCATION line");
        if (!readLocation(splitFields(line), file.place)) return false;
        for (int k = 0; k < 7; ++k) {
            const HeaderKeyword& keyword = headerKeywords[k];
            if (!nextLine(line))
                return fault(lineNumber_ + 1,
                             std::string("the file ends before its header line ") + keyword.name);
            if (!startsWithKeyword(line, keyword.name) &&
                !(keyword.alsoWritten && startsWithKeyword(line, keyword.alsoWritten)))
                return fault(lineNumber_, std::string("the header line ") + keyword.name +
                                              " is expected here, not " + quoted(line));
            const std::vector<std::string_view> fields = splitFields(line);
            // COMMENTS 1 and COMMENTS 2 are free text, so the commas at which splitFields cut them
            // are put back: "COMMENTS 1,a,b" gives "a,b".
            if (k == 4 || k == 5) {
                std::string comment;
                for (std::size_t f = 1; f < fields.size(); ++f)
                    comment += (f > 1 ? "," : "") + std::string(fields[f]);
                // placeText runs on each comment by itself; run over the joined text it would turn
                // the line break between the two into a blank.
                file.comments += (k == 5 ? "\n" : "") + placeText(comment);
            }
            if (k == 6 && !readDataPeriods(fields)) return false;
        }
        return true;
    }

    bool readLocation(const std::vector<std::string_view>& fields, EpwPlace& place) {
        // Ten, because the keyword is a field too. Further fields are ignored.
        if (fields.size() < 10)
            return fault(1, "the LOCATION line holds " + std::to_string(fields.size() - 1) +
                                " fields instead of 9 (city, region, country, source, station, "
                                "latitude, longitude, time zone, elevation)");
        place.city = placeText(fields[1]);
        place.region = placeText(fields[2]);
        place.country = placeText(fields[3]);
        place.source = placeText(fields[4]);
        place.station = placeText(fields[5]);
        if (place.city.empty() || place.city == "-")
            return fault(1, "the LOCATION line names no place (its city is empty)");
        // Each number is written straight into place before its range is checked. A value out of
        // range does not reach the caller, as read then drops its whole result.
        const struct {
            std::string_view field;
            const char* name;
            double lower, upper;
            double* value;
        } numbers[] = {
            {fields[6], "latitude", -90.0, 90.0, &place.latitude},
            {fields[7], "longitude", -180.0, 180.0, &place.longitude},
            {fields[8], "time zone", -12.0, 14.0, &place.timeZone},
            {fields[9], "elevation", -1000.0, 9999.9, &place.elevation},
        };
        for (const auto& n : numbers) {
            if (!readNumber(n.field, *n.value))
                return fault(1, std::string("the ") + n.name + " of the LOCATION line " +
                                    quoted(n.field) + " is no number");
            if (*n.value < n.lower || *n.value > n.upper) {
                char range[64];
                std::snprintf(range, sizeof range, " lies outside %g..%g", n.lower, n.upper);
                return fault(1, std::string("the ") + n.name + " of the LOCATION line " +
                                    quoted(n.field) + range);
            }
        }
        return true;
    }

    // More than one data period is accepted; whether the rows make up a single unbroken year is
    // settled by readRows. The size test comes first in the condition, as it guards both fields[1]
    // and fields[2].
    bool readDataPeriods(const std::vector<std::string_view>& fields) {
        int periods = 0, perHour = 0;
        if (fields.size() < 3 || !readWhole(fields[1], periods) || periods < 1)
            return fault(lineNumber_, "the DATA PERIODS line gives no number of data periods");
        if (!readWhole(fields[2], perHour) || perHour < 1)
            return fault(lineNumber_, "the DATA PERIODS line gives no number of records per hour");
        if (perHour != 1)
            return fault(lineNumber_, "the file holds " + std::to_string(perHour) +
                                          " records per hour; only hourly files can be imported");
        return true;
    }

    // Leaves NaN in value for a missing code and returns true; false means the file is refused.
    // The row must already be known to hold fieldsNeeded fields.
    bool readValue(const std::vector<std::string_view>& fields, const RowField& field,
                   float& value) {
        double number;
        const std::string_view text = fields[field.place - 1];
        // An empty field ends here as well: missing values must be written as their code, not left
        // blank.
        if (!readNumber(text, number))
            return fault(lineNumber_, "the " + std::string(field.name) + " (field " +
                                          std::to_string(field.place) + ") " + quoted(text) +
                                          " is no number");
        // This must precede the range check, because the codes lie above the ranges: an irradiance
        // of 9999 becomes NaN, while 1600 is refused.
        if (number >= field.missingFrom) {
            value = std::nanf("");
            return true;
        }
        if (number < field.lower || number > field.upper) {
            char range[64];
            std::snprintf(range, sizeof range, " lies outside %g..%g", field.lower, field.upper);
            return fault(lineNumber_, "the " + std::string(field.name) + " (field " +
                                          std::to_string(field.place) + ") " + quoted(text) +
                                          range);
        }
        value = static_cast<float>(number);
        return true;
    }

    // Puts each row in the slot of its date in a leap year's calendar. The rows may start on any
    // day, but each must be the hour after the one before, and their number must be exactly a
    // year, so no slot is filled twice and none is left out. The hours therefore come out from 1
    // January on, whatever date the file starts with.
    bool readRows(EpwFile& file) {
        std::vector<EpwHour> calendar(366 * hoursPerDay);
        int rows = 0;
        int month = 0, day = 0, hour = 0;  // the date and hour of the previous row
        // Set by the first row dated 29 February and not by the year column.
        bool leap = false;
        std::string_view line;
        while (nextLine(line)) {
            if (trimmed(line).empty()) {
                // Blank lines may end the file, but not stand among its rows.
                const int blank = lineNumber_;
                // Reads on to the end of the text. The number of the first blank line was saved
                // because nextLine moves lineNumber_ on.
                while (nextLine(line))
                    if (!trimmed(line).empty())
                        return fault(blank, "an empty line stands among the hourly rows");
                break;
            }
            const std::vector<std::string_view> fields = splitFields(line);
            if (static_cast<int>(fields.size()) < fieldsNeeded)
                return fault(lineNumber_, "the hourly row holds " + std::to_string(fields.size()) +
                                              " fields; the import needs the first " +
                                              std::to_string(fieldsNeeded) + " of its 35");
            // The year must be a whole number but is otherwise unused: typical years join months
            // taken from different years.
            int year, rowMonth, rowDay, rowHour;
            const struct {
                std::string_view text;
                const char* name;
                int* value;
            } stamps[] = {{fields[0], "year", &year},
                          {fields[1], "month", &rowMonth},
                          {fields[2], "day", &rowDay},
                          {fields[3], "hour", &rowHour}};
            for (int k = 0; k < 4; ++k)
                if (!readWhole(stamps[k].text, *stamps[k].value))
                    return fault(lineNumber_, std::string("the ") + stamps[k].name + " (field " +
                                                  std::to_string(k + 1) + ") " +
                                                  quoted(stamps[k].text) + " is no whole number");
            const int calendarDay = leapCalendarDay(rowMonth, rowDay);
            if (calendarDay < 0 || rowHour < 1 || rowHour > hoursPerDay)
                return fault(lineNumber_, "the row is dated " +
                                              dateText(rowMonth, rowDay, rowHour) +
                                              ", which is no hour of a year");
            // Worked out anew for each row, since leap may have changed with the row before.
            const int yearRows = leap ? 366 * hoursPerDay : 365 * hoursPerDay;
            if (rows == 0) {
                if (rowHour != 1)
                    return fault(lineNumber_, "the first hourly row is dated " +
                                                  dateText(rowMonth, rowDay, rowHour) +
                                                  "; the rows begin at hour 1 of a day");
            } else {
                int nextMonth = month, nextDay = day, nextHour = hour + 1;
                if (nextHour > hoursPerDay) {
                    nextHour = 1;
                    nextDate(nextMonth, nextDay);
                }
                // After 28 February hour 24 two dates are valid: 29 February, which nextDate
                // gives, and 1 March in a year without that day. The second is accepted only while
                // no 29 February has been read.
                const bool skipsLeapDay = month == 2 && day == 28 && hour == hoursPerDay &&
                                          rowMonth == 3 && rowDay == 1 && rowHour == 1;
                const bool expected =
                    (rowMonth == nextMonth && rowDay == nextDay && rowHour == nextHour) ||
                    (skipsLeapDay && !leap);
                if (!expected)
                    return fault(lineNumber_,
                                 "the row is dated " + dateText(rowMonth, rowDay, rowHour) +
                                     ", but the hour after " + dateText(month, day, hour) + " is " +
                                     dateText(nextMonth, nextDay, nextHour));
                const bool leapDay = rowMonth == 2 && rowDay == 29;
                // The exception serves a leap year's file that starts on 1 March. Its first 365
                // days end on 28 February, so 8760 rows are read before 29 February shows the year
                // to be longer; that row must pass, and setting leap then raises the limit to
                // 8784.
                if (rows >= yearRows && !(leapDay && !leap))
                    return fault(lineNumber_, "a row more than a year of " +
                                                  std::to_string(yearRows) + " hourly rows");
                if (leapDay) leap = true;
            }
            // The branch for later rows did not run for the first one, so a file that starts on 29
            // February is noted here.
            if (rows == 0 && rowMonth == 2 && rowDay == 29) leap = true;
            // Hours run from 1 to 24 and slots from 0: 1 March hour 1 goes to 60 * 24 + 0 = 1440.
            // The date checks above keep the index within 0..8783.
            EpwHour& h = calendar[calendarDay * hoursPerDay + rowHour - 1];
            if (!readValue(fields, dryBulbField, h.dryBulb) ||
                !readValue(fields, humidityField, h.relativeHumidity) ||
                !readValue(fields, globalField, h.globalHorizontal) ||
                !readValue(fields, directField, h.directNormal) ||
                !readValue(fields, diffuseField, h.diffuseHorizontal) ||
                !readValue(fields, directionField, h.windDirection) ||
                !readValue(fields, speedField, h.windSpeed))
                return false;
            // The row becomes the previous one only now, as the checks above compare it with the
            // old date.
            month = rowMonth;
            day = rowDay;
            hour = rowHour;
            ++rows;
        }
        const int yearRows = leap ? 366 * hoursPerDay : 365 * hoursPerDay;
        // A surplus was already refused in the loop, so only a shortage is left to test. A file
        // with a 29 February needs all 8784 rows.
        if (rows < yearRows)
            return fault(lineNumber_, "the file ends after " + std::to_string(rows) +
                                          " hourly rows; a year has 8760 (8784 with a 29 "
                                          "February)");
        // No row filled the slots 1416 to 1439 of 29 February. Taking them out moves 1 March to
        // slot 1416 and leaves 8760 hours, so that day d of the year starts at d * 24 in either
        // kind of year.
        if (!leap)
            calendar.erase(calendar.begin() + february29 * hoursPerDay,
                           calendar.begin() + (february29 + 1) * hoursPerDay);
        file.leapYear = leap;
        file.hours = std::move(calendar);
        return true;
    }

    static std::string dateText(int month, int day, int hour) {
        return std::to_string(month) + "/" + std::to_string(day) + " hour " + std::to_string(hour);
    }

    std::string_view text_;
    // A reference, not a copy: the string must outlive the Reader, as it does in parseEpw, where
    // the Reader lasts for one expression.
    const std::string& name_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
    std::string message_;
};

}  // namespace

// The name serves only to begin the fault messages; readEpwFile passes the path.
bool parseEpw(std::string_view text, const std::string& name, EpwFile& file, std::string* error) {
    return Reader(text, name).read(file, error);
}

// The opened file is closed by hand on each way out after a successful opening, so a new early
// return needs its own fclose.
bool readEpwFile(const std::string& path, EpwFile& file, std::string* error) {
    std::string why;
    RegularFile opened = openRegularFile(path, &why);
    if (!opened.file) {
        if (error) *error = "the weather file cannot be opened: " + why;
        return false;
    }
    // Tested before the buffer is allocated, so the size of a huge file does not decide how much
    // memory is taken.
    if (opened.size > largestFile) {
        std::fclose(opened.file);
        if (error)
            *error = path + " holds " + std::to_string(opened.size) +
                     " bytes, far more than a year of hourly rows: it is no EPW weather file";
        return false;
    }
    std::string text(static_cast<std::size_t>(opened.size), '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), opened.file);
    // Must be asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(opened.file) != 0;
    std::fclose(opened.file);
    if (failed) {
        if (error) *error = "the weather file " + path + " cannot be read";
        return false;
    }
    // The file may have shrunk since its size was taken. Without this the rest of the buffer would
    // be parsed as zero bytes; a text cut short is refused by the parser as incomplete.
    text.resize(got);
    return parseEpw(text, path, file, error);
}
