// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/interior_picture.h"

#include <cmath>

#include "building/rectangle_path.h"
#include "building/shape_elevation.h"
#include "building/shape_picture.h"
#include "building/skin_picture.h"
#include "project/project_record.h"
#include "shell/graphics.h"

namespace {

// guard: a value that is no number counts as 0 in a pixel computation.
double finite(float value) {
    return std::isfinite(value) ? value : 0.0;
}

// Turns a computed distance into whole pixels, rounding down. The minimum of 5 keeps the drawing
// loops finite: they run while k times the distance is below a limit, which a distance of 0 would
// never reach. Large values are capped before the cast, because converting a double that does not
// fit an int is undefined.
int atLeastFive(double pixels) {
    int value = pixels < 1.0e6 ? static_cast<int>(pixels) : 1000000;
    return value < 5 ? 5 : value;
}

void selectInteriorPen(Device& device, const QColor& colour, int width) {
    selectPen(device, width, colour.red(), colour.green(), colour.blue());
}

}  // namespace

QColor interiorColour(float reflectance) {
    // Each channel runs in a straight line up to 255: a reflectance of 0.5 gives 197, 192, 193.
    double r = finite(reflectance);
    return QColor(static_cast<int>(139 + 116 * r), static_cast<int>(129 + 126 * r),
                  static_cast<int>(131 + 124 * r));
}

// Each step reached adds one level and the steps are inclusive, so 239 gives 2 and 240 gives 3.
int interiorWallLevel(float weight) {
    int level = 1;
    const float steps[] = {120.0f, 240.0f, 360.0f, 480.0f};
    for (float step : steps)
        if (weight >= step) ++level;
    return level;
}

// More divisions bring the walls closer: 0 gives 60 pixels, 0.5 gives 0.58 * 60 = 34.8, cut to 34,
// and 0.95 gives 12.
int interiorWallSpacing(float hDivisions) {
    return atLeastFive((1.0 - finite(hDivisions) * 0.84) * 60.0);
}

int interiorOpeningHalfWidth(int spacing, float hConnections) {
    // For a spacing of 34 and connections of 0.5 this is 17, and the integer halving below makes
    // it 8. Small shares end at 0, and drawInteriorPlan then draws no openings.
    double width = 2.0 * spacing * finite(hConnections) * 0.5;
    return (width > 0.0 ? static_cast<int>(width) : 0) / 2;
}

// Needs an image at least 600 pixels wide and 200 high, because it works in three panels side by
// side: the wall grid at 0, and two disc panels at 200 and 400 that combinePlanPanels uses. Only
// the first 200 pixels are the finished plan.
void drawInteriorPlan(QImage& target, const InteriorPictureInputs& inputs) {
    const QColor colour = interiorColour(inputs.reflectance);
    const int w = interiorWallLevel(inputs.weight);
    const int c = skinWeightRings(inputs.skinWeight);
    const int g = interiorWallSpacing(inputs.hDivisions);
    const int u = interiorOpeningHalfWidth(g, inputs.hConnections);
    {
        // The enclosing block ends this device before combinePlanPanels works on the same image.
        Device device(&target);
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, colour.red(), colour.green(), colour.blue());
        drawFilledFrame(device, 0, 0, interiorPlanSize, interiorPlanSize);

        // Two families of diagonal walls crossing at right angles, 2 g apart.
        selectPen(device, w, 0, 0, 0);
        // Odd multiples of g on both sides of the diagonals put neighbouring walls 2 g apart: g =
        // 12 gives offsets 12, 36, 60 and 84. Each wall is repeated w times, one pixel lower each
        // time, to thicken it with the weight.
        for (int k = 1; k * g < 100; k += 2)
            for (int i = 0; i < w; ++i) {
                int d = k * g;
                drawLine(device, 10, 200 - d + i, 190, -d + i);
                drawLine(device, 10, 200 + d + i, 190, d + i);
                drawLine(device, 10, -d + i, 190, 200 - d + i);
                drawLine(device, 10, d + i, 190, 200 + d + i);
            }
        // Bands of the interior colour between them cut the openings.
        if (u >= 1) {
            selectInteriorPen(device, colour, w);
            // Even multiples of g lie halfway between parallel walls, so these bands cross the
            // walls of the other family and leave gaps in them. They must come after the walls
            // they paint over. Each band has 2 u - 1 lines: u = 8 gives 15, from -8 to +6 around
            // the middle.
            for (int k = 0; k * g < 100; k += 2)
                for (int j = 0; j <= 2 * u - 2; ++j) {
                    int y = -u - k * g + j;
                    int y2 = k * g - u + 200 + j;
                    drawLine(device, 10, y + 200, 190, y);
                    drawLine(device, 10, y2, 190, y2 - 200);
                    drawLine(device, 10, y, 190, y + 200);
                    drawLine(device, 10, y2 - 200, 190, y2);
                }
        }

        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 255, 255, 255);
        drawFilledFrame(device, 200, 0, 400, 200);
        selectPen(device, c, 0, 0, 0);
        selectBrush(device, 0, 0, 0);
        drawFilledEllipse(device, 0, 300, 100, 50, 50);
        selectPen(device, 1, 0, 0, 0);
        // The black brush is still selected here, so this panel is the reverse of the one before:
        // a white disc on black instead of a black disc on white.
        drawFilledFrame(device, 400, 0, 600, 200);
        selectPen(device, c, 0, 0, 0);
        selectBrush(device, 255, 255, 255);
        drawFilledEllipse(device, 0, 500, 100, 50, 50);
    }
    combinePlanPanels(target);
}

