// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view from the site all around the horizon: one pixel per degree of azimuth from
// north at the left, elevation upwards from the horizon at the bottom, with the sun's
// paths of summer and winter and what the surroundings grid puts in front of the sky.

inline constexpr int projectionWidth = 360;
inline constexpr int projectionHeight = 93;
// Graphics slot of the sky behind the projection.
inline constexpr int projectionSkySlot = 9;

// Draws the projection into buffer 0 at (0, 0)-(360, 93).
void drawCylindricalProjection();
// Only the sky, while the projection is switched off.
void drawProjectionBackground();
