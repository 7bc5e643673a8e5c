// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Device;

// The rectangle path from (x0, y0) to (x1, y1): the closed polyline (x0, y0), (x1 - 1, y0),
// (x1 - 1, y1 - 1), (x0, y1 - 1), in either direction, stroked with the current pen and,
// when fill is true, filled with the current brush.
void drawRectanglePath(Device& device, int x0, int y0, int x1, int y1, bool fill = true);
