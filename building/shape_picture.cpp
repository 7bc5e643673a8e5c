// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/shape_picture.h"

#include <QImage>
#include <QString>

#include "building/rectangle_path.h"
#include "building/shape_elevation.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

// Draws the plan and the elevation of the shape from plain input values. The plan uses a strip of
// 600 x 200 pixels as its workspace: panel 0 holds the footprint, panel 1 the coloured block on
// black and panel 2 the block's mask on white, and a pixelwise merge leaves the result in panel 0.
// The compass goes on after that merge. The elevation needs no merge and fills its block directly.
constexpr int panel = shapePlanSize;

void disc(Device& device, int centreX, int centreY, int radius) {
    drawFilledEllipse(device, 0, centreX, centreY, radius, radius);
}

void drawCompass(Device& device) {
    selectFont(device, 1, true, 255, 255, 255, 0, 0, 0);
    drawText(device, 96, 6, QStringLiteral("N"));
    drawText(device, 96, 180, QStringLiteral("S"));
    drawText(device, 6, 92, QString::fromLatin1(localized(westLetters)));
    drawText(device, 184, 92, QStringLiteral("E"));
    selectPen(device, 1, 0, 0, 0);
    // The ticks run from about 80 to about 70 pixels from the centre, the diagonal ones too: an
    // offset of 56 both ways is a distance of 79.
    const int ticks[][4] = {
        {100, 20, 100, 30}, {100, 180, 100, 170}, {20, 100, 30, 100},   {180, 100, 170, 100},
        {156, 44, 149, 51}, {44, 44, 51, 51},     {156, 156, 149, 149}, {44, 156, 51, 149},
    };
    for (const auto& tick : ticks)
        drawLine(device, tick[0], tick[1], tick[2], tick[3]);
}

}  // namespace

void combinePlanPanels(QImage& buffer) {
    // An image too small for three panels is left unchanged.
    if (buffer.width() < 3 * panel || buffer.height() < panel) return;
    for (int y = 0; y < panel; ++y) {
        // The cast needs a format of 32 bits per pixel. Only panel 0 is written, so the two panels
        // read from the same row keep their values.
        auto* row = reinterpret_cast<QRgb*>(buffer.scanLine(y));
        // Where panel 2 is black the footprint is blanked and the colour of panel 1 shows; where
        // panel 2 is white and panel 1 black the footprint comes through.
        for (int x = 0; x < panel; ++x)
            row[x] = (row[x] & row[x + 2 * panel]) | row[x + panel];
    }
}

void drawShapeElevation(QPaintDevice& target, const ShapePictureInputs& inputs) {
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, shapeElevationWidth, shapeElevationHeight);
    ElevationBlock block = shapeElevationBlock(inputs.slenderness, 50, 180);
    selectPen(device, 1, 200, 100, 100);
    selectBrush(device, 100, 50, 50);
    drawRectanglePath(device, block.left, 180, block.right, block.top);
}

void drawShapePlanPanels(QImage& target, const ShapePictureInputs& inputs) {
    {
        // The inner scope ends the life of this device before the merge works on the pixels
        // directly.
        Device device(&target);
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 255, 255, 255);
        drawFilledFrame(device, 0, 0, panel, panel);
        // The footprint: long axis north-south at 0 degrees, turning clockwise.
        selectPen(device, 1, 150, 150, 150);
        selectBrush(device, 150, 150, 150);
        // Lengthening 0 gives 80, a circle; 0.5 gives 40, an ellipse half as wide as it is long.
        int across = static_cast<int>((1.0f - inputs.lengthening) * 80.0f);
        drawFilledEllipse(device, -inputs.orientation, 100, 100, 80, across);

        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 0, 0, 0);
        drawFilledFrame(device, panel, 0, 2 * panel, panel);
        selectPen(device, 1, 255, 255, 255);
        selectBrush(device, 255, 255, 255);
        drawFilledFrame(device, 2 * panel, 0, 3 * panel, panel);

        selectPen(device, 1, 100, 50, 50);
        selectBrush(device, 100, 50, 50);
        disc(device, 300, 100, 50);
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 0, 0, 0);
        disc(device, 500, 100, 50);

        // Compactness 1 gives radius 0 and 0.5 gives 17. The bites are centred on the edge of the
        // block and go into both panels, black in panel 1 and white in panel 2, so that the
        // footprint shows through them.
        int bite = static_cast<int>((1.0f - inputs.compactness) * 34.0f);
        const int bites[4][2] = {{100, 50}, {50, 100}, {100, 150}, {150, 100}};
        for (const auto& at : bites)
            disc(device, panel + at[0], at[1], bite);
        selectPen(device, 1, 255, 255, 255);
        selectBrush(device, 255, 255, 255);
        for (const auto& at : bites)
            disc(device, 2 * panel + at[0], at[1], bite);

        // The yards go into panel 1 only, with the white pen and brush still selected from the
        // bites, and the OR turns them white. Porosity 0.5 gives a central radius of 15 and four
        // outer yards of radius 5.
        int yard = static_cast<int>(inputs.porosity * 15.0f * 2.0f);
        if (inputs.porosity > 0.11f) {
            if (yard != 0) disc(device, 300, 100, yard);
            if (yard > 10) {
                const int yards[4][2] = {{330, 70}, {270, 70}, {330, 130}, {270, 130}};
                for (const auto& at : yards)
                    disc(device, at[0], at[1], yard - 10);
            }
        }
    }
    combinePlanPanels(target);
}

void drawShapeCompass(QPaintDevice& target) {
    Device device(&target);
    drawCompass(device);
}

void drawShapePlan(QImage& target, const ShapePictureInputs& inputs) {
    drawShapePlanPanels(target, inputs);
    drawShapeCompass(target);
}

ShapePictureInputs shapePictureInputs(const ProjectRecord& record) {
    // The values are matched by position, so their order must follow the members of
    // ShapePictureInputs; two swapped floats would still compile.
    return {record.shapeCompactness, record.shapePorosity, record.shapeLengthening,
            record.shapeOrientation, record.shapeSlenderness};
}
