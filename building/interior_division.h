// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// One named interior wall or floor of the detailed interior lists.
struct InteriorDivision {
    char name[100];          // NUL-terminated, Windows-1252
    float surface;           // m2
    float weight;            // kg/m2
    float operableOpening;   // closeable openings, m2
    float permanentOpening;  // permanently open openings, m2
};

static_assert(sizeof(InteriorDivision) == 116);
static_assert(offsetof(InteriorDivision, surface) == 100);
static_assert(offsetof(InteriorDivision, permanentOpening) == 112);
