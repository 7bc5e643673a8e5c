// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_design_picture.h"

#include <QString>
#include <cmath>

#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

// The side the inclination picture looks from.
constexpr const char* southWords[3] = {"south", "sud", "sur"};

constexpr double radiansPerDegree = 0.017453292522222223;
constexpr int centreX = 65, centreY = 50;

// The white picture framed in black.
void startPicture(Device& device) {
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, solarPictureWidth, solarPictureHeight);
}

// A point at the angle (radians from east, clockwise on the screen) and radius around the
// compass centre, truncated to pixels.
QPoint compassPoint(double angle, double radius) {
    return QPoint(static_cast<int>(std::trunc(std::cos(angle) * radius + centreX)),
                  static_cast<int>(std::trunc(std::sin(angle) * radius + centreY)));
}

void drawLineTo(Device& device, QPoint from, QPoint to) {
    drawLine(device, from.x(), from.y(), to.x(), to.y());
}

// A stored value that is no number draws as the range's lower end.
double drawable(float value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void drawOrientationPicture(QImage& target, float orientation) {
    // guard: without buffer 0 (start-up not done) there is nothing to draw into.
    if (target.isNull()) return;
    Device device(&target);
    startPicture(device);
    selectPen(device, 1, 40, 100, 40);
    selectBrush(device, 100, 200, 100);
    drawFilledEllipse(device, 0, centreX, centreY, 35, 35);
    static const double rays[6] = {0.26179938783333334, 2.8797932661666668, 1.2217304765555557,
                                   1.9198621774444444,  3.9269908175,       5.4977871445};
    for (double angle : rays)
        drawLineTo(device, QPoint(centreX, centreY), compassPoint(angle, 35));
    selectFont(device, 2, true, 0, 0, 0, 100, 100, 0);
    drawText(device, 62, 2, QStringLiteral("N"));
    drawText(device, 62, 85, QStringLiteral("S"));
    drawText(device, 18, 45, QString::fromLatin1(localized(westLetters)));
    drawText(device, 104, 45, QStringLiteral("E"));
    const double facing = drawable(orientation, 155);
    selectPen(device, 1, 0, 0, 0);
    drawLineTo(device, compassPoint((facing - 30 - 90) * radiansPerDegree, 40),
               compassPoint((facing + 30 - 90) * radiansPerDegree, 40));
}

void drawInclinationPicture(QImage& target, float inclination) {
    if (target.isNull()) return;
    Device device(&target);
    startPicture(device);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 100, 100);
    drawFilledFrame(device, 10, 80, 120, 92);
    selectPen(device, 1, 255, 255, 0);
    selectBrush(device, 255, 255, 0);
    drawFilledEllipse(device, 0, 30, 40, 6, 6);
    selectPen(device, 2, 250, 200, 0);
    drawLine(device, 37, 46, 60, 65);
    const double tilt = drawable(inclination, 30) * radiansPerDegree;
    selectPen(device, 1, 0, 0, 0);
    drawLine(device, 65, 80, static_cast<int>(std::trunc(std::cos(tilt) * 70 + 65)),
             static_cast<int>(std::trunc(80 - std::sin(tilt) * 70)));
    selectFont(device, 2, true, 0, 0, 0, 100, 100, 0);
    drawText(device, 10, 10, QString::fromUtf8(localized(southWords)));
}
