// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/conventional_systems.h"

#include "project/project_record.h"

namespace {

// Fixed efficiencies by kind; kind 0 (custom) has none.
constexpr float heatingKinds[4] = {0.0f, 0.95f, 0.75f, 2.2f};  // electricity, gas, heat pump
constexpr float coolingKinds[2] = {0.0f, 1.5f};                // absorption system
constexpr float hotWaterKinds[2] = {0.0f, 0.95f};              // electricity

// The table is indexed by kind and its length is not passed on, so the caller must first check the
// kind against systemKindCount. Heating has four entries, the others two.
const float* fixedEfficiencies(ConventionalSystem system) {
    switch (system) {
        case coolingSystem:
            return coolingKinds;
        case hotWaterSystem:
            return hotWaterKinds;
        default:
            return heatingKinds;
    }
}

}  // namespace

// The result holds references into the global project: assigning to a member changes the record at
// once, even through a local copy of the struct.
SystemFields systemFields(ConventionalSystem system) {
    ProjectRecord& p = project;
    switch (system) {
        case coolingSystem:
            return {p.coolingKind, p.coolingSystemAbsent, p.coolingEfficiency,
                    p.coolingCustomEfficiency};
        case hotWaterSystem:
            return {p.hotWaterKind, p.hotWaterSystemAbsent, p.hotWaterEfficiency,
                    p.hotWaterCustomEfficiency};
        default:
            return {p.heatingKind, p.heatingSystemAbsent, p.heatingEfficiency,
                    p.heatingCustomEfficiency};
    }
}

int systemKindCount(ConventionalSystem system) {
    return system == heatingSystem ? 4 : 2;
}

// Kind 3 is the heat pump for heating, but for cooling it lies beyond the two kinds and counts as
// custom. Negative kinds do too.
bool usesCustomEfficiency(ConventionalSystem system) {
    const int kind = systemFields(system).kind;
    return kind <= customKind || kind >= systemKindCount(system);
}

void refreshSystemEfficiency(ConventionalSystem system) {
    SystemFields fields = systemFields(system);
    // The test comes first because it also keeps the index inside the table. Heating of kind 2
    // gives 0.75.
    fields.efficiency = usesCustomEfficiency(system) ? fields.customEfficiency
                                                     : fixedEfficiencies(system)[fields.kind];
}

void commitCustomEfficiency(ConventionalSystem system, double typed) {
    SystemFields fields = systemFields(system);
    // Narrowed before the comparison: 0.95 as a double differs from the stored float and would
    // look like a new value.
    const float value = static_cast<float>(typed);
    // Leaving the box with the shown value unchanged keeps the custom one. With gas at 0.75 and a
    // custom 0.9, committing 0.75 leaves 0.9 in place.
    if (value != fields.efficiency) fields.customEfficiency = value;
    // Not "< minimum": a custom value that is no number becomes the lower limit too.
    if (!(fields.customEfficiency >= minimumCustomEfficiency))
        fields.customEfficiency = static_cast<float>(minimumCustomEfficiency);
    if (fields.customEfficiency > maximumCustomEfficiency)
        fields.customEfficiency = static_cast<float>(maximumCustomEfficiency);
    // With a fixed kind this puts the fixed efficiency back in effect; the typed number stays only
    // as the custom value.
    refreshSystemEfficiency(system);
}
