// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two pictures of the shape: the plan (200 x 200 pixels: the brown block with its
// compactness bites and courtyards over the grey, rotated footprint, and a compass) and the
// elevation (100 x 200 pixels: the block of constant volume). Both draw from the values
// they are given into the top-left corner of the image they are given; the shape window and
// the report pass buffer 0 and copy them from there.

class QImage;
class QPaintDevice;
struct ProjectRecord;

inline constexpr int shapePlanSize = 200;
inline constexpr int shapeElevationWidth = 100;
inline constexpr int shapeElevationHeight = 200;

// Every value of the record the two pictures are drawn from.
struct ShapePictureInputs {
    float compactness;
    float porosity;
    float lengthening;
    float orientation;  // degrees
    float slenderness;

    bool operator==(const ShapePictureInputs&) const = default;
};

ShapePictureInputs shapePictureInputs(const ProjectRecord& record);

void drawShapePlan(QImage& target, const ShapePictureInputs& inputs);
// The plan's two parts, the block composed pixel by pixel and the compass drawn over it;
// drawShapePlan draws both.
void drawShapePlanPanels(QImage& target, const ShapePictureInputs& inputs);
void drawShapeCompass(QPaintDevice& target);
void drawShapeElevation(QPaintDevice& target, const ShapePictureInputs& inputs);

// Combines the three 200 x 200 panels side by side at the top left of the image pixelwise:
// panel 0 = (panel 0 AND panel 2) OR panel 1. The plan pictures of the shape and the
// interior compose this way.
void combinePlanPanels(QImage& target);
