// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values of a project beyond its record image (project/extra_value_table.h), as the
// live project holds them beside the live record. They are part of the project as its
// fields are: the change poll, the save question, the undo history and the saved and
// computed snapshots compare them with the record, so a window or an edit by name that
// changes one brings the calculation, the question and an undo entry about.
//
// A plain fixed-size value, one slot per row of the table, compared and copied as bytes.

#include <cstddef>
#include <cstdint>

#include "project/extra_value_table.h"

class ExtraValues {
  public:
    // Every value at its default.
    constexpr ExtraValues() {
        for (std::size_t i = 0; i < extraValueCount; ++i)
            slots_[i] = stored(extraValueTable[i], extraValueTable[i].defaultValue);
    }

    int get(ExtraInteger id) const { return static_cast<int>(slots_[id.index]); }
    float get(ExtraReal id) const { return static_cast<float>(slots_[id.index]); }
    void set(ExtraInteger id, int value) { slots_[id.index] = value; }
    void set(ExtraReal id, float value) { slots_[id.index] = value; }

    // By row, for the code that goes through the table (edits by name, the file, the
    // JSON): the value as a double, and a store in the row's type (an integer truncated
    // toward zero, a real rounded to a float). The range is the caller's to check.
    double value(std::size_t index) const { return slots_[index]; }
    void setValue(std::size_t index, double value) {
        slots_[index] = stored(extraValueTable[index], value);
    }
    bool isDefault(std::size_t index) const {
        return slots_[index] == stored(extraValueTable[index], extraValueTable[index].defaultValue);
    }
    // Where row index keeps its value among the bytes of the object.
    static constexpr std::size_t slotSize = sizeof(double);
    static constexpr std::size_t slotOffset(std::size_t index) { return index * slotSize; }

    // True when every value holds its default: the project is saved as the plain image.
    bool allDefault() const;

    // The value in the type its row stores, as a double.
    static constexpr double stored(const ExtraValue& row, double value) {
        return row.type == ExtraValueType::integer
                   ? static_cast<double>(static_cast<std::int32_t>(value))
                   : static_cast<double>(static_cast<float>(value));
    }

  private:
    // Every type the table has fits a double exactly, which keeps the bytes plain.
    double slots_[extraValueCount > 0 ? extraValueCount : 1] = {};
};
static_assert(sizeof(ExtraValues) ==
              ExtraValues::slotOffset(extraValueCount > 0 ? extraValueCount : 1));

// Bit for bit, as the record's snapshots compare.
bool operator==(const ExtraValues& a, const ExtraValues& b);

// The live project's values and their snapshots, beside project, savedSnapshot and
// computedSnapshot (project/project_record.h), whose functions take them along.
extern ExtraValues projectExtras;
extern ExtraValues savedExtras;
extern ExtraValues computedExtras;
