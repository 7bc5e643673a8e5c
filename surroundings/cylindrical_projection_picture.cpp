// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/cylindrical_projection_picture.h"

#include <QFontMetrics>
#include <QString>
#include <cmath>

#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "surroundings/surroundings_grid.h"

namespace {

// Paints the panorama seen from one cell of the surroundings grid, back to front. The sky goes
// down first, then the sun paths as single pixels, then vertical lines for the grid cells met on
// rings around the view cell, from the outermost inwards, so that near cells cover far ones and
// both cover the sun. The scales come last, over everything. Each drawing step opens its own
// Device on the image and releases it before the next one starts.
constexpr int rampSize = 100;
constexpr int rings = 90;
// The projection looks from this cell.
constexpr int viewCellX = 100;
// With 90 rings, the northernmost sample falls in row 91 - 90 = 1, just inside the y <= 0 test of
// the ring loop.
constexpr int viewCellY = 91;
// This factor and the next both rest on pi cut to 3.141592, so they undo each other.
constexpr double radiansPerDegree = 0.01745328888888889;
constexpr double degreesPerRadian = 57.29579143313326;

struct Ramps {
    QRgb ground[rampSize];
    QRgb evergreen[rampSize];
    QRgb deciduous[rampSize];
    QRgb water[rampSize];
};

Ramps colourRamps() {
    Ramps ramps;
    for (int k = 0; k < rampSize; ++k) {
        // Darkens with the ring number: the factor is 0.995 at ring 1 and 0.55 at ring 90, so far
        // cells look dimmer than near ones.
        const double c = 1 - k * 0.005;
        ramps.ground[k] = qRgb(static_cast<int>(200 * c), static_cast<int>(64 * c), 0);
        ramps.evergreen[k] = qRgb(0, static_cast<int>(150 * c), static_cast<int>(90 * c));
        ramps.deciduous[k] = qRgb(0, static_cast<int>(150 * c), 0);
        ramps.water[k] = qRgb(0, 0, static_cast<int>(255 * c));
    }
    return ramps;
}

void columnLine(Device& device, QRgb colour, int x, int fromY, int toY) {
    selectPen(device, 1, qRed(colour), qGreen(colour), qBlue(colour));
    drawLine(device, x, fromY, x, toY);
}

// The sun's path of a season as yellow points, where the sun is above the horizon.
void plotSolarPath(QImage& canvas, const ProjectRecord& record, int season) {
    const float first = record.firstDayStep[season];
    const float last = record.lastDayStep[season];
    // guard: day steps from a foreign file are kept to the 360 stored altitudes.
    if (!std::isfinite(first) || !std::isfinite(last)) return;
    // Clamped while still a float, because casting a float beyond the range of int is undefined. A
    // first step of -5 starts at 0; one of 400 starts at 360 and plots nothing.
    const int start = first < 0.0f ? 0 : static_cast<int>(std::fmin(first, 360.0f));
    for (int j = start; j < last && j < 360; ++j) {
        // The step number is also the pixel column. The negated comparison drops NaN as well as
        // altitudes below the horizon.
        const float altitude = record.solarAltitude[season][j];
        if (!(altitude >= 0.0f) || altitude > projectionHeight) continue;
        canvas.setPixel(j, static_cast<int>(projectionHeight - altitude), qRgb(255, 255, 0));
    }
}

// The scales along the strip's top and left edges, in white over the sky: azimuth from
// north every 15 degrees (longer ticks and the degrees with the compass letter every 90),
// altitude every 10 degrees (numbered at 30 and 60).
void drawScales(Device& device) {
    selectPen(device, 1, 255, 255, 255);
    // Multiples of 90 are also multiples of 45, so 90 must be tested first: 90 gets 6 pixels, 45
    // gets 4 and 15 gets 2.
    for (int azimuth = 15; azimuth < projectionWidth; azimuth += 15)
        drawLine(device, azimuth, 0, azimuth, azimuth % 90 == 0 ? 6 : azimuth % 45 == 0 ? 4 : 2);
    for (int altitude = 10; altitude < projectionHeight; altitude += 10)
        drawLine(device, 0, projectionHeight - altitude, altitude % 30 == 0 ? 5 : 3,
                 projectionHeight - altitude);
    selectFont(device, 3, true, 0, 0, 0, 255, 255, 255);
    // Read after selectFont, so that labels are measured in the font they are drawn with.
    const QFontMetrics metrics(device.painter.font());
    const QString letters[4] = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S"),
                                QString::fromLatin1(localized(westLetters))};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QString label = QStringLiteral("%1° %2").arg(quarter * 90).arg(letters[quarter]);
        // North at the left edge starts there; the others are centred on their tick.
        const int x = quarter == 0 ? 8 : quarter * 90 - metrics.horizontalAdvance(label) / 2;
        drawText(device, x, 6, label);
    }
    // Starts at x = 7, clear of the 5 pixel ticks, and is centred on the tick's height: 30 degrees
    // lies at y = 93 - 30 = 63.
    for (int altitude : {30, 60})
        drawText(device, 7, projectionHeight - altitude - metrics.height() / 2,
                 QStringLiteral("%1°").arg(altitude));
}

}  // namespace

