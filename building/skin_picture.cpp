// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_picture.h"

#include <cmath>

#include "building/rectangle_path.h"
#include "building/shape_elevation.h"
#include "project/project_record.h"
#include "shell/graphics.h"

namespace {

// Draws the two pictures of the skin from averaged values. The circle turns weight into a number
// of outer rings and the mean U-value into the radius of an inner ring, then fills the gap between
// them with small cells whose size and count follow from that radius. The elevation takes its
// block from the shared slenderness calculation and lays a grid over it, spaced by the transparent
// share.
void circle(Device& device, int centreX, int centreY, int radius) {
    drawEllipse(device, 0, centreX, centreY, radius, radius);
}

}  // namespace

// Each threshold reached adds a ring, the exact value included: 200 gives 2 rings and 650 gives 4.
int skinWeightRings(float weight) {
    int rings = 1;
    const float steps[] = {200.0f, 400.0f, 600.0f, 800.0f};
    for (float step : steps)
        if (weight >= step) ++rings;
    return rings;
}

int skinUValueLevel(float kDay, float kNight) {
    double u = (static_cast<double>(kDay) + kNight) * 0.5;
    // guard: a value that is no number draws like the lowest U-value.
    if (!(u >= 0.1)) u = 0.1;
    if (u > 5.5) u = 5.5;
    // Scales 0 to 5.5 onto 0 to 15 and truncates: 3.0 by day and 2.0 by night average 2.5, which
    // gives 6.8 and so level 6.
    int level = static_cast<int>(u * 15.0 * 0.18181818181818182);
    return level < 0 ? 0 : (level > 15 ? 15 : level);
}

void drawSkinCircle(QPaintDevice& target, const SkinPictureInputs& inputs) {
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, skinCircleSize, skinCircleSize);

    int rings = skinWeightRings(inputs.weight);
    for (int n = 0; n < rings; ++n)
        circle(device, 100, 100, 50 + n);
    int level = skinUValueLevel(inputs.kDay, inputs.kNight);
    for (int r = 27; r <= 29; ++r)
        circle(device, 100, 100, level + r);

    // The cells fill the gap between the U-value ring and the innermost weight ring at 50. Level 6
    // gives inner 36, radius 7 and distance 42, so a cell reaches from 35 to 49; the step of 11
    // degrees draws 33 cells.
    int inner = level + 30;
    int radius = (50 - inner) / 2;
    int distance = radius + inner - 1;
    int step = (50 - inner) * 40 / 50;
    // guard: a step of 0 would never leave the loop; the level keeps it at 4 or more.
    if (step < 1) step = 1;
    for (int angle = 0; angle < 360; angle += step) {
        double a = angle * 0.017453292500000002;
        circle(device, static_cast<int>(distance * std::cos(a) + 100.0),
               static_cast<int>(distance * std::sin(a) + 100.0), radius);
    }
}

void drawSkinElevation(QPaintDevice& target, const SkinPictureInputs& inputs) {
    ElevationBlock block = shapeElevationBlock(inputs.slenderness, 50, 180);
    double spacing = (static_cast<double>(inputs.transparentPct) + 30.0) * 0.1;
    // guard: a share that is no number still gives a grid.
    int s = std::isfinite(spacing) && spacing < 1000.0 ? static_cast<int>(spacing) : 1;
    if (s < 1) s = 1;

    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, skinElevationWidth, skinElevationHeight);
    selectBrush(device, 200, 200, 200);
    // The path runs from (right, top) round to (left - 1, 179).
    drawRectanglePath(device, block.left - 1, block.top, block.right + 1, 180);
    for (int x = block.left; x < block.right; x += s)
        drawLine(device, x, block.top, x, 180);
    for (int y = block.top; y < 180; y += s)
        drawLine(device, block.right, y, block.left, y);
    // The base line is wider than the block, which at its widest spans 77 pixels, from 12 to 89.
    drawLine(device, 10, 180, 90, 180);
}

SkinPictureInputs skinPictureInputs(const ProjectRecord& record) {
    // Matched by position with the members of SkinPictureInputs, so the order matters.
    return {record.skinWeight, record.skinKDay, record.skinKNight, record.transparentPct,
            record.shapeSlenderness};
}
