// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/extra_values.h"

#include <cstring>

// Holds the live extra values and their two snapshots, and compares whole sets byte by byte, so
// 0.0 and -0.0 differ.
ExtraValues projectExtras;
ExtraValues savedExtras;
ExtraValues computedExtras;

bool ExtraValues::allDefault() const {
    for (std::size_t i = 0; i < extraValueCount; ++i)
        if (!isDefault(i)) return false;
    return true;
}

bool operator==(const ExtraValues& a, const ExtraValues& b) {
    return std::memcmp(&a, &b, sizeof(ExtraValues)) == 0;
}
