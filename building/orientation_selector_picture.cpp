// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/orientation_selector_picture.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "building/skin_orientation.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

// Paints the round orientation chooser and tells which orientation a point belongs to, both from
// one table of label texts and centres. Drawing lays down the frame, rings and spokes, then the
// labels in a base colour, and last repaints the selected and the hovered label on top. Label
// placement is measured from the text in the given language, while hit testing ignores the text
// and uses a fixed square round the same centre.
struct SelectorLabel {
    const char* texts[3];  // English, Catalan, Spanish
    int hitX, hitY;        // centre of its hit square, where the label is centred
};

// Rows are found by orientation index, so they must keep the order of SkinOrientationIndex: N is
// row 0 and ground is row 14.
const SelectorLabel labels[skinOrientationCount] = {
    {{"N", "N", "N"}, 100, 30},
    {{"E", "E", "E"}, 172, 100},
    {{"SE", "SE", "SE"}, 153, 150},
    {{"S", "S", "S"}, 100, 173},
    {{"SW", "SO", "SO"}, 48, 152},
    {{"W", "O", "O"}, 29, 100},
    {{"*", "*", "*"}, 100, 58},
    {{"*", "*", "*"}, 144, 90},
    {{"*", "*", "*"}, 130, 131},
    {{"*", "*", "*"}, 100, 145},
    {{"*", "*", "*"}, 69, 132},
    {{"*", "*", "*"}, 58, 90},
    {{"yard", "pati", "patio"}, 100, 100},
    {{"roof", "coberta", "cubierta"}, 100, 125},
    {{"ground", "terra", "suelo"}, 100, 189},
};

constexpr int labelFont = 2;

void drawLabel(Device& device, int orientation, int r, int g, int b) {
    selectFont(device, labelFont, true, 255, 255, 255, r, g, b);
    const QRect area = orientationLabelArea(orientation, currentLanguage());
    drawText(device, area.x(), area.y(),
             QString::fromUtf8(labels[orientation].texts[currentLanguage()]));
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
    // An index out of range, such as -1, highlights nothing. A label both selected and hovered
    // stays red, because the hover pass skips it.
    if (selected >= 0 && selected < skinOrientationCount) drawLabel(device, selected, 255, 0, 0);
    if (hovered >= 0 && hovered < skinOrientationCount && hovered != selected)
        drawLabel(device, hovered, 0, 0, 255);
}

QRect orientationLabelArea(int orientation, int language) {
    if (orientation < 0 || orientation >= skinOrientationCount) return {};
    const SelectorLabel& label = labels[orientation];
    const QFontMetrics metrics(uiFont(labelFont));
    const QString text = QString::fromUtf8(label.texts[validLanguage(language)]);
    const int width = metrics.horizontalAdvance(text), height = metrics.height();
    // Centred on its hit square, and kept inside the frame.
    const int x = std::clamp(label.hitX - width / 2, 1, orientationSelectorSize - 1 - width);
    // With a text height of 24 the ground label would start at 189 - 12 = 177; it is pulled up to
    // 175 and so ends at 199.
    const int y = std::clamp(label.hitY - height / 2, 1, orientationSelectorSize - 1 - height);
    return {x, y, width, height};
}

int orientationAtSelector(int x, int y) {
    int hit = -1;
    // The loop runs on after a match, so the later row wins where squares overlap: (100, 181) lies
    // 8 pixels from both S and ground, and ground is returned.
    for (int orientation = 0; orientation < skinOrientationCount; ++orientation)
        if (std::abs(x - labels[orientation].hitX) < 10 &&
            std::abs(y - labels[orientation].hitY) < 10)
            hit = orientation;
    return hit;
}
