// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/extra_value_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small table with values of each type, one named as an element of an array.
constexpr ExtraValue table[] = {
    {.name = "choice",
     .type = ExtraValueType::integer,
     .defaultValue = 1,
     .lowest = 0,
     .highest = 5},
    {.name = "rate",
     .type = ExtraValueType::real,
     .defaultValue = 0.03,
     .lowest = 0,
     .highest = 0.2},
    {.name = "factors[1].co2",
     .type = ExtraValueType::real,
     .defaultValue = 0.25,
     .lowest = 0,
     .highest = 2},
};
// What a read gives when nothing is stored, in the table's order. The reals pass through float
// because the file holds four bytes: double(0.03f) is not the double 0.03, and the tests compare
// exactly.
const std::vector<double> defaults = {1, double(0.03f), double(0.25f)};

// Appends the lowest byte first, whatever the machine's own order: put(out, 4, 2) appends 04 00.
void put(Bytes& out, std::uint32_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One entry is a length byte, the name, a type byte, a two-byte value size and the value itself.
// The size is 4 for each type, so "rate" takes 1 + 4 + 1 + 2 + 4 = 12 bytes.
void putEntry(Bytes& out, const std::string& name, std::uint8_t type, std::uint32_t bits) {
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(type);
    put(out, 4, 2);
    put(out, bits);
}

// Copies the bit pattern; a cast to an integer would convert the number and turn 0.5 into 0.
std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// An extension built by hand, byte for byte as the file format says, with its CRC.
Bytes extension(
    const std::vector<std::pair<std::string, std::pair<std::uint8_t, std::uint32_t>>>& entries,
    std::uint32_t version = 1) {
    // The magic word, the version and the entry count make a header of 12 bytes, which the offsets
    // in the damage test rely on.
    Bytes out = {'Z', 'N', 'T', 'X'};
    put(out, version);
    put(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [name, value] : entries)
        putEntry(out, name, value.first, value.second);
    // The CRC is computed before put() appends it, so it covers everything from the magic word to
    // the last entry.
    put(out, static_cast<std::uint32_t>(crc32(0, out.data(), static_cast<uInt>(out.size()))));
    return out;
}

// Gives one text to search, one fault to a line; without faults it is empty.
std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

TEST(ExtraValueFile, DefaultsWriteNothingAndOtherValuesTheirEntriesOnly) {
    EXPECT_TRUE(writeExtraValues(table, defaults, {}).empty());

    // The rate stays at its default, so the expected bytes hold entries for the other two values
    // only, and the read has to fill it in again.
    const std::vector<double> values = {3, defaults[1], double(0.5f)};
    const Bytes written = writeExtraValues(table, values, {});
    EXPECT_EQ(written, extension({{"choice", {1, 3}}, {"factors[1].co2", {2, floatBits(0.5f)}}}));

    const ExtraValuesRead read = readExtraValues(table, written);
    EXPECT_EQ(read.values, values);
    EXPECT_TRUE(read.faults.empty()) << joined(read.faults);
    EXPECT_TRUE(read.unknown.empty());
    EXPECT_EQ(readExtraValues(table, {}).values, defaults);
}

// A name the table lacks is kept as the file holds it and written back after the known
// values, whatever its type; the warning names it once.
TEST(ExtraValueFile, UnknownNamesAreKeptAndWrittenBack) {
    // Type 7 is neither the integer (1) nor the real (2) of the table, and the unknown entry
    // stands first, so that writing has to move it behind the rate.
    Bytes file = extension({{"future", {7, 0xdeadbeef}}, {"rate", {2, floatBits(0.1f)}}});
    const ExtraValuesRead read = readExtraValues(table, file);
    ASSERT_EQ(read.unknown.size(), 1u);
    EXPECT_EQ(read.unknown[0].name, "future");
    EXPECT_EQ(read.values[1], double(0.1f));
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_EQ(read.faults[0],
              "values this program does not know, kept and written back on save: future");

    const Bytes again = writeExtraValues(table, read.values, read.unknown);
    EXPECT_EQ(again, extension({{"rate", {2, floatBits(0.1f)}}, {"future", {7, 0xdeadbeef}}}));
    // Unknown entries alone still make an extension.
    EXPECT_FALSE(writeExtraValues(table, defaults, read.unknown).empty());
}

// Every damage is named; what could not be read keeps its default.
TEST(ExtraValueFile, EveryDamageIsNamedAndKeepsTheDefaults) {
    const Bytes good = extension({{"choice", {1, 4}}, {"rate", {2, floatBits(0.1f)}}});
    // Offset of the "rate" entry: the header's 12 bytes, then the length byte, the six letters of
    // "choice", three bytes of type and size and four of value, 26 in all.
    const std::size_t secondEntry = 12 + 1 + 6 + 3 + 4;
    // Changes a single bit and leaves the stored CRC alone. At secondEntry - 2, byte 24, it falls
    // within the value of "choice", which occupies bytes 22 to 25.
    auto flipped = [&](std::size_t at) {
        Bytes bytes = good;
        bytes[at] ^= 0x10;
        return bytes;
    };
    // Keeps the first bytes of the good file's 42; size must not exceed that. cut(secondEntry + 5)
    // ends right after the name "rate", and cut(good.size() - 2) leaves half of the CRC.
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
    Bytes longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    const double nan = std::numeric_limits<float>::quiet_NaN();

    // A CRC that does not match costs all the values, but a cut file keeps the entries read before
    // the cut: choice stays 4 while rate falls back. The cases built by extension() carry a
    // matching CRC, so their faults come from the version or the entries themselves.
    const struct {
        const char* what;
        Bytes bytes;
        const char* fault;
        std::vector<double> values;
    } cases[] = {
        {"no magic word", Bytes{'P', 'K', 3, 4, 0, 0},
         "the 6 bytes after the record are no extension of values (no magic word)", defaults},
        {"a cut magic word", Bytes{'Z', 'N'}, "no magic word", defaults},
        {"a cut header", cut(9), "the extension of values is cut in its header (9 bytes)",
         defaults},
        {"a newer version", extension({{"choice", {1, 4}}}, 2),
         "the format version 2, which this program does not read (1)", defaults},
        {"a changed value", flipped(secondEntry - 2), "its CRC does not match", defaults},
        {"a changed CRC", flipped(good.size() - 1), "its CRC does not match", defaults},
        {"a cut entry",
         cut(secondEntry + 5),
         "the extension of values is cut in entry 2 of 2: the values from it on keep their "
         "defaults",
         {4, defaults[1], defaults[2]}},
        {"no CRC",
         cut(good.size() - 2),
         "the extension of values is cut before its CRC",
         {4, double(0.1f), defaults[2]}},
        {"bytes after the CRC",
         longer,
         "3 bytes after the extension of values are ignored",
         {4, double(0.1f), defaults[2]}},
        {"an integer out of range", extension({{"choice", {1, 9}}}),
         "choice 9 is outside its range 0..5: it keeps its default 1", defaults},
        {"a negative integer", extension({{"choice", {1, 0xffffffff}}}),
         "choice -1 is outside its range 0..5", defaults},
        {"a real out of range", extension({{"rate", {2, floatBits(0.5f)}}}),
         "rate 0.5 is outside its range 0..0.2", defaults},
        {"a real that is no number", extension({{"rate", {2, floatBits(float(nan))}}}),
         "rate (no number) is outside its range", defaults},
        {"the other type", extension({{"choice", {2, floatBits(2.0f)}}}),
         "choice holds a real number of 4 bytes where an integer of 4 is expected", defaults},
        {"a value given twice",
         extension({{"choice", {1, 2}}, {"choice", {1, 3}}}),
         "choice is given twice: the first is kept",
         {2, defaults[1], defaults[2]}},
        {"a name that is no name", extension({{"bad name", {1, 2}}}),
         "entry 1 of 1 has no name of letters, digits and signs (8 bytes)", defaults},
    };
    // The expected fault need only be part of the text, so a case may give just the telling words,
    // but the values must match in full. No damaged entry may pass as unknown either, or a save
    // would write it back; this includes the one named "bad name".
    for (const auto& c : cases) {
        const ExtraValuesRead read = readExtraValues(table, c.bytes);
        EXPECT_NE(joined(read.faults).find(c.fault), std::string::npos) << c.what << ":\n"
                                                                        << joined(read.faults);
        EXPECT_EQ(read.values, c.values) << c.what;
        EXPECT_TRUE(read.unknown.empty()) << c.what;
    }
}

// The limits hold for a value as a float stores them: 0.2 typed is 0.200000003 stored.
TEST(ExtraValueFile, ARealAtItsLimitIsWithinIt) {
    const ExtraValuesRead read =
        readExtraValues(table, extension({{"rate", {2, floatBits(0.2f)}}}));
    EXPECT_TRUE(read.faults.empty()) << joined(read.faults);
    EXPECT_EQ(read.values[1], double(0.2f));
}

// The program's own table fits the file: names of at most 64 printable characters.
TEST(ExtraValueFile, EveryNameOfTheTableFitsAnEntry) {
    // Goes through the program's table, not the small one above, so a row added there is checked
    // without a change here.
    for (const ExtraValue& row : extraValues()) {
        EXPECT_LE(row.name.size(), extraValueNameCapacity) << row.name;
        // Excludes the space, control characters and DEL. Bytes above 0x7f fail as well, whether
        // char is signed (they are negative) or unsigned.
        for (char c : row.name)
            EXPECT_TRUE(c > ' ' && c < 0x7f) << row.name;
    }
}

}  // namespace
