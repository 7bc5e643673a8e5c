// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shares of one orientation as the detailed skin surfaces window edits them. The
// first level splits the orientation's area into settled, adjoining and external; the
// second splits the external area into the five external categories. A new share is
// absorbed by the other shares of its level that are not locked, in proportion to them.

#include "building/skin_orientation.h"

// Locks of the window, in the order of its lock boxes.
enum ShareLock : int {
    lockSettlement = 0,
    lockAdjoining,
    lockExternal,
    lockOpaqueFixed,
    lockTransparentFixed,
    lockTransparentOperable,
    lockOpaqueOperable,
    lockSpecial,
    shareLockCount
};

// The lock of a category (0..6).
int categoryLock(int category);

// The external area F of an orientation: its area less the settled and adjoining areas.
double externalArea(const SkinOrientation& orientation);

// A first-level share (which: 0 settlement, 1 adjoining, 2 external) set to x percent of
// the orientation's area; then every category area follows. Nothing changes when that
// share is locked, equals x already, or no free share can absorb the change.
void applyFirstLevelShare(SkinOrientation& orientation, int which, double x,
                          const bool (&locks)[shareLockCount]);
// A second-level share (category 2..6) set to x percent of the external area; whether x
// is the current share is judged on whole numbers.
void applySecondLevelShare(SkinOrientation& orientation, int category, double x,
                           const bool (&locks)[shareLockCount]);

// After orientation areas changed: every orientation's share of the total area and its
// category areas from their shares.
void recomputeSkinAreas(SkinOrientation (&table)[skinOrientationCount]);
