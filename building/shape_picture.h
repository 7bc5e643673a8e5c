// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two pictures of the shape: the plan (200 x 200 pixels: the brown block with its
// compactness bites and courtyards over the grey, rotated footprint, and a compass) and the
// elevation (100 x 200 pixels: the block of constant volume). Both draw into the top-left
// corner of buffer 0; the shape window and the report copy them from there.

#include "shell/picture_inputs.h"

inline constexpr int shapePlanSize = 200;
inline constexpr int shapeElevationWidth = 100;
inline constexpr int shapeElevationHeight = 200;

void drawShapePlan();
void drawShapeElevation();
// Every value of the record the two pictures are drawn from.
PictureInputs shapePictureInputs();

// Combines the three 200 x 200 panels side by side at the top left of buffer 0 pixelwise:
// panel 0 = (panel 0 AND panel 2) OR panel 1. The plan pictures of the shape and the
// interior compose this way.
void combinePlanPanels();
