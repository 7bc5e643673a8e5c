// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project_record.h"

#include <cstring>

#include "project/extra_values.h"

ProjectRecord project;
ProjectRecord savedSnapshot;
ProjectRecord computedSnapshot;

void takeSavedSnapshot() {
    std::memcpy(&savedSnapshot, &project, sizeof(ProjectRecord));
    savedExtras = projectExtras;
}
void takeComputedSnapshot() {
    std::memcpy(&computedSnapshot, &project, sizeof(ProjectRecord));
    computedExtras = projectExtras;
}

// Byte equality is word equality, and memcmp stops at the first difference, which
// keeps the 50 ms change poll cheap. Comparing bytes also compares NaN bit patterns
// exactly, as the poll needs.
bool differsFromSaved() {
    return std::memcmp(&project, &savedSnapshot, sizeof(ProjectRecord)) != 0 ||
           !(projectExtras == savedExtras);
}
bool differsFromComputed() {
    return std::memcmp(&project, &computedSnapshot, sizeof(ProjectRecord)) != 0 ||
           !(projectExtras == computedExtras);
}
