// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two schedule pictures of the building-use parameters: the week of day-night
// insulation changes and the week of internal gains, each 280 x 130 pixels drawn at
// (0, 0) of the image they are given; the dialog passes buffer 0 and copies them from there.

class QImage;

inline constexpr int schedulePictureWidth = 280;
inline constexpr int schedulePictureHeight = 130;

// The insulation week of a schedule (insulationSchedule), with the weekday labels of the
// current language and the levels "Gt d" and "Gt n".
void drawInsulationSchedule(QImage& target, int schedule);
// The gains week of a schedule (gainSchedule), with the levels "DM", "D" and "Dm".
void drawGainSchedule(QImage& target, int schedule);
