// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edits of the live record by field name, for programs without windows: "NAME=VALUE"
// sets the input field NAME (as the field table names it, "[i]" or "[i][j]" for an
// element of an array field) as the window that owns the field would: the value must
// lie within the window's range (a batch edit is refused, never clamped), and the
// window's side effects follow (a shape value marks the shape as changed and drops the
// detailed skin surfaces, an interior value drops the detailed divisions, a mean of the
// skin scales the skin table, a density sets its urban factor). NAME may also be one of
// the project's extra values (project/extra_value_table.h), kept in its row's range.

#include <string>
#include <string_view>

#include "project/extra_value_table.h"
#include "project/record_elements.h"
#include "project/record_fields.h"

// One number of the project: a scalar field of the record, an element of an array field,
// or a member of a field's structures, named as the load check names it; or one of the
// extra values, and then field is nullptr.
struct FieldElement {
    const RecordField* field = nullptr;
    int index = 0;  // among the field's elements (project/record_elements.h), or the row
    std::string name;
    const ExtraValue* extra = nullptr;

    // Only for an element of the record.
    RecordElement element() const { return {field, index}; }
    // True when the number is stored as a float (else it is a whole number).
    bool holdsFloat() const;
};

// Reads the name of a number of the record ("occupants", "fsd[2]",
// "climateEdited.seasons[3].dayA.T"). False with a message when the name is no field,
// when the field holds a text or when the indices or members do not fit it. Result
// fields are found too; editing refuses them.
bool parseFieldElement(std::string_view text, FieldElement& element, std::string& error);

// Reads a whole typed number ("0.35", "-2", "1e3"); false with a message for an empty
// text, trailing characters, an infinity or a NaN.
bool parseEditNumber(std::string_view text, double& value, std::string& error);

// The number a field element holds in the live project.
double elementValue(const FieldElement& element);

struct FieldEdit {
    FieldElement element;
    double value = 0.0;
};

// Reads "NAME=VALUE" and checks that NAME is a field the command line may set.
bool parseFieldEdit(std::string_view text, FieldEdit& edit, std::string& error);

// True when NAME may be set at all (an input that a window edits by number, a mean or
// share of the skin window, a day value or season length of the climate data window);
// false with a message otherwise.
bool isEditable(const FieldElement& element, std::string& error);

// Checks the value against the field's range in the live record as it stands (some
// ranges follow other fields: the solar areas a tenth of the volume); false with a
// message that names the range. Changes nothing.
bool checkFieldEdit(const FieldEdit& edit, std::string& error);

// Checks, stores and applies the side effects of the owning window to the live record;
// on a refusal the record is unchanged.
bool applyFieldEdit(const FieldEdit& edit, std::string& error);

// The text in double quotes, as the edit and sweep messages name a field or a value.
std::string quoted(std::string_view text);
