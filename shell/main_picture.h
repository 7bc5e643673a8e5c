// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's picture: five large buttons (location, environment, shape, skin,
// interior) with their labels, drawn from the bitmap MAINBUTTONS (slot 24: the five
// normal images side by side over the five highlighted ones).

#include "shell/main_buttons.h"

class QImage;

// Draws the picture over the state's width x height pixels of the image, with the buttons
// the state highlights and the labels (texts 108 to 112) in the language.
void drawMainButtons(QImage& target, const MainPicture& picture, int language);
