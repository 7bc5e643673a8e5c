// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/surroundings_map_picture.h"

#include <cmath>

#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "surroundings/surroundings_grid.h"
#include "surroundings/surroundings_painting.h"

namespace {

// Draws the round map in two layers: the background bitmap with the painted cells, then the
// circles, letters and sector lines, which the bitmap would cover if it came later. The cells come
// from the record and are set straight into the image; the scale is drawn with a painter and needs
// no record. Both count from the same top-left corner, so they only line up at two pixels per
// cell.
constexpr int circleRadii[4] = {46, 91, 136, 181};
constexpr int sectorLength = 178;
constexpr double degreeFactor = 3.1415 / 180;

// The lines between the facade orientations, at screen angles from east, clockwise, and
// their labels (the azimuth) with their offsets from the line's end.
constexpr struct {
    // The azimuth less 90, as y grows downwards on the screen: -45 points up and to the right,
    // azimuth 45.
    double degrees;
    const char* label;
    int dx, dy;
} sectorLines[6] = {
    {-45, "45", 10, -10},  {15, "105", 3, 0},    {75, "165", 20, -3},
    {105, "195", -35, -3}, {165, "255", -23, 0}, {225, "315", -25, -10},
};

QRgb cellColour(std::int32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

void drawSurroundingsMap(QImage& canvas, const ProjectRecord& record) {
    if (canvas.isNull()) return;
    drawSurroundingsCells(canvas, record);
    drawSurroundingsScale(canvas);
}

void drawSurroundingsCells(QImage& canvas, const ProjectRecord& record) {
    if (canvas.isNull()) return;
    {
        // The block ends the device before setPixel changes the same image directly.
        Device device(&canvas);
        drawBitmap(surroundingsAreaSlot, device, 0, 0, surroundingsMapWidth, surroundingsMapHeight,
                   0, 0);
    }
    for (int x = 0; x < surroundingsColumns; ++x)
        for (int y = 0; y < surroundingsRows; ++y) {
            // The type decides, not the colour: an erased cell vanishes because the fresh
            // background shows through.
            if (record.surroundingsType[x][y] == materialEmpty) continue;
            const QRgb colour = cellColour(record.surroundingsColour[x][y]);
            // i runs over a 2 x 2 block: cell (99, 91) fills columns 198 and 199 in rows 182 and
            // 183.
            for (int i = 0; i < 4; ++i)
                canvas.setPixel(2 * x + i % 2, 2 * y + i / 2, colour);
        }
}

void drawSurroundingsScale(QPaintDevice& target) {
    if (!drawable(target)) return;
    Device device(&target);
    const int cx = mapCentreX, cy = mapCentreY;
    device.painter.setBrush(Qt::NoBrush);
    // Each radius is one pixel more than mapDistance needs for 10, 100, 1000 and 10000 m (45, 90,
    // 135, 180).
    for (int radius : circleRadii)
        device.painter.drawEllipse(QPoint(cx, cy), radius, radius);

    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    drawText(device, cx - 11, cy - 56, QStringLiteral("10 m"));
    drawText(device, cx - 14, cy - 102, QStringLiteral("100 m"));
    drawText(device, cx - 17, cy - 148, QStringLiteral("1000 m"));

    selectFont(device, 1, true, 0, 0, 0, 120, 120, 120);
    drawText(device, cx + 160, cy - 6, QStringLiteral("E"));
    drawText(device, cx - 170, cy - 6, QString::fromLatin1(localized(westLetters)));
    drawText(device, cx - 6, cy + 160, QStringLiteral("S"));
    drawText(device, cx - 6, cy - 180, QStringLiteral("N"));

    selectFont(device, 3, true, 0, 0, 0, 0, 0, 0);
    for (const auto& line : sectorLines) {
        const double angle = line.degrees * degreeFactor;
        // For -45 degrees the line ends at (323, 56), and its label goes to (333, 46).
        const int endX = static_cast<int>(std::cos(angle) * sectorLength + cx);
        const int endY = static_cast<int>(std::sin(angle) * sectorLength + cy);
        drawLine(device, cx, cy, endX, endY);
        drawText(device, endX + line.dx, endY + line.dy, QString::fromLatin1(line.label));
    }
}
