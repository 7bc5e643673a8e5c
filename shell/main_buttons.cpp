// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_buttons.h"

#include <algorithm>

#include "shell/graphics.h"

// Places five buttons in equal sections of the picture and finds the one under a point.
// Hit-testing uses the extent kept in mainPicture, so that must be set first. Pointer moves change
// the shared highlight flags, and the result tells the caller whether to redraw.
MainPicture mainPicture;

namespace {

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
    // Width 1280 and a bitmap 1000 wide give section 256, bw 200 and margin 28.
    g.margin = (g.section - g.bw) / 2;
    g.top = height - (height / 3 - g.bh) / 2;
    return g;
}

bool fitMainPictureBuffer(int width, int height) {
    const QImage& buffer = offscreenBuffer(0);
    if (buffer.isNull()) return false;
    if (width > buffer.width() || height > buffer.height()) {
        // Neither side shrinks: 1280 x 1024 asked for 1920 x 1000 becomes 1920 x 1024.
        createBuffer(0, std::max(width, buffer.width()), std::max(height, buffer.height()));
        if (offscreenBuffer(0).isNull()) return false;
    }
    return true;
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
    // Off the buttons, only the first call after a highlight returns 1.
    bool any = false;
    for (int i = 0; i < mainButtonCount; ++i) {
        any = any || highlight[i];
        highlight[i] = false;
    }
    return any ? 1 : 0;
}
