// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The elevation block of the shape: a block of constant volume whose width grows with the
// square root of a factor of the slenderness and whose height falls with its inverse. The
// shape, skin and interior elevations all draw it.

// Picture pixels; bottom is the base line, top lies above it (smaller y).
struct ElevationBlock {
    int left;
    int bottom;
    int right;
    int top;
};

// The block standing on baseY, centred on centreX. Pulls a stored slenderness outside
// 0.01..0.99 (an old project file) into that range first.
ElevationBlock shapeElevationBlock(int centreX, int baseY);
