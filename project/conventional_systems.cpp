// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/conventional_systems.h"

#include "project/project_record.h"

// Resets the solar protection threshold and, for heating, cooling and hot water, the kind, absent
// flag and both efficiencies, whatever they held. setInputs calls it after zeroing the record,
// which would otherwise erase these values.
void repairConventionalSystems() {
    project.fProtThreshold = 23.0f;
    project.heatingKind = 0;
    project.heatingSystemAbsent = 0;
    project.heatingEfficiency = 0.7f;
    project.heatingCustomEfficiency = 0.7f;
    project.coolingKind = 0;
    project.coolingSystemAbsent = 0;
    project.coolingEfficiency = 2.0f;
    project.coolingCustomEfficiency = 2.0f;
    project.hotWaterKind = 0;
    project.hotWaterSystemAbsent = 0;
    project.hotWaterEfficiency = 0.7f;
    project.hotWaterCustomEfficiency = 0.7f;
}