// Draws the scales over the sky too, but no sun path and no surroundings.
void drawProjectionBackground(QImage& canvas) {
    if (canvas.isNull()) return;
    Device device(&canvas);
    drawBitmap(projectionSkySlot, device, 0, 0, projectionWidth, projectionHeight, 0, 0);
    drawScales(device);
}

void drawHorizonScales(QPaintDevice& target) {
    if (!drawable(target)) return;
    Device device(&target);
    drawScales(device);
}

void drawCylindricalProjection(QImage& canvas, const ProjectRecord& record) {
    if (canvas.isNull()) return;
    drawProjectionColumns(canvas, record);
    drawHorizonScales(canvas);
}

void drawProjectionColumns(QImage& canvas, const ProjectRecord& record) {
    if (canvas.isNull()) return;
    {
        // The sky alone: the scales go over everything at the end.
        Device sky(&canvas);
        drawBitmap(projectionSkySlot, sky, 0, 0, projectionWidth, projectionHeight, 0, 0);
    }
    // The sky's Device has ended with its block, so no painter is active on the image while these
    // calls set pixels directly.
    plotSolarPath(canvas, record, 1);
    plotSolarPath(canvas, record, 3);

    static const Ramps ramps = colourRamps();
    Device device(&canvas);
    const int horizon = projectionHeight;
    // The ring number also indexes the ramps, so rings must stay below rampSize.
    for (int r = rings; r >= 1; --r) {
        // Distance grows by powers of ten with the ring, about 10^(r / 22.5): ring 1 stands for
        // 1.1, ring 45 for 100 and ring 90 for 10000, in the unit of the heights.
        const double distance = std::pow(10.0, 2 * r * static_cast<double>(0.0055555557f) * 4);
        // Quarter degrees, because at ring 90 a whole degree spans about 1.6 cells and would skip
        // some. Four samples share a pixel column, and the later ones paint over the earlier.
        for (int step = 0; step < 4 * 360; ++step) {
            const double a = step * 0.25;
            // Turned by 90 degrees so that azimuth 0 points to smaller y (north) and 90 to larger
            // x (east).
            const double angle = (a - 90) * radiansPerDegree;
            const int x = static_cast<int>(std::cos(angle) * r + viewCellX);
            const int y = static_cast<int>(std::sin(angle) * r + viewCellY);
            if (x <= 0 || x >= surroundingsColumns || y <= 0 || y >= surroundingsRows) continue;
            const int type = record.surroundingsType[x][y];
            if (type == materialEmpty || type == 255) continue;
            // Height and ground are each measured from the horizon; they are not added. At ring
            // 45, ground 10 gives 5.7 degrees and y = 87, height 30 gives 16.7 degrees and y = 76.
            const double top =
                std::atan2(static_cast<double>(record.surroundingsHeight[x][y]), distance) *
                degreesPerRadian;
            const double base =
                std::atan2(static_cast<double>(record.surroundingsGround[x][y]), distance) *
                degreesPerRadian;
            const int column = static_cast<int>(a);
            const int baseY = static_cast<int>(horizon - base);
            const int topY = static_cast<int>(horizon - top);
            // Ground is drawn for every material that gets this far; a solid cell shows nothing
            // else.
            columnLine(device, ramps.ground[r], column, horizon, baseY);
            if (type == materialEvergreen)
                columnLine(device, ramps.evergreen[r], column, baseY, topY);
            else if (type == materialDeciduous)
                columnLine(device, ramps.deciduous[r], column, baseY, topY);
            else if (type == materialWater)
                columnLine(device, ramps.water[r], column, 91, topY);
        }
    }
}
