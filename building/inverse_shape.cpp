// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/inverse_shape.h"

#include <algorithm>
#include <cmath>

#include "project/input_ranges.h"
#include "project/project_record.h"

namespace {

// A shape value within the shape window's range: a table the user entered can give a
// shape no slider reaches (a yard larger than the ground gives a porosity above 1), which
// the plan would draw as courtyards nobody drew and the next load would report.
float withinRange(double value, const InputRange& range) {
    return static_cast<float>(std::clamp(value, range.lowest, range.highest));
}

// A stored dimension of the table within the range the load accepts: beyond it the
// calculation gives no number.
bool accepted(double value, const InputRange& range) {
    return range.accepts(static_cast<float>(value));
}

}  // namespace

bool deriveShapeFromSkin() {
    const SkinOrientation* o = project.skinOrientations;
    // A tilted surface counts for its facade with 0.707, about cos 45 degrees.
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = o[i].area + 0.707 * o[i + 6].area;
    const double ground = o[orientationGround].area;
    const double roof = o[orientationRoof].area;
    const double yard = o[orientationYard].area;
    const double volume = project.buildingVolume;

    double main = 0.0;
    int k = 0;
    for (int i = 0; i < 6; ++i)
        if (v[i] > main) {
            main = v[i];
            k = i;
        }
    double side = 0.0, orientation = 0.0;
    switch (k) {
        case orientationN:
        case orientationS:
            side =
                ((v[orientationSW] + v[orientationSE]) * 0.5 + v[orientationW] + v[orientationE]) *
                0.5;
            orientation = 90.0;
            break;
        case orientationE:
        case orientationW:
            side =
                ((v[orientationSW] + v[orientationSE]) * 0.5 + v[orientationS] + v[orientationN]) *
                0.5;
            orientation = 0.0;
            break;
        case orientationSE:
            side = (v[orientationS] + v[orientationN] + v[orientationSW] + v[orientationW] +
                    v[orientationE]) *
                   0.25;
            orientation = 45.0;
            break;
        default:
            side = (v[orientationS] + v[orientationN] + v[orientationSE] + v[orientationW] +
                    v[orientationE]) *
                   0.25;
            orientation = 135.0;
            break;
    }
    // guard: without a main or side facade, ground, roof or volume the shape is undefined;
    // the previous values stay.
    if (!(main > 0.0) || !(side > 0.0) || !(ground > 0.0) || !(ground + roof > 0.0) ||
        !(volume > 0.0))
        return false;

    const double height = volume / ((ground + roof) * 0.5);
    const double ratio = main / side;
    const double compactness =
        std::pow(1.7724538510212332 / (std::sqrt(side / main) * (ratio + 1.0)), 1.1428571);
    const double width = std::sqrt(ground * 3.141592654) / ((ratio + 1.0) * compactness);
    const double length = width * main / side;
    const double porosity = std::pow(yard / ground, 1.5);
    const double slenderness = height / (height + std::sqrt(volume / height));
    const double lengthening = (main - side) / main;
    const double facade = 2.0 * (side + main);
    const double values[] = {height, compactness, width, length, porosity, slenderness, facade};
    for (double value : values)
        if (!std::isfinite(value)) return false;
    // guard: a volume on a vanishing ground and roof gives a height no building has (nor
    // the calculation a number for); the shape is as undefined as without them.
    if (!accepted(height, inputRange("buildingHeight")) ||
        !accepted(facade, inputRange("facadeArea")))
        return false;

    // The geometry describes the table as it is; only the five shape values are kept in
    // the ranges of the window that shows them (the orientation is always one of its
    // steps).
    project.shapeCompactness = withinRange(compactness, inputRange("shapeCompactness"));
    project.planWidth = static_cast<float>(width);
    project.planLength = static_cast<float>(length);
    project.shapePorosity = withinRange(porosity, inputRange("shapePorosity"));
    project.shapeSlenderness = withinRange(slenderness, inputRange("shapeSlenderness"));
    project.shapeLengthening = withinRange(lengthening, inputRange("shapeLengthening"));
    project.shapeOrientation = static_cast<float>(orientation);
    project.footprintArea = static_cast<float>(ground);
    project.groundArea = static_cast<float>(ground);
    project.roofArea = static_cast<float>(roof);
    project.buildingHeight = static_cast<float>(height);
    project.yardArea = static_cast<float>(yard);
    project.facadeArea = static_cast<float>(facade);
    project.skinArea = static_cast<float>(yard + roof + ground + facade);
    return true;
}
