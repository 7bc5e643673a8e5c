// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's picture: five large buttons (location, environment, shape, skin,
// interior) with their labels, drawn from the bitmap MAINBUTTONS (slot 24: the five
// normal images side by side over the five highlighted ones).

inline constexpr int mainButtonCount = 5;
inline constexpr int noButton = -1;

// The extent last drawn (kept for hit-testing) and which button is highlighted.
struct MainPicture {
    int width = 0;
    int height = 0;
    bool highlight[mainButtonCount] = {};
};

extern MainPicture mainPicture;

// The buttons' layout in a picture of width x height pixels, integer arithmetic.
struct MainButtonGeometry {
    int section;  // width / 5
    int bw;       // one button image: a fifth of the bitmap's width
    int bh;       // and half its height
    int margin;   // from a section's left edge to its button
    int top;      // the buttons' top edge
};
MainButtonGeometry mainButtonGeometry(int width, int height);

// Draws the picture into buffer 0 over width x height pixels, with the labels (texts
// 108 to 112) in the language, and keeps the extent. Buffer 0 grows when the area is
// larger than it.
void drawMainButtons(int width, int height, int language);

// Over the kept extent: for a click, the button under (x, y) (0..4) or noButton. For a
// move, updates the highlight and returns 1 when it changed (the picture needs a
// redraw), else 0.
int hitMainButton(int x, int y, bool click);
