// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/no_result_picture.h"

#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

// Draws the field first, then the words, measured in the font just selected so that the centring
// fits them.
constexpr int smallFont = 3;

}  // namespace

QString noResultText() {
    return QString::fromUtf8(noResultWords());
}

QRect drawNoResult(Device& device, int x, int y, int width, int height) {
    selectPen(device, 1, 160, 160, 160);
    selectBrush(device, 235, 235, 235);
    drawFilledFrame(device, x, y, x + width, y + height);
    selectFont(device, smallFont, true, 0, 0, 0, 90, 90, 90);
    QString text = noResultText();
    QSize extent = measureText(device, text);
    // Words 80 wide in a field 60 wide at x = 10 start at 0.
    const QPoint at(x + (width - extent.width()) / 2, y + (height - extent.height()) / 2);
    drawText(device, at.x(), at.y(), text);
    return QRect(x, y, width, height) | QRect(at, extent);
}
