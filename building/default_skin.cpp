// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/default_skin.h"

#include <cmath>

#include "building/skin_table.h"
#include "project/project_record.h"

bool shapeChanged = false;

namespace {

// guard: a negative base (shape values from a foreign file) gives 0 instead of NaN;
// every base of a valid shape is 0 or above.
double powerOf(double base, double exponent) {
    return base > 0.0 ? std::pow(base, exponent) : 0.0;
}

// guard: the same for the square root of the plan width (a lengthening above 1).
double rootOf(double value) {
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

// The directions of the facade rows N, E, SE, S, SW, W, degrees clockwise from north,
// with N again at 360: the table has no north-east or north-west row.
constexpr struct {
    int row;
    int azimuth;
} facadeRows[7] = {{orientationN, 0},   {orientationE, 90},   {orientationSE, 135},
                   {orientationS, 180}, {orientationSW, 225}, {orientationW, 270},
                   {orientationN, 360}};

// Gives a facade facing azimuth (whole degrees, 0..359) to the two rows around it, each
// in proportion to the angle from the other: at a row's own direction the row takes it
// whole. Both weights are a whole difference over the span, so that a mirrored block
// gets the mirrored bits.
void addFacade(double (&rowArea)[6], int azimuth, double area) {
    int k = 0;
    while (facadeRows[k + 1].azimuth <= azimuth)
        ++k;
    const int from = facadeRows[k].azimuth, to = facadeRows[k + 1].azimuth;
    rowArea[facadeRows[k].row] += static_cast<double>(to - azimuth) / (to - from) * area;
    rowArea[facadeRows[k + 1].row] += static_cast<double>(azimuth - from) / (to - from) * area;
}

// The facade areas of N, E, SE, S, SW, W of a block whose short facades (w each) face the
// orientation t and t + 180 and whose long ones (l each) face t + 90 and t + 270, t the
// orientation truncated to whole degrees, clockwise from north. At multiples of 45 each
// facade faces a row and this is the block's table by steps of 15; between them the
// areas change with the angle rather than by steps. An orientation that is no number
// adds no facades.
bool facadeAreas(float orientation, double w, double l, double (&rowArea)[6]) {
    for (double& area : rowArea)
        area = 0.0;
    if (!std::isfinite(orientation)) return false;
    double turned = std::fmod(std::trunc(static_cast<double>(orientation)), 360.0);
    if (turned < 0.0) turned += 360.0;
    const int t = static_cast<int>(turned);
    addFacade(rowArea, t, w);
    addFacade(rowArea, (t + 180) % 360, w);
    addFacade(rowArea, (t + 90) % 360, l);
    addFacade(rowArea, (t + 270) % 360, l);
    return true;
}

// Default category shares (%) of an orientation with a non-zero area.
struct CategoryShares {
    float share[surfaceCategoryCount];
};
constexpr CategoryShares facadeShares = {{0, 0, 90, 5, 5, 0, 0}};
constexpr CategoryShares southShares = {{0, 0, 80, 5, 10, 5, 0}};
constexpr CategoryShares groundShares = {{100, 0, 100, 0, 0, 0, 0}};
constexpr CategoryShares otherShares = {{0, 0, 100, 0, 0, 0, 0}};

const CategoryShares& defaultShares(int orientation, float area) {
    if (area == 0.0f) return otherShares;
    switch (orientation) {
        case orientationN:
        case orientationE:
        case orientationSE:
        case orientationSW:
        case orientationW:
            return facadeShares;
        case orientationS:
            return southShares;
        case orientationGround:
            return groundShares;
        default:
            return otherShares;
    }
}

void deriveEquivalentBlock() {
    ProjectRecord& p = project;
    const double v = p.buildingVolume;

    if (p.shapeSlenderness < 0.1f) p.shapeSlenderness = 0.1f;
    if (p.shapeSlenderness > 0.9999f) p.shapeSlenderness = 0.9999f;
    const double s = p.shapeSlenderness;
    const float footprint = static_cast<float>(powerOf(v * v * (1.0 - s) / s, 0.3333333));
    p.footprintArea = footprint;
    p.groundArea = footprint;
    p.roofArea = footprint;

    if (p.footprintArea == 0.0f) p.footprintArea = 1.0f;
    p.buildingHeight = static_cast<float>(powerOf(v * s / (1.0 - s), 0.33333));

    // guard: a compactness below 0.01 (0, a negative or a vanishing one, possible only
    // from a file) would divide by zero, overflow or take the root of a negative number;
    // it becomes 0.01 like the documented 0.
    if (p.shapeCompactness < 0.01f) p.shapeCompactness = 0.01f;
    const double c = p.shapeCompactness;
    const double lengthening = p.shapeLengthening;
    p.planWidth = static_cast<float>(
        rootOf(static_cast<double>(p.footprintArea) / std::pow(c, 0.25) * (1.0 - lengthening)));

    // A lengthening of 1 leaves no width; 0.1 keeps the length defined (it is 0 then).
    const double across = 1.0 - lengthening;
    p.planLength = static_cast<float>(p.planWidth / (across == 0.0 ? 0.1 : across));

    p.facadeArea = static_cast<float>(
        (1.0 / std::pow(c, 0.5)) *
        ((static_cast<double>(p.planLength) + p.planWidth) * p.buildingHeight * 2.0) * 0.8);
    p.yardArea = static_cast<float>(powerOf(p.shapePorosity, 0.66666) * p.facadeArea);
    p.skinArea = static_cast<float>(static_cast<double>(p.yardArea) + p.roofArea + p.groundArea +
                                    p.facadeArea);
}

void distributeSkin() {
    ProjectRecord& p = project;
    for (SkinOrientation& o : p.skinOrientations) {
        o.pct = 0.0f;
        o.area = 0.0f;
    }
    p.skinOrientations[orientationGround].area = p.groundArea;
    p.skinOrientations[orientationRoof].area = p.roofArea;
    p.skinOrientations[orientationYard].area = p.yardArea;

    const double f = 1.0 / std::pow(static_cast<double>(p.shapeCompactness), 0.5) * 0.8;
    const double w = static_cast<double>(p.buildingHeight) * p.planWidth * f;
    const double l = static_cast<double>(p.planLength) * p.buildingHeight * f;
    double rowArea[6];
    if (facadeAreas(p.shapeOrientation, w, l, rowArea)) {
        for (int i = 0; i < 6; ++i)
            p.skinOrientations[i].area =
                static_cast<float>(p.skinOrientations[i].area + rowArea[i]);
    }

    // guard: a zero skin area (volume 0) divides by 1, so every share is 0.
    const double divisor = p.skinArea == 0.0f ? 1.0 : p.skinArea;
    for (int k = 0; k < skinOrientationCount; ++k) {
        SkinOrientation& o = p.skinOrientations[k];
        o.pct = static_cast<float>(o.area * 100.0 / divisor);

        const CategoryShares& shares = defaultShares(k, o.area);
        SurfaceCategory* c = o.categories;
        for (int j = 0; j < surfaceCategoryCount; ++j)
            c[j].pct = shares.share[j];
        const double area = o.area;
        c[categorySettlement].area = static_cast<float>(area * c[categorySettlement].pct * 0.01);
        c[categoryAdjoining].area = static_cast<float>(area * c[categoryAdjoining].pct * 0.01);
        const double external =
            area - (static_cast<double>(c[categorySettlement].area) + c[categoryAdjoining].area);
        for (int j = categoryOpaqueFixed; j <= categorySpecial; ++j)
            c[j].area = static_cast<float>(external * c[j].pct * 0.01);
    }
}

}  // namespace

void regenerateSkinFromShape() {
    deriveEquivalentBlock();
    distributeSkin();
    summariseSkin();
    project.detailedSkinDefined = 0;
}
