// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A description of the project record's named fields, for programs that print or
// compare records by field name.
enum RecordFieldKind : int {
    fieldFloat,
    fieldInt,
    fieldText,
    fieldByte,
    fieldHarmonic,
    fieldClimate,
    fieldSkinOrientation,
    fieldSeasonVentilation,
    fieldInteriorDivision,
};

struct RecordField {
    const char* name;
    std::size_t offset;
    std::size_t size;  // bytes of the whole field
    RecordFieldKind kind;
    int rows;     // 1 for scalars and one-dimensional arrays
    int columns;  // elements per row (bytes for texts)
    bool result;  // written by the calculation rather than by the user
};

// Bytes of one element of a field of this kind.
std::size_t recordFieldElementSize(RecordFieldKind kind);

std::span<const RecordField> recordFields();
const RecordField* findRecordField(std::string_view name);
