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

// Facade areas added to N, E, SE, S, SW, W for a block with a short facade W and a long
// facade L, by the direction of its long axis in steps of 15 degrees from north (0..165;
// 180 is the same block as 0). Each entry is (w, l): the facade gets w x W + l x L.
struct FacadeShare {
    double w;
    double l;
};
constexpr FacadeShare facadeTable[12][6] = {
    {{1, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 0}, {0, 1}},      // 0
    {{1, 0}, {0, .5}, {0, .5}, {.5, 0}, {.5, 0}, {0, 1}},  // 15
    {{1, 0}, {0, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 1}},      // 30
    {{.5, .5}, {.5, 0}, {0, 1}, {0, 0}, {1, 0}, {0, .5}},  // 45
    {{0, 1}, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 0}},      // 60
    {{0, 1}, {1, 0}, {0, .5}, {0, .5}, {.5, 0}, {.5, 0}},  // 75
    {{0, 1}, {1, 0}, {0, 0}, {0, 1}, {0, 0}, {1, 0}},      // 90
    {{0, 1}, {.5, 0}, {.5, 0}, {0, .5}, {0, .5}, {1, 0}},  // 105
    {{0, 1}, {0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 0}},      // 120
    {{.5, .5}, {0, .5}, {1, 0}, {0, 0}, {0, 1}, {.5, 0}},  // 135
    {{1, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 1}, {0, 0}},      // 150
    {{1, 0}, {0, 1}, {.5, 0}, {.5, 0}, {0, .5}, {0, .5}},  // 165
};

// Row of facadeTable for an orientation in degrees, -1 when it adds no facades (only
// whole multiples of 15 do, after truncation).
int facadeRow(float angle) {
    // The range check keeps the conversion to int defined for any stored value.
    if (!(angle > -1.0f && angle < 181.0f)) return -1;
    const int degrees = static_cast<int>(angle);
    if (degrees % 15 != 0) return -1;
    return degrees == 180 ? 0 : degrees / 15;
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
    const int row = facadeRow(p.shapeOrientation);
    if (row >= 0) {
        for (int i = 0; i < 6; ++i) {
            const FacadeShare& share = facadeTable[row][i];
            const double added = share.w * w + share.l * l;
            p.skinOrientations[i].area = static_cast<float>(p.skinOrientations[i].area + added);
        }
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
