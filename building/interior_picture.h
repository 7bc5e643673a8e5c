// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two pictures of the interior window, drawn into the top-left corner of buffer 0:
// the plan (200 x 200 pixels: a diagonal grid of walls with openings inside a disc ringed
// by the skin) and the elevation (100 x 200 pixels: the building's section with its
// floors and vertical openings). Both are drawn from the values they are given into the
// image they are given; the window and the report pass buffer 0.

#include <QColor>

class QImage;
class QPaintDevice;
struct ProjectRecord;

inline constexpr int interiorPlanSize = 200;
inline constexpr int interiorElevationWidth = 100;
inline constexpr int interiorElevationHeight = 200;

// The colour of the interior surfaces for a reflectance 0..1: from RGB(139, 129, 131) to
// white.
QColor interiorColour(float reflectance);
// Pen width level of the walls, 1 to 5, for an interior weight.
int interiorWallLevel(float weight);
// Distance between the walls of the plan, pixels (at least 5), and the half width of
// their openings, for the horizontal divisions and connections.
int interiorWallSpacing(float hDivisions);
int interiorOpeningHalfWidth(int spacing, float hConnections);

// Every value of the record the two pictures are drawn from.
struct InteriorPictureInputs {
    float reflectance;
    float weight;      // kg/m2 of the interior
    float skinWeight;  // kg/m2 of the skin, which rings both pictures
    float hDivisions, hConnections;
    float vDivisions, vConnections;
    float slenderness;

    bool operator==(const InteriorPictureInputs&) const = default;
};

InteriorPictureInputs interiorPictureInputs(const ProjectRecord& record);

void drawInteriorPlan(QImage& target, const InteriorPictureInputs& inputs);
void drawInteriorElevation(QPaintDevice& target, const InteriorPictureInputs& inputs);
