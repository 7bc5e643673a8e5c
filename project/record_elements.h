// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number elements of the project record by name, as the load check names them and
// an edit by name reaches them: each float, integer or byte of a field, and the float
// members of its climates, skin orientations, ventilation records and interior divisions
// ("heatingNeed[3]", "surroundingsType[3][4]", "climateEdited.seasons[1].dayB.T",
// "skinOrientations[5].categories[2].kDay"). Texts have no elements.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "project/project_record.h"
#include "project/record_fields.h"

// How many elements the field has.
int recordElementCount(const RecordField& field);
// Byte offset of the field's element index from the start of the record.
std::size_t recordElementOffset(const RecordField& field, int index);
std::string recordElementName(const RecordField& field, int index);
// What the field's elements hold: fieldFloat, fieldInt or fieldByte (fieldText: none).
RecordFieldKind recordElementKind(const RecordField& field);

struct RecordElement {
    const RecordField* field;
    int index;

    std::size_t offset() const { return recordElementOffset(*field, index); }
    std::string name() const { return recordElementName(*field, index); }
    RecordFieldKind kind() const { return recordElementKind(*field); }
    // The element's value in record, as a double.
    double value(const ProjectRecord& record) const;
    // Stores value in record in the element's type (an integer truncated toward zero).
    void store(ProjectRecord& record, double value) const;
};

// The element of that name, or none.
std::optional<RecordElement> findRecordElement(std::string_view name);
// The element that starts at this byte offset of the record, or none.
std::optional<RecordElement> recordElementAt(std::size_t offset);