void drawInteriorElevation(QPaintDevice& target, const InteriorPictureInputs& inputs) {
    const QColor colour = interiorColour(inputs.reflectance);
    const int w = interiorWallLevel(inputs.weight);
    const int c = skinWeightRings(inputs.skinWeight);
    ElevationBlock block = shapeElevationBlock(inputs.slenderness, 100, 180);
    const int width = block.right - block.left, height = 180 - block.top;
    // Only the size of the block is used; the margin centres it again in the 100 pixels. A width
    // of 60 gives 20 on each side.
    const int margin = (100 - width) / 2;

    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, interiorElevationWidth, interiorElevationHeight);
    selectPen(device, c, 0, 0, 0);
    selectBrush(device, colour.red(), colour.green(), colour.blue());
    drawRectanglePath(device, margin, 180, margin + width, 180 - height);

    // One wall thickness is taken off the height and the width, so that floors and openings stay
    // within the outline.
    const int innerH = height - w;
    const int base = 180 - w;
    const int halfH = innerH / 2;
    const int midY = base - halfH;
    const int innerW = width - w;
    const int x0 = w / 2 + (100 - width) / 2;
    const int halfW = innerW / 2;
    const int centreX = x0 + halfW;
    // Distance of the first floor lines from mid-height. With halfH = 60, a value of 0.5 gives 33
    // and one line on each side; a value of 0 gives 60, which the loop below does not draw.
    const int s = atLeastFive((1.0 - finite(inputs.vDivisions) * 0.88) * halfH);
    const int t = atLeastFive((1.0 - finite(inputs.vConnections)) * halfW);
    const double openings = finite(inputs.vConnections) * 8.0;
    // Width of an opening in lines, at most 8 for a share up to 1: 0.5 gives 4, and a share below
    // 0.125 gives none. The cap keeps the cast within int for a damaged value.
    const int n = openings > 0.0 ? static_cast<int>(openings < 1000.0 ? openings : 1000.0) : 0;

    selectPen(device, w, 0, 0, 0);
    for (int k = 1; k * s < halfH; k += 2)
        for (int i = 0; i < w; ++i) {
            drawLine(device, x0, midY - k * s + i, x0 + innerW - 1, midY - k * s + i);
            drawLine(device, x0, midY + k * s + i, x0 + innerW - 1, midY + k * s + i);
        }
    if (n > 0) {
        selectInteriorPen(device, colour, w);
        // Vertical strips in the interior colour over the full inner height; drawn after the
        // floors, they cut gaps into them.
        for (int k = 1; k * t < halfW; k += 2)
            for (int j = 0; j < n; ++j) {
                drawLine(device, centreX + k * t + j, base, centreX + k * t + j, base - innerH + 1);
                drawLine(device, centreX - k * t - j, base, centreX - k * t - j, base - innerH + 1);
            }
    }
    // Floors and openings may have painted over the first outline, so it is drawn again without
    // covering the inside.
    selectPen(device, c, 0, 0, 0);
    drawRectanglePath(device, margin, 180, margin + width, 180 - height, false);
    // Clears the strips left and right of the building, where thick pens can spill over the edge.
    selectPen(device, 1, 255, 255, 255);
    selectBrush(device, 255, 255, 255);
    drawRectanglePath(device, 1, 180, margin - 1, 180 - height);
    drawRectanglePath(device, margin + width, 180, 99, 180 - height);
}

// The values are matched by position and all are floats, so a change in the order of the struct's
// members has to be repeated here; the compiler would not notice a swap.
InteriorPictureInputs interiorPictureInputs(const ProjectRecord& record) {
    return {record.interiorReflectance,  record.interiorWeight,       record.skinWeight,
            record.interiorHDivisions,   record.interiorHConnections, record.interiorVDivisions,
            record.interiorVConnections, record.shapeSlenderness};
}
