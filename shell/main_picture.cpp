// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_picture.h"

#include "shell/graphics.h"
#include "shell/ui_text.h"

MainPicture mainPicture;

namespace {

constexpr int mainButtonsSlot = 24;

int buttonUnder(const MainButtonGeometry& g, int x, int y) {
    for (int i = 0; i < mainButtonCount; ++i) {
        int left = g.margin + i * g.section;
        if (left < x && x < left + g.bw && g.top < y && y < g.top + g.bh) return i;
    }
    return noButton;
}

}  // namespace

MainButtonGeometry mainButtonGeometry(int width, int height) {
    MainButtonGeometry g;
    g.section = width / 5;
    g.bw = bitmapSlots[mainButtonsSlot].width / 5;
    g.bh = bitmapSlots[mainButtonsSlot].height / 2;
    g.margin = (g.section - g.bw) / 2;
    g.top = height - (height / 3 - g.bh) / 2;
    return g;
}

void drawMainButtons(int width, int height, int language) {
    mainPicture.width = width;
    mainPicture.height = height;
    QImage& buffer = offscreenBuffer(0);
    if (buffer.isNull()) return;
    // A maximised window on a large screen outgrows the usual buffer: enlarge it.
    if (width > buffer.width() || height > buffer.height()) {
        createBuffer(0, std::max(width, buffer.width()), std::max(height, buffer.height()));
        if (offscreenBuffer(0).isNull()) return;
    }
    Device device(&offscreenBuffer(0));
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 128, 128, 128);
    drawFilledFrame(device, 0, 0, width, height);

    MainButtonGeometry g = mainButtonGeometry(width, height);
    for (int i = 0; i < mainButtonCount; ++i)
        drawBitmap(mainButtonsSlot, device, g.margin + i * g.section, g.top, g.bw, g.bh, i * g.bw,
                   g.bh * (mainPicture.highlight[i] ? 1 : 0));

    selectFont(device, 5, true, 0, 0, 0, 255, 144, 0);
    for (int i = 0; i < mainButtonCount; ++i) {
        QString label = QString::fromUtf8(uiText(108 + i, language));
        int labelWidth = measureText(device, label).width();
        drawText(device, g.margin + i * g.section + (g.bw - labelWidth) / 2, g.top + g.bh + 10,
                 label);
    }
}

int hitMainButton(int x, int y, bool click) {
    int hit = buttonUnder(mainButtonGeometry(mainPicture.width, mainPicture.height), x, y);
    if (click) return hit;
    bool* highlight = mainPicture.highlight;
    if (hit != noButton) {
        if (highlight[hit]) return 0;
        for (int i = 0; i < mainButtonCount; ++i)
            highlight[i] = false;
        highlight[hit] = true;
        return 1;
    }
    bool any = false;
    for (int i = 0; i < mainButtonCount; ++i) {
        any = any || highlight[i];
        highlight[i] = false;
    }
    return any ? 1 : 0;
}
