// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/rectangle_path.h"

#include <algorithm>

#include "shell/graphics.h"

void drawRectanglePath(Device& device, int x0, int y0, int x1, int y1, bool fill) {
    // The same four corners as a frame drawn from its top-left corner, so a path given
    // from its bottom edge upwards fills too.
    int left = std::min(x0, x1 - 1), right = std::max(x0, x1 - 1) + 1;
    int top = std::min(y0, y1 - 1), bottom = std::max(y0, y1 - 1) + 1;
    if (fill)
        drawFilledFrame(device, left, top, right, bottom);
    else
        drawFrame(device, left, top, right, bottom);
}
