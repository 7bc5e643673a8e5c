// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The extra values as the project file holds them: an extension after the record image,
// written only when the project has something to put there, so that a project whose
// extra values all hold their defaults is the plain image, byte for byte, and a reader of
// the plain image still reads the image of a file that has one.
//
// The extension, all numbers little-endian:
//   magic      4 bytes  "ZNTX"
//   version    uint32   1
//   count      uint32   the number of entries
//   entries    count x  name length (uint8, 1..64), name (ASCII, no spaces),
//                       type (uint8: 1 a 32-bit integer, 2 a 32-bit float),
//                       value length (uint16), value (4 bytes for types 1 and 2)
//   CRC-32     uint32   of every byte from the magic to the end of the last entry
//                       (zlib's crc32, the CRC of zip and PNG)
// An entry is written for each value that differs from its default, in the table's
// order, then for each entry the file was loaded with that this program does not know.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "project/extra_value_table.h"

inline constexpr char extraValuesMagic[4] = {'Z', 'N', 'T', 'X'};
inline constexpr std::uint32_t extraValuesVersion = 1;
inline constexpr std::size_t extraValueNameCapacity = 64;
// The most an extension may take: the size guard of the load allows the image and this.
// Far beyond what the table will ever need (an entry of a 64-character name takes 72).
inline constexpr std::size_t extraValuesCapacity = 65536;

// An entry as the file holds it.
struct ExtraValueEntry {
    std::string name;
    std::uint8_t type = 0;
    std::vector<std::uint8_t> value;

    bool operator==(const ExtraValueEntry&) const = default;
};

// The extension for these values of the table's rows (one a row) and the entries kept
// from the file; empty when every value holds its default and nothing is kept.
std::vector<std::uint8_t> writeExtraValues(std::span<const ExtraValue> table,
                                           std::span<const double> values,
                                           std::span<const ExtraValueEntry> kept);

struct ExtraValuesRead {
    // One a row: the value the file gave, or the row's default.
    std::vector<double> values;
    // The entries whose name the table lacks, to be written back.
    std::vector<ExtraValueEntry> unknown;
    // Each fault of the extension, as the load warning names it.
    std::vector<std::string> faults;
};

// Reads the bytes after the record image (none: every value at its default). Whatever
// it cannot read keeps its default and is named among the faults: no magic word, a
// version it does not know or a bad CRC leave every value at its default; a cut entry
// keeps those before it; a value out of its row's range, of the other type or given twice
// keeps its default.
ExtraValuesRead readExtraValues(std::span<const ExtraValue> table,
                                std::span<const std::uint8_t> bytes);

// The entries of the live project that this program does not know, as it was loaded;
// written back on save. New and Load replace them.
extern std::vector<ExtraValueEntry> projectUnknownValues;

// The extension of the live project (projectExtras and projectUnknownValues).
std::vector<std::uint8_t> projectExtension();
// Sets the live project's extra values and unknown entries from the bytes after its image;
// the faults as the load warning names them.
std::vector<std::string> takeProjectExtension(std::span<const std::uint8_t> bytes);
