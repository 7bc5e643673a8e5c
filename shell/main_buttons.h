// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five large buttons of the main window (location, environment, shape, skin,
// interior): their layout in the main picture, the state the window keeps of them (the
// extent last drawn, for hit-testing, and which button is highlighted) and the hit-test.

inline constexpr int mainButtonCount = 5;
// The bitmap slot of MAINBUTTONS, whose size sets the buttons' layout.
inline constexpr int mainButtonsSlot = 24;
inline constexpr int noButton = -1;

// The extent last drawn (kept for hit-testing) and which button is highlighted.
struct MainPicture {
    int width = 0;
    int height = 0;
    bool highlight[mainButtonCount] = {};
};

// The main window's state of its picture.
extern MainPicture mainPicture;

// The buttons' layout in a picture of width x height pixels, integer arithmetic, from the
// size of the bitmap MAINBUTTONS.
struct MainButtonGeometry {
    int section;  // width / 5
    int bw;       // one button image: a fifth of the bitmap's width
    int bh;       // and half its height
    int margin;   // from a section's left edge to its button
    int top;      // the buttons' top edge
};
MainButtonGeometry mainButtonGeometry(int width, int height);

// Makes buffer 0 at least width x height pixels for the main picture: a maximised window
// on a large screen outgrows the usual buffer. False when there is no buffer 0 to draw the
// picture in.
bool fitMainPictureBuffer(int width, int height);

// Over mainPicture's extent: for a click, the button under (x, y) (0..4) or noButton. For
// a move, updates the highlight and returns 1 when it changed (the picture needs a
// redraw), else 0.
int hitMainButton(int x, int y, bool click);
