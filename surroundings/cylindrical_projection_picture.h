// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view from the site all around the horizon: one pixel per degree of azimuth from
// north at the left, elevation upwards from the horizon at the bottom, with the sun's
// paths of summer and winter and what the surroundings grid puts in front of the sky, with
// the scales of azimuth and altitude in degrees along its top and left edges.

class QImage;
class QPaintDevice;
struct ProjectRecord;

inline constexpr int projectionWidth = 360;
inline constexpr int projectionHeight = 93;
// Graphics slot of the sky behind the projection.
inline constexpr int projectionSkySlot = 9;

// Draws the projection of the record's surroundings grid and sun paths into the image at
// (0, 0)-(360, 93).
void drawCylindricalProjection(QImage& target, const ProjectRecord& record);
// Its two parts: the sky, the sun paths and the surroundings' columns, set pixel by pixel,
// and over them the scales; drawCylindricalProjection draws both.
void drawProjectionColumns(QImage& target, const ProjectRecord& record);
void drawHorizonScales(QPaintDevice& target);
// Only the sky, while the projection is switched off.
void drawProjectionBackground(QImage& target);
