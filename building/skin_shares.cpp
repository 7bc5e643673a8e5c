// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_shares.h"

#include <cmath>

namespace {

// Reads the stored settled and adjoining areas through externalArea, so those two must be current
// before this runs.
void recomputeExternalAreas(SkinOrientation& o) {
    SurfaceCategory* c = o.categories;
    double external = externalArea(o);
    for (int k = categoryOpaqueFixed; k <= categorySpecial; ++k)
        c[k].area = static_cast<float>(external * c[k].pct * 0.01);
}

// The settled and adjoining areas come first because the external area is what they leave over.
void recomputeCategoryAreas(SkinOrientation& o) {
    SurfaceCategory* c = o.categories;
    c[categorySettlement].area = static_cast<float>(o.area * c[categorySettlement].pct * 0.01);
    c[categoryAdjoining].area = static_cast<float>(o.area * c[categoryAdjoining].pct * 0.01);
    recomputeExternalAreas(o);
}

// Absorbs a new share x of entry edited among count shares (summing to 100) by the free
// ones in proportion; false when nothing may change.
bool absorb(double* shares, const bool* locked, int count, int edited, double x) {
    // The other shares are summed in two groups: fixed holds the locked ones, free those that can
    // give or take.
    double free = 0.0, fixed = 0.0;
    for (int i = 0; i < count; ++i) {
        if (i == edited) continue;
        if (locked[i])
            fixed += shares[i];
        else
            free += shares[i];
    }
    if (x < 0.0) x = 0.0;
    // Take shares 50, 30 and 20 with the last locked, and the first set to 70: fixed is 20, free
    // is 30 and the rest is 10, giving 70, 10 and 20. A typed 95 would stop at 80.
    if (x > 100.0 - fixed) x = 100.0 - fixed;
    // Free shares that are all 0 have no proportions to scale by. The test comes before the first
    // write, so the shares are still intact on false.
    if (!(free > 0.0)) return false;
    double rest = 100.0 - x - fixed;
    for (int i = 0; i < count; ++i)
        if (i != edited && !locked[i]) shares[i] = rest * (shares[i] / free);
    shares[edited] = x;
    return true;
}

}  // namespace

// The lock of the external area sits between the adjoining and opaque fixed locks, so categories
// from 2 on are shifted by one: category 2 has lock 3.
int categoryLock(int category) {
    return category <= categoryAdjoining ? category : category + 1;
}

double externalArea(const SkinOrientation& o) {
    return static_cast<double>(o.area) -
           (static_cast<double>(o.categories[categorySettlement].area) +
            o.categories[categoryAdjoining].area);
}

void applyFirstLevelShare(SkinOrientation& o, int which, double x,
                          const bool (&locks)[shareLockCount]) {
    // The first three locks have the same order as which, so it indexes them directly.
    if (which < 0 || which > 2 || locks[which]) return;
    SurfaceCategory* c = o.categories;
    double shares[3] = {c[categorySettlement].pct, c[categoryAdjoining].pct, 0.0};
    // The external share has no field of its own; it is what the other two leave of 100. That is
    // why just two shares are written back below.
    shares[2] = 100.0 - shares[0] - shares[1];
    if (x == shares[which]) return;
    const bool locked[3] = {locks[lockSettlement], locks[lockAdjoining], locks[lockExternal]};
    if (!absorb(shares, locked, 3, which, x)) return;
    c[categorySettlement].pct = static_cast<float>(shares[0]);
    c[categoryAdjoining].pct = static_cast<float>(shares[1]);
    recomputeCategoryAreas(o);
}

void applySecondLevelShare(SkinOrientation& o, int category, double x,
                           const bool (&locks)[shareLockCount]) {
    if (category < categoryOpaqueFixed || category > categorySpecial) return;
    if (locks[categoryLock(category)]) return;
    SurfaceCategory* c = o.categories;
    double shares[5];
    bool locked[5];
    for (int i = 0; i < 5; ++i) {
        shares[i] = c[categoryOpaqueFixed + i].pct;
        locked[i] = locks[categoryLock(categoryOpaqueFixed + i)];
    }
    const int edited = category - categoryOpaqueFixed;
    // A share of 33.4 with 33 typed counts as unchanged, so the fraction is kept.
    if (std::trunc(x) == std::trunc(shares[edited])) return;
    if (!absorb(shares, locked, 5, edited, x)) return;
    for (int i = 0; i < 5; ++i)
        c[categoryOpaqueFixed + i].pct = static_cast<float>(shares[i]);
    // The first level is untouched here, so the external area stays and just its five parts are
    // recomputed.
    recomputeExternalAreas(o);
}

// Category shares are kept and their areas follow. Orientations of 100 and 300 m2 get 25 and 75
// percent of the total.
void recomputeSkinAreas(SkinOrientation (&table)[skinOrientationCount]) {
    double sum = 0.0;
    for (const SkinOrientation& o : table)
        sum += o.area;
    for (SkinOrientation& o : table) {
        // guard: without any area there are no shares of it (0 instead of 0/0).
        o.pct = sum != 0.0 ? static_cast<float>(o.area / sum * 100.0) : 0.0f;
        recomputeCategoryAreas(o);
    }
}
