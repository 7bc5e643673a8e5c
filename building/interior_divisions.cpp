// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/interior_divisions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "project/project_record.h"

namespace {

// Gives access to the three division lists of the global project record, changes them under fixed
// limits and condenses them into five interior values. List numbers pass through this check, so
// one out of range means the north-south walls instead of a read outside the record. storeDivision
// and deleteDivision keep a list's entries packed from index 0 and its count in step with them.
// aggregateDivisions reads the lists through sums() and changes nothing; its caller writes the
// result to the record.
int validList(int list) {
    return list >= 0 && list < divisionListCount ? list : wallsNorthSouth;
}

float limited(double value, double lowest, double highest) {
    return static_cast<float>(std::min(std::max(value, lowest), highest));
}

struct OpeningSums {
    double openings = 0.0;
    double surface = 0.0;
    double weight = 0.0;
};

// Adds up one list in double. Closeable and permanent openings count alike.
OpeningSums sums(int list) {
    OpeningSums sum;
    const InteriorDivision* entries = divisionEntries(list);
    // The count comes from the record and may be damaged; the clamp keeps the loop inside the 100
    // entries.
    int count = std::clamp<int>(divisionCount(list), 0, interiorDivisionCapacity);
    for (int i = 0; i < count; ++i) {
        sum.openings +=
            static_cast<double>(entries[i].operableOpening) + entries[i].permanentOpening;
        sum.surface += entries[i].surface;
        sum.weight += entries[i].weight;
    }
    return sum;
}

}  // namespace

InteriorDivision* divisionEntries(int list) {
    switch (validList(list)) {
        case wallsEastWest:
            return project.divisionsEW;
        case floorsUpwards:
            return project.divisionsFloors;
        default:
            return project.divisionsNS;
    }
}

// Returns a reference into the record, so storeDivision and deleteDivision change the stored count
// itself.
std::int32_t& divisionCount(int list) {
    switch (validList(list)) {
        case wallsEastWest:
            return project.divisionCountEW;
        case floorsUpwards:
            return project.divisionCountFloors;
        default:
            return project.divisionCountNS;
    }
}

float divisionMaximumSurface(int list) {
    const SkinOrientation* o = project.skinOrientations;
    switch (validList(list)) {
        case wallsEastWest:
            return std::max(o[orientationE].area, o[orientationW].area);
        case floorsUpwards:
            return o[orientationGround].area;
        default:
            return std::max(o[orientationN].area, o[orientationS].area);
    }
}

DivisionStore storeDivision(int list, int entry, double surface, double weight, double operable,
                            double permanent) {
    // Its entry starts at -1, so returning it untouched reports a refusal.
    DivisionStore result;
    std::int32_t& count = divisionCount(list);
    if (count < 0) count = 0;
    // An index at or past the end appends: with 5 entries, both 5 and 9 write slot 5, which leaves
    // no gap.
    bool added = entry < 0 || entry >= count;
    if (added) {
        // guard: the record holds 100 entries per list; a 101st is never written.
        if (count >= interiorDivisionCapacity) return result;
        entry = count;
        // A new entry starts empty, not from what an earlier, deleted one left there.
        std::memset(&divisionEntries(list)[entry], 0, sizeof(InteriorDivision));
    }
    InteriorDivision& division = divisionEntries(list)[entry];

    double maximum = divisionMaximumSurface(list);
    double keptSurface = surface < 0.0 ? 0.0 : surface;
    if (keptSurface > maximum) keptSurface = maximum;
    // Tells the caller that the typed surface was not kept: with a maximum of 60, a typed 80
    // becomes 60 and a typed -3 becomes 0, and both set the flag.
    result.surfaceLimited = keptSurface != surface;
    division.surface = static_cast<float>(keptSurface);
    division.weight = limited(weight, 1.0, 3000.0);
    result.weightLimited = division.weight != weight;

    // Checked against the permanent openings already in the entry, which are 0 for a new one. A
    // refusal leaves the earlier value in place.
    if (operable + division.permanentOpening <= division.surface)
        division.operableOpening = static_cast<float>(operable);
    else
        result.operableRefused = true;
    // Checked against the closeable openings just kept, so the order of the two checks matters.
    // For a new entry of 10 m2 with 7 and 4 typed, 7 + 0 fits and is stored, then 4 + 7 = 11 does
    // not, and the permanent openings stay 0.
    if (permanent + division.operableOpening <= division.surface)
        division.permanentOpening = static_cast<float>(permanent);
    else
        result.permanentRefused = true;

    if (added) ++count;
    result.entry = entry;
    return result;
}

