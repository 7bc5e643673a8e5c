// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The elevation block of the shape: a block of constant volume whose width grows with the
// square root of a factor of the slenderness and whose height falls with its inverse. The
// shape, skin and interior elevations all draw it.

struct ProjectRecord;

// Picture pixels; bottom is the base line, top lies above it (smaller y).
struct ElevationBlock {
    int left;
    int bottom;
    int right;
    int top;
};

// The block of the slenderness standing on baseY, centred on centreX; a slenderness
// outside 0.01..0.99 draws as the nearer end of that range.
ElevationBlock shapeElevationBlock(float slenderness, int centreX, int baseY);

// Pulls a stored slenderness outside 0.01..0.99 (an old project file) into that range. The
// windows and the report do so before they draw an elevation, as the program always has:
// the first drawing of such a project changes its record and leads to a recalculation.
void clampStoredSlenderness(ProjectRecord& record);
