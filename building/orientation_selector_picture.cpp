// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/orientation_selector_picture.h"

#include <QString>
#include <cmath>
#include <cstdlib>

#include "building/skin_orientation.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

struct SelectorLabel {
    const char* texts[3];  // English, Catalan, Spanish
    int x, y;              // top-left corner of the label
    int hitX, hitY;        // centre of its hit square
};

const SelectorLabel labels[skinOrientationCount] = {
    {{"N", "N", "N"}, 97, 24, 100, 30},
    {{"E", "E", "E"}, 170, 94, 172, 100},
    {{"SE", "SE", "SE"}, 146, 145, 153, 150},
    {{"S", "S", "S"}, 97, 166, 100, 173},
    {{"SW", "SO", "SO"}, 40, 145, 48, 152},
    {{"W", "O", "O"}, 24, 94, 29, 100},
    {{"*", "*", "*"}, 98, 54, 100, 58},
    {{"*", "*", "*"}, 142, 86, 144, 90},
    {{"*", "*", "*"}, 128, 126, 130, 131},
    {{"*", "*", "*"}, 98, 140, 100, 145},
    {{"*", "*", "*"}, 68, 126, 69, 132},
    {{"*", "*", "*"}, 58, 86, 58, 90},
    {{"yard", "pati", "patio"}, 90, 94, 100, 100},
    {{"    roof", " coberta", "cubierta"}, 81, 117, 100, 125},
    {{"ground", " terra", " suelo"}, 84, 184, 100, 190},
};

void drawLabel(Device& device, int orientation, int r, int g, int b) {
    selectFont(device, 2, true, 255, 255, 255, r, g, b);
    const SelectorLabel& label = labels[orientation];
    drawText(device, label.x, label.y, QString::fromUtf8(localized(label.texts)));
}

}  // namespace

void drawOrientationSelector(QImage& target, int selected, int hovered) {
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, orientationSelectorSize, orientationSelectorSize);
    for (int radius : {98, 86, 58, 34, 20})
        drawEllipse(device, 0, 100, 100, radius, radius);
    // 15, 165, 70, 110, 225 and 315 degrees from +x towards +y.
    for (double a : {0.2617994, 2.8797932, 1.2217305, 1.9198622, 3.9269907, 5.497787})
        drawLine(device, static_cast<int>(34 * std::cos(a) + 100),
                 static_cast<int>(34 * std::sin(a) + 100), static_cast<int>(86 * std::cos(a) + 100),
                 static_cast<int>(86 * std::sin(a) + 100));
    for (int orientation = 0; orientation < skinOrientationCount; ++orientation)
        drawLabel(device, orientation, 100, 100, 0);
    if (selected >= 0 && selected < skinOrientationCount) drawLabel(device, selected, 255, 0, 0);
    if (hovered >= 0 && hovered < skinOrientationCount && hovered != selected)
        drawLabel(device, hovered, 0, 0, 255);
}

int orientationAtSelector(int x, int y) {
    int hit = -1;
    for (int orientation = 0; orientation < skinOrientationCount; ++orientation)
        if (std::abs(x - labels[orientation].hitX) < 10 &&
            std::abs(y - labels[orientation].hitY) < 10)
            hit = orientation;
    return hit;
}
