// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the site windows (location, climate data, surroundings) share: where they open
// and how their tool buttons show the tool in use.

class QObject;
class QWidget;

// Tool buttons that stand for a choice (checkable bitmap buttons) show clearly which one
// is chosen: the platform style marks them too faintly beside their bitmaps.
void markCheckedToolButtons(QWidget* window);

// Cuts the signals of the window's controls to the window: a control that loses its
// focus or its text while the window is being destroyed must not call into the part of
// it that is already gone. Call it first in the window's destructor.
void disconnectControls(QObject* window);
