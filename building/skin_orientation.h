// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Orientations of the skin table, in their stored order.
enum SkinOrientationIndex : int {
    orientationN = 0,
    orientationE,
    orientationSE,
    orientationS,
    orientationSW,
    orientationW,
    orientationNTilted,
    orientationETilted,
    orientationSETilted,
    orientationSTilted,
    orientationSWTilted,
    orientationWTilted,
    orientationYard,
    orientationRoof,
    orientationGround,
    skinOrientationCount
};

// Surface categories of one orientation, in their stored order.
enum SurfaceCategoryIndex : int {
    categorySettlement = 0,
    categoryAdjoining,
    categoryOpaqueFixed,
    categoryTransparentFixed,
    categoryTransparentOperable,
    categoryOpaqueOperable,
    categorySpecial,
    surfaceCategoryCount
};

struct SurfaceCategory {
    float pct;          // categories 0-1: % of the orientation's area; 2-6: % of its external area
    float area;         // m2
    float kDay;         // day U-value, W/m2K
    float kNight;       // night U-value, W/m2K
    float reflectance;  // solar reflectance
    float transparence;
    float fObs;   // obstruction factor
    float fProt;  // protection (shading) factor
    float hermeticity;
    float weight;              // kg/m2
    float insulationPosition;  // 0.1, 0.5 or 0.9
    float tss;
    float fRet;
};

struct SkinOrientation {
    float pct;   // area as % of the sum of all orientation areas
    float area;  // m2
    SurfaceCategory categories[surfaceCategoryCount];
};

static_assert(sizeof(SurfaceCategory) == 52);
static_assert(offsetof(SurfaceCategory, fRet) == 48);
static_assert(sizeof(SkinOrientation) == 372);
static_assert(offsetof(SkinOrientation, categories) == 8);
