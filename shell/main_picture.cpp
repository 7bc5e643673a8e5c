// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_picture.h"

#include "shell/graphics.h"
#include "shell/ui_text.h"

// Paints the framed background first, then the button images and labels over it. The layout comes
// from the function the hit-test also uses, so drawn and clickable areas agree while both have the
// same extent.
void drawMainButtons(QImage& target, const MainPicture& picture, int language) {
    const int width = picture.width, height = picture.height;
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 128, 128, 128);
    drawFilledFrame(device, 0, 0, width, height);

    MainButtonGeometry g = mainButtonGeometry(width, height);
    for (int i = 0; i < mainButtonCount; ++i)
        drawBitmap(mainButtonsSlot, device, g.margin + i * g.section, g.top, g.bw, g.bh, i * g.bw,
                   g.bh * (picture.highlight[i] ? 1 : 0));

    selectFont(device, 5, true, 0, 0, 0, 255, 144, 0);
    for (int i = 0; i < mainButtonCount; ++i) {
        QString label = QString::fromUtf8(uiText(108 + i, language));
        int labelWidth = measureText(device, label).width();
        // A label wider than its button overhangs both sides: 240 over 200 starts 20 pixels
        // further left.
        drawText(device, g.margin + i * g.section + (g.bw - labelWidth) / 2, g.top + g.bh + 10,
                 label);
    }
}
