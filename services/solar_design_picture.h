// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two pictures of the solar design dialogs (thermal collectors and photovoltaic
// panels): the collectors' orientation on a compass disc and their inclination over the
// ground, each 130 x 100 pixels drawn at (0, 0) of the image they are given; the dialogs
// pass buffer 0 and copy them from there.

class QImage;

inline constexpr int solarPictureWidth = 130;
inline constexpr int solarPictureHeight = 100;
// Where the dialogs show them.
inline constexpr int orientationPictureLeft = 430, inclinationPictureLeft = 580;
inline constexpr int solarPictureTop = 40;

// The compass with the collector as a chord facing orientation degrees (180 = south).
void drawOrientationPicture(QImage& target, float orientation);
// The ground, the sun and the collector tilted inclination degrees from the horizontal.
void drawInclinationPicture(QImage& target, float inclination);
