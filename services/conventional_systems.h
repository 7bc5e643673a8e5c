// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The conventional systems that supply heating, cooling and hot water: for each a kind
// with a fixed efficiency or a custom one, and a mark that the system does not exist.
// The calculation divides the needs by the efficiency in effect.

#include <cstdint>

#include "project/input_ranges.h"

enum ConventionalSystem : int {
    heatingSystem = 0,
    coolingSystem,
    hotWaterSystem,
    conventionalSystemCount
};

// The kind whose efficiency the user types.
inline constexpr int customKind = 0;
// A custom efficiency is kept within these limits, the same for the three systems.
inline constexpr double minimumCustomEfficiency = inputRange("heatingCustomEfficiency").lowest;
inline constexpr double maximumCustomEfficiency = inputRange("heatingCustomEfficiency").highest;

// The four record fields of one system.
struct SystemFields {
    std::int32_t& kind;
    std::int32_t& absent;     // 1: the system does not exist
    float& efficiency;        // in effect
    float& customEfficiency;  // typed by the user
};
SystemFields systemFields(ConventionalSystem system);

// Kinds a system offers: heating 4 (custom, electricity, gas, heat pump), cooling and hot
// water 2 (custom and absorption or electricity).
int systemKindCount(ConventionalSystem system);

// True when the system's stored kind takes its efficiency from the custom value; so does
// a kind the system does not offer, which has no fixed value.
bool usesCustomEfficiency(ConventionalSystem system);

// Stores the efficiency in effect: the custom value or the fixed value of the kind.
void refreshSystemEfficiency(ConventionalSystem system);

// A typed efficiency: when it differs from the one in effect it becomes the custom value;
// the custom value is then kept within its limits and the efficiency in effect stored.
void commitCustomEfficiency(ConventionalSystem system, double typed);
