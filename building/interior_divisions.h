// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detailed interior divisions: three lists of the project record (walls N-S, walls
// E-W, floors from bottom to top) of at most 100 entries each, the rules an entry keeps,
// and the five interior values derived from them.

#include <cstdint>

#include "building/interior_division.h"

inline constexpr int divisionListCount = 3;
enum DivisionList : int { wallsNorthSouth = 0, wallsEastWest = 1, floorsUpwards = 2 };

// The list's entries and its count in the record.
InteriorDivision* divisionEntries(int list);
std::int32_t& divisionCount(int list);

// The largest surface of an entry, m2: the larger of the north and south (walls N-S) or
// east and west (walls E-W) orientation areas, the ground area for floors.
float divisionMaximumSurface(int list);

// What a store did to the typed numbers.
struct DivisionStore {
    int entry = -1;  // the entry written; -1 when a full list refused a new one
    bool surfaceLimited = false;
    bool weightLimited = false;
    bool operableRefused = false;   // the closeable openings did not fit the surface
    bool permanentRefused = false;  // nor the permanent ones
};

// Writes an entry (entry -1: a new one at the end of the list) from typed numbers: the
// surface kept within 0 and the list's maximum, the weight within 1..3000, each kind of
// opening stored only when both kinds together fit the surface. The name is stored by
// the caller.
DivisionStore storeDivision(int list, int entry, double surface, double weight, double operable,
                            double permanent);
// Removes an entry and closes the gap; false when there is no such entry.
bool deleteDivision(int list, int entry);

// The interior values the lists stand for (Part of the interior window's values).
struct DerivedInterior {
    float vDivisions;
    float vConnections;
    float hDivisions;
    float hConnections;
    float weight;
};
// One floor every 3 m gives vertical divisions 1, one room per 9 m2 of plan horizontal
// divisions 1; connections are the open share of the divisions' surface; the weight is
// per m3 of building volume. Values without a divisor are 0.
DerivedInterior aggregateDivisions();
