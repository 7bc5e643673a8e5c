// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/shape_elevation.h"

#include <cmath>

#include "project/project_record.h"

namespace {

// Turns a slenderness into the pixel rectangle of an elevation block; the drawing and the stored
// record go through one clamp, so both keep the same limits.
float drawableSlenderness(float slenderness) {
    if (slenderness < 0.01f) slenderness = 0.01f;
    if (slenderness > 0.99f) slenderness = 0.99f;
    return slenderness;
}

}  // namespace

ElevationBlock shapeElevationBlock(float slenderness, int centreX, int baseY) {
    // 1.3157894736842106 = 1/0.76 maps the window's 0.1..0.86 onto 0..0.85.
    double d =
        (static_cast<double>(drawableSlenderness(slenderness)) - 0.1) * 1.3157894736842106 * 0.85;
    // Keeps 1 / d finite, as slenderness 0.1 gives d = 0; below about 0.19 the block no longer
    // changes.
    if (d < 0.1) d = 0.1;
    double e = static_cast<float>(1.0 / d);
    // The clamp at 0.99 keeps d below 1 and this base positive. Slenderness 0.86 gives d = 0.85, f
    // about 0.727 and a block 30 wide and 115 high.
    double f = std::pow(e * e - 1.0, 0.333333);
    int width = static_cast<int>(36.0 / std::sqrt(1.0 / f));
    int height = static_cast<int>(84.0 / f);
    ElevationBlock block;
    block.left = centreX - width / 2;
    block.right = block.left + width;
    block.bottom = baseY;
    block.top = baseY - height;
    return block;
}

void clampStoredSlenderness(ProjectRecord& record) {
    record.shapeSlenderness = drawableSlenderness(record.shapeSlenderness);
}
