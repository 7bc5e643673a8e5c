// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/extra_value_file.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "project/extra_values.h"

// Turns extra values into the byte extension of a project file and back. Writing compares each
// value with its default, emits those that differ and then the kept unknown entries, and closes
// with a CRC. Reading goes in two passes: the bytes are first split into entries and checked, then
// the entries are matched to table rows by name. Faults are collected as text while the values
// concerned stay at their defaults. The last two functions apply this to projectExtras and
// projectUnknownValues, which a load replaces together.
std::vector<ExtraValueEntry> projectUnknownValues;

namespace {

constexpr std::size_t headerSize = 12;  // magic, version, count
constexpr std::size_t crcSize = 4;
constexpr std::uint8_t typeOf(ExtraValueType type) {
    return static_cast<std::uint8_t>(type);
}

// The lowest byte goes out first whatever the host's byte order: 0x0102 in two bytes becomes 02
// 01.
void putWord(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads without a length check, so the caller must first make sure that the bytes are there.
std::uint32_t word(const std::uint8_t* at, int bytes = 4) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

std::uint32_t crcOf(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// The value's four bytes in its row's type.
std::uint32_t bitsOf(const ExtraValue& row, double value) {
    // The step through int32 keeps negative numbers defined: -1 becomes FF FF FF FF, whereas a
    // negative double cast straight to unsigned is undefined.
    if (row.type == ExtraValueType::integer)
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    const float real = static_cast<float>(value);
    std::uint32_t bits;
    // Copies the bit pattern; a cast would keep only the whole part, 2 for 2.5.
    std::memcpy(&bits, &real, sizeof bits);
    return bits;
}

void putEntry(std::vector<std::uint8_t>& out, std::string_view name, std::uint8_t type,
              std::span<const std::uint8_t> value) {
    // The length has one byte here, and the value's length two below, so a longer name or value
    // would not match its stored length.
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(type);
    putWord(out, static_cast<std::uint32_t>(value.size()), 2);
    out.insert(out.end(), value.begin(), value.end());
}

std::string shown(double value) {
    char digits[32];
    // Gives the shortest text that reads back as the same double, which fits in 32 characters.
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

const char* typeName(std::uint8_t type) {
    switch (type) {
        case typeOf(ExtraValueType::integer):
            return "an integer";
        case typeOf(ExtraValueType::real):
            return "a real number";
        default:
            return "a value of an unknown type";
    }
}

bool isNameByte(std::uint8_t c) {
    return c > ' ' && c < 0x7f;
}

// The value of an entry for its row, or a fault.
bool entryValue(const ExtraValue& row, const ExtraValueEntry& entry, double& value,
                std::string& fault) {
    const std::string name(row.name);
    const std::string keeps = ": it keeps its default " + shown(row.defaultValue);
    // The size must be settled before word() reads four bytes below.
    if (entry.type != typeOf(row.type) || entry.value.size() != 4) {
        fault = name + " holds " + typeName(entry.type) + " of " +
                std::to_string(entry.value.size()) + " bytes where " + typeName(typeOf(row.type)) +
                " of 4 is expected" + keeps;
        return false;
    }
    const std::uint32_t bits = word(entry.value.data());
    if (row.type == ExtraValueType::integer) {
        // Back through the signed type, so FF FF FF FF is -1 again.
        value = static_cast<std::int32_t>(bits);
        if (value < row.lowest || value > row.highest) {
            fault = name + " " + shown(value) + " is outside its range " + shown(row.lowest) +
                    ".." + shown(row.highest) + keeps;
            return false;
        }
        return true;
    }
    float real;
    std::memcpy(&real, &bits, sizeof real);
    // value is set before the range check, so the caller may use it only when the result is true.
    value = real;
    // Within the range as a float stores its limits (0.8 is 0.800000012).
    if (!std::isfinite(real) || real < static_cast<float>(row.lowest) ||
        real > static_cast<float>(row.highest)) {
        fault = name + " " + (std::isfinite(real) ? shown(real) : std::string("(no number)")) +
                " is outside its range " + shown(row.lowest) + ".." + shown(row.highest) + keeps;
        return false;
    }
    return true;
}

}  // namespace

// values must hold at least one number for each row of the table, in the same order.
std::vector<std::uint8_t> writeExtraValues(std::span<const ExtraValue> table,
                                           std::span<const double> values,
                                           std::span<const ExtraValueEntry> kept) {
    // Gathered apart because the header states the count ahead of the entries, and it is known
    // only after both loops.
    std::vector<std::uint8_t> entries;
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ExtraValue& row = table[i];
        // Both sides are rounded to the row's type first: a double 0.42 equals the default 0.42f
        // once stored, so it is not written.
        if (ExtraValues::stored(row, values[i]) == ExtraValues::stored(row, row.defaultValue))
            continue;
        std::vector<std::uint8_t> value;
        putWord(value, bitsOf(row, values[i]));
        putEntry(entries, row.name, typeOf(row.type), value);
        ++count;
    }
    for (const ExtraValueEntry& entry : kept) {
        putEntry(entries, entry.name, entry.type, entry.value);
        ++count;
    }
    if (count == 0) return {};
    std::vector<std::uint8_t> out(std::begin(extraValuesMagic), std::end(extraValuesMagic));
    putWord(out, extraValuesVersion);
    putWord(out, count);
    out.insert(out.end(), entries.begin(), entries.end());
    // The CRC is computed before putWord appends it, so it covers everything but itself.
    putWord(out, crcOf(out));
    return out;
}

ExtraValuesRead readExtraValues(std::span<const ExtraValue> table,
                                std::span<const std::uint8_t> bytes) {
    ExtraValuesRead read;
    // Filled before any check, so every early return already hands back one value per row.
    for (const ExtraValue& row : table)
        read.values.push_back(ExtraValues::stored(row, row.defaultValue));
    if (bytes.empty()) return read;
    const std::string size = std::to_string(bytes.size()) + " bytes";
    if (bytes.size() < sizeof extraValuesMagic ||
        std::memcmp(bytes.data(), extraValuesMagic, sizeof extraValuesMagic) != 0) {
        read.faults.push_back("the " + size +
                              " after the record are no extension of values (no magic word): "
                              "ignored, every extra value keeps its default");
        return read;
    }
    if (bytes.size() < headerSize) {
        read.faults.push_back("the extension of values is cut in its header (" + size +
                              "): every extra value keeps its default");
        return read;
    }
    const std::uint32_t version = word(bytes.data() + 4);
    if (version != extraValuesVersion) {
        read.faults.push_back("the extension of values has the format version " +
                              std::to_string(version) + ", which this program does not read (" +
                              std::to_string(extraValuesVersion) +
                              "): every extra value keeps its default and saving drops it");
        return read;
    }
    const std::uint32_t count = word(bytes.data() + 8);

    // The entries as the file holds them, up to a cut.
    std::vector<ExtraValueEntry> entries;
    // Offset of the next unread byte; it moves only past entries found to be whole, so it never
    // exceeds the size and the subtraction below cannot wrap.
    std::size_t at = headerSize;
    std::string cut;
    for (std::uint32_t k = 0; k < count && cut.empty(); ++k) {
        const std::string which = "entry " + std::to_string(k + 1) + " of " + std::to_string(count);
        const std::size_t left = bytes.size() - at;
        const std::size_t nameLength = left > 0 ? bytes[at] : 0;
        // The first test covers the length byte, name, type and value length; only if it passes
        // does the second read that value length. An entry for floorArea needs 1 + 9 + 3 + 4 = 17
        // bytes.
        if (left < 1 + nameLength + 3 ||
            left < 1 + nameLength + 3 + word(bytes.data() + at + 1 + nameLength + 1, 2)) {
            cut = "the extension of values is cut in " + which;
            break;
        }
        ExtraValueEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(bytes.data() + at + 1), nameLength);
        entry.type = bytes[at + 1 + nameLength];
        const std::size_t valueLength = word(bytes.data() + at + 1 + nameLength + 1, 2);
        const std::uint8_t* value = bytes.data() + at + 1 + nameLength + 3;
        entry.value.assign(value, value + valueLength);
        at += 1 + nameLength + 3 + valueLength;
        bool named = nameLength > 0 && nameLength <= extraValueNameCapacity;
        for (char c : entry.name)
            named = named && isNameByte(static_cast<std::uint8_t>(c));
        if (!named) {
            cut = which + " has no name of letters, digits and signs (" +
                  std::to_string(nameLength) + " bytes)";
            break;
        }
        entries.push_back(std::move(entry));
    }
    // After a cut or a bad name the place of the CRC is unknown, so it is not checked, and the
    // entries already read are still applied.
    if (!cut.empty()) {
        read.faults.push_back(cut + ": the values from it on keep their defaults");
    } else if (bytes.size() - at < crcSize) {
        // All entries are whole here, so they are still applied, unlike after a mismatch, which
        // returns.
        read.faults.push_back("the extension of values is cut before its CRC");
    } else {
        // at now stands just past the last entry, where the CRC begins.
        if (word(bytes.data() + at) != crcOf(bytes.first(at))) {
            read.faults.push_back(
                "the extension of values is damaged (its CRC does not match): "
                "every extra value keeps its default");
            return read;
        }
        if (bytes.size() > at + crcSize)
            read.faults.push_back(std::to_string(bytes.size() - at - crcSize) +
                                  " bytes after the extension of values are ignored");
    }

    std::vector<bool> given(table.size(), false);
    std::string unknownNames;
    for (const ExtraValueEntry& entry : entries) {
        std::size_t row = 0;
        while (row < table.size() && table[row].name != entry.name)
            ++row;
        // A known name is a repeat if its row is flagged; an unknown one is searched among the
        // unknown entries kept so far.
        const bool again = row < table.size() ? given[row] : [&] {
            for (const ExtraValueEntry& other : read.unknown)
                if (other.name == entry.name) return true;
            return false;
        }();
        if (again) {
            read.faults.push_back(entry.name + " is given twice: the first is kept");
            continue;
        }
        if (row == table.size()) {
            read.unknown.push_back(entry);
            unknownNames += (unknownNames.empty() ? "" : ", ") + entry.name;
            continue;
        }
        // Flagged before the value is checked, so a refused first entry still counts: discountRate
        // 80, then 5, leaves the default 3.
        given[row] = true;
        double value = 0.0;
        std::string fault;
        if (entryValue(table[row], entry, value, fault))
            read.values[row] = ExtraValues::stored(table[row], value);
        else
            read.faults.push_back(fault);
    }
    if (!unknownNames.empty())
        read.faults.push_back("values this program does not know, kept and written back on save: " +
                              unknownNames);
    return read;
}

std::vector<std::uint8_t> projectExtension() {
    std::vector<double> values(extraValueCount);
    for (std::size_t i = 0; i < extraValueCount; ++i)
        values[i] = projectExtras.value(i);
    return writeExtraValues(extraValues(), values, projectUnknownValues);
}

std::vector<std::string> takeProjectExtension(std::span<const std::uint8_t> bytes) {
    // Reading ends before the live values are touched, and yields a value for every row even when
    // bytes is empty.
    ExtraValuesRead read = readExtraValues(extraValues(), bytes);
    projectExtras = ExtraValues{};
    for (std::size_t i = 0; i < extraValueCount; ++i)
        projectExtras.setValue(i, read.values[i]);
    projectUnknownValues = std::move(read.unknown);
    // A member is not moved implicitly on return, so without std::move the list would be copied.
    return std::move(read.faults);
}
