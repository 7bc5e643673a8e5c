// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the skin window's global figures go back into the skin table: a new opaque or
// transparent share is redistributed over every orientation, a new mean characteristic
// scales that characteristic on every surface. The table stays the single source; the
// summary follows it (summariseSkin).

#include "building/skin_table.h"

// The editable share boxes of the skin window.
enum SkinShareEdit : int {
    opaquePercentEdit = 207,
    opaqueAreaEdit = 208,
    transparentPercentEdit = 209,
    transparentAreaEdit = 210,
};

// Sets, in every orientation, the opaque categories (fixed and operable) to opaque % and
// the transparent ones to transparent % of its external area, keeping each pair's split
// (90/10 opaque and 50/50 transparent where a pair has no shares yet). The special
// category stays as it is.
void redistributeSkinShares(double opaque, double transparent);

// Applies a typed number of one of the share boxes (negative read as 0, % capped at 100,
// m2 at the external area), then summariseSkin.
void applySkinShareEdit(int edit, double typed);

// Multiplies the field (kDay, kNight, weight or reflectance) of every category of every
// orientation by newMean / oldMean, then summariseSkin. With an old mean of 0 there is no
// ratio to keep: every category takes the new mean itself.
void scaleSkinCharacteristic(int field, double oldMean, double newMean);
