// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "building/skin_orientation.h"
#include "project/input_ranges.h"

// Recomputes the skin summary block of the record (areas in m2, shares in %, area-weighted
// mean U-values in W/m2K, reflectance and weight in kg/m2) from the skin table. The
// photovoltaic, solar thermal and sun duct areas are inputs and stay as they are.
void summariseSkin();

// Name of an orientation in the orientation lists (language 0 English, 1 Catalan,
// 2 Spanish; UTF-8).
const char* orientationListName(int orientation, int language);

// Caption of an orientation's group box in the detailed skin surfaces window.
const char* orientationCaption(int orientation, int language);

// Glossary anchor of an orientation's group box; the same in every language.
const char* orientationHelpKey(int orientation);

// The fields of a SurfaceCategory, in their stored order.
enum SurfaceField : int {
    fieldPct = 0,
    fieldArea,
    fieldKDay,
    fieldKNight,
    fieldReflectance,
    fieldTransparence,
    fieldFObs,
    fieldFProt,
    fieldHermeticity,
    fieldWeight,
    fieldInsulationPosition,
    fieldTss,
    fieldFRet,
    surfaceFieldCount
};

// How the windows limit and show one field of a surface category, as its entry of the
// input table says ("skinOrientations[].categories[].kDay"). The share and the area are
// taken as typed and redistributed: they have no limits of their own.
struct SurfaceFieldFormat {
    float SurfaceCategory::*member;
    bool limited;
    float lowest;
    float highest;
    const char* format;  // printf format of the windows and the report
    const InputRange* range;
};

extern const SurfaceFieldFormat surfaceFieldFormats[surfaceFieldCount];

// A typed value brought into the field's limits; the insulation position snaps to
// 0.1, 0.5 or 0.9. Derived fields come back unchanged.
float limitSurfaceValue(int field, float value);
