// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two pictures of the skin window, drawn into the top-left corner of buffer 0: the
// circle (200 x 200 pixels: weight rings, the U-value ring and the cells between them)
// and the elevation (100 x 200 pixels: the shape's block with a window grid that grows
// finer as the transparent share rises). Both are drawn from the values they are given into
// the image they are given; the window and the report pass buffer 0.

class QPaintDevice;
struct ProjectRecord;

inline constexpr int skinCircleSize = 200;
inline constexpr int skinElevationWidth = 100;
inline constexpr int skinElevationHeight = 200;

// Number of weight rings, 1 to 5, for a mean skin weight in kg/m2.
int skinWeightRings(float weight);
// Radius offset of the U-value ring, 0 to 15 pixels, for the mean day and night U-values.
int skinUValueLevel(float kDay, float kNight);

// Every value of the record the two pictures are drawn from.
struct SkinPictureInputs {
    float weight;          // kg/m2
    float kDay, kNight;    // W/(m2 K)
    float transparentPct;  // %
    float slenderness;

    bool operator==(const SkinPictureInputs&) const = default;
};

SkinPictureInputs skinPictureInputs(const ProjectRecord& record);

void drawSkinCircle(QPaintDevice& target, const SkinPictureInputs& inputs);
void drawSkinElevation(QPaintDevice& target, const SkinPictureInputs& inputs);
