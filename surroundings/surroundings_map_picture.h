// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The round map of the surroundings: the paintable disc, the painted cells, the
// distance circles of 10 m, 100 m and 1000 m, the compass letters and the six lines that
// part the facade orientations.

class QImage;
class QPaintDevice;
struct ProjectRecord;

// Graphics slot of the map's background, the light disc of the paintable area.
inline constexpr int surroundingsAreaSlot = 8;

// Draws the map of the record's surroundings grid into the image at (0, 0)-(397, 365).
void drawSurroundingsMap(QImage& target, const ProjectRecord& record);
// Its two parts: the disc with the cells, set pixel by pixel, and over it the circles,
// the compass, the sector lines and their labels; drawSurroundingsMap draws both.
void drawSurroundingsCells(QImage& target, const ProjectRecord& record);
void drawSurroundingsScale(QPaintDevice& target);
