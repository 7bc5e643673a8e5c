// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/input_ranges.h"

#include <cmath>
#include <cstdio>

namespace {

std::string number(double value) {
    char text[32];
    // Six significant digits at most, so 120000 prints in full but 1000000 becomes "1e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool InputRange::accepts(float value) const {
    // NaN fails both comparisons, so it is refused even by an entry without limits.
    return value >= static_cast<float>(acceptedLowest()) &&
           value <= static_cast<float>(acceptedHighest());
}

bool InputRange::accepts(double value) const {
    return value >= acceptedLowest() && value <= acceptedHighest();
}

std::string InputRange::acceptedText(double value) const {
    const double low = acceptedLowest(), high = acceptedHighest();
    // A range that only its plausible end closes reads as open for a value below it.
    const bool openUpwards = high >= largestValue && low > -largestValue;
    if (std::isinf(low)) return "at most " + number(high);
    // With limits 25 and 1e30, a value of 10 gives "at least 25", while 2e30 breaks the upper end
    // and gives "25..1e+30".
    if (std::isinf(high) || (openUpwards && value < low)) return "at least " + number(low);
    return number(low) + ".." + number(high);
}

std::vector<RecordElement> inputRangeElements(const InputRange& range) {
    std::vector<RecordElement> elements;
    // The field table is searched by the part before the first index or member:
    // "climateEdited.seasons[].day?.T" looks up "climateEdited", whose elements the loop then
    // filters by the whole pattern.
    const RecordField* field =
        findRecordField(range.name.substr(0, range.name.find_first_of("[.")));
    if (!field) return elements;
    const int count = recordElementCount(*field);
    for (int i = 0; i < count; ++i)
        if (inputRangeDetail::matches(range.name, recordElementName(*field, i)))
            elements.push_back({field, i});
    return elements;
}
