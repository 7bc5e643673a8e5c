// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The orientation selector of the detailed skin surfaces window, 200 x 200 pixels drawn
// into the top-left corner of the image it is given (the window passes buffer 0): rings and
// radial lines with a label per orientation (the tilted ones "*"), the selected one in red,
// the one under the mouse in blue.

#include <QRect>

class QImage;

inline constexpr int orientationSelectorSize = 200;

// hovered: -1 for none.
void drawOrientationSelector(QImage& target, int selected, int hovered);
// Where the orientation's label is drawn in the language, in the picture's pixels (empty
// for an orientation out of range).
QRect orientationLabelArea(int orientation, int language);
// The orientation whose label is near the point of the picture (the highest index when
// several are), or -1.
int orientationAtSelector(int x, int y);