bool deleteDivision(int list, int entry) {
    std::int32_t& count = divisionCount(list);
    // A count above the capacity is refused as well, since the move below would read past the
    // array.
    if (entry < 0 || entry >= count || count > interiorDivisionCapacity) return false;
    InteriorDivision* entries = divisionEntries(list);
    // Deleting entry 1 of 5 moves 5 - 1 - 1 = 3 entries down, from slots 2..4 to 1..3. For the
    // last entry the size is 0 and nothing moves.
    std::memmove(&entries[entry], &entries[entry + 1],
                 sizeof(InteriorDivision) * static_cast<std::size_t>(count - entry - 1));
    --count;
    return true;
}

DerivedInterior aggregateDivisions() {
    const int ns = std::max<int>(divisionCount(wallsNorthSouth), 0);
    const int ew = std::max<int>(divisionCount(wallsEastWest), 0);
    const int floors = std::max<int>(divisionCount(floorsUpwards), 0);
    const double height = project.buildingHeight;
    const double volume = project.buildingVolume;
    const OpeningSums floorSums = sums(floorsUpwards);
    const OpeningSums nsSums = sums(wallsNorthSouth), ewSums = sums(wallsEastWest);

    // Floors split the height into one storey more than their number: 2 floors in a 12 m building
    // give 3 * 3 / 12 = 0.75.
    double vDivisions = height > 0.0 && floors != 0 ? (floors + 1) * 3.0 / height : 0.0;
    double vConnections =
        floors > 0 && floorSums.surface > 0.0 ? floorSums.openings / floorSums.surface : 0.0;
    // The plan is the mean of roof and ground area. Walls in each direction split it into one
    // strip more than their number: 1 wall N-S and 2 walls E-W on 100 m2 make 2 * 3 = 6 rooms, and
    // 6 * 9 / 100 = 0.54.
    double plan = (static_cast<double>(project.roofArea) + project.groundArea) * 0.5;
    // guard: a plan without area has no room density (0 instead of a division by 0).
    double hDivisions = ns + ew > 0 && plan > 0.0 ? (ew + 1.0) * (ns + 1.0) * 9.0 / plan : 0.0;
    // Both wall lists are pooled before dividing, so a large wall counts for more than a small one
    // in the open share.
    double wallSurface = nsSums.surface + ewSums.surface;
    double hConnections =
        wallSurface > 0.0 ? (nsSums.openings + ewSums.openings) / wallSurface : 0.0;
    double weightSum = floorSums.weight + nsSums.weight + ewSums.weight;
    // Uses the open shares before they are limited to 0.95 below. Without a volume the result is
    // 0, which the last step raises to 0.01.
    double weight = volume > 0.0 ? (weightSum * floorSums.surface * (1.0 - vConnections) +
                                    weightSum * wallSurface * (1.0 - hConnections)) /
                                       volume
                                 : 0.0;

    DerivedInterior derived;
    // Dense divisions can exceed 1 before this: one floor in a 4 m building gives 2 * 3 / 4 = 1.5,
    // kept as 0.95.
    derived.vDivisions = limited(vDivisions, 0.0, 0.95);
    derived.vConnections = limited(vConnections, 0.0, 0.95);
    derived.hDivisions = limited(hDivisions, 0.0, 0.95);
    derived.hConnections = limited(hConnections, 0.0, 0.95);
    // guard: sums that are no number (a damaged record) give the lowest weight.
    derived.weight = std::isfinite(weight) && weight >= 0.01 ? static_cast<float>(weight) : 0.01f;
    return derived;
}
