// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_table.h"

#include "project/project_record.h"
#include "shell/ui_text.h"

namespace {

// English, Catalan, Spanish.
const char* const listNames[skinOrientationCount][3] = {
    {"N", "N", "N"},
    {"E", "E", "E"},
    {"SE", "SE", "SE"},
    {"S", "S", "S"},
    {"SW", "SO", "SO"},
    {"W", "O", "O"},
    {"Ni", "Ni", "Ni"},
    {"Ei", "Ei", "Ei"},
    {"SEi", "SEi", "SEi"},
    {"Si", "Si", "Si"},
    {"SWi", "SOi", "SOi"},
    {"Wi", "Oi", "Oi"},
    {"YARD", "PATI", "PATIO"},
    {"ROOF", "COBERTA", "CUBIERTA"},
    {"GROUND", "TERRA", "SUELO"},
};

// Rows and columns are in the same order as in listNames, since both tables are read with the same
// orientation and language indices.
const char* const captions[skinOrientationCount][3] = {
    {"N", "N", "N"},
    {"E", "E", "E"},
    {"SE", "SE", "SE"},
    {"S", "S", "S"},
    {"SW", "SO", "SO"},
    {"W", "O", "O"},
    {"N tilted", "N inclinat", "N inclinado"},
    {"E tilted", "E inclinat", "E inclinado"},
    {"SE tilted", "SE inclinat", "SE inclinado"},
    {"S tilted", "S inclinat", "S inclinado"},
    {"SW tilted", "SO inclinat", "SO inclinado"},
    {"W tilted", "O inclinat", "O inclinado"},
    {"yard", "pati", "patio"},
    {"roof", "coberta", "cubierta"},
    {"ground", "terra", "suelo"},
};

// The first six orientations share one help topic and the six tilted ones another; yard, roof and
// ground have their own.
const char* const helpKeys[skinOrientationCount] = {
    "piel2_Vertical", "piel2_Vertical", "piel2_Vertical", "piel2_Vertical", "piel2_Vertical",
    "piel2_Vertical", "piel2_Tilded",   "piel2_Tilded",   "piel2_Tilded",   "piel2_Tilded",
    "piel2_Tilded",   "piel2_Tilded",   "piel2_Yard",     "piel2_Roof",     "piel2_Ground",
};

// An index outside the table becomes 0, so a bad number yields the texts of the first orientation
// instead of a read past the arrays.
int validOrientation(int orientation) {
    return orientation >= 0 && orientation < skinOrientationCount ? orientation : 0;
}

}  // namespace

namespace {

// Finds the input range of a surface field by name while compiling. An entry matches when its name
// is the prefix below followed by exactly the given name, so "area" does not pick up the area of
// the orientation itself.
consteval SurfaceFieldFormat surfaceField(float SurfaceCategory::*member, std::string_view name) {
    constexpr std::string_view pattern = "skinOrientations[].categories[].";
    for (const InputRange& range : inputRanges()) {
        if (!range.name.starts_with(pattern) || range.name.substr(pattern.size()) != name) continue;
        // A field counts as limited only when both ends are bounded. Otherwise the limits are
        // stored as 0 and must not be used, which is why limitSurfaceValue tests this flag first.
        const bool limited = range.lowest > -noLimit && range.highest < noLimit;
        return {member,
                limited,
                limited ? static_cast<float>(range.lowest) : 0.0f,
                limited ? static_cast<float>(range.highest) : 0.0f,
                range.format,
                &range};
    }
    // Reached when no entry matched. A throw during constant evaluation is a compile error, so a
    // misspelt or missing name stops the build.
    throw "the input table has no entry of this surface field";
}

}  // namespace

// The position in this table is the field number: limitSurfaceValue, scaleSkinCharacteristic and
// the characteristic boxes of the window index it directly. A new row must therefore go where its
// field constant says.
const SurfaceFieldFormat surfaceFieldFormats[surfaceFieldCount] = {
    surfaceField(&SurfaceCategory::pct, "pct"),
    surfaceField(&SurfaceCategory::area, "area"),
    surfaceField(&SurfaceCategory::kDay, "kDay"),
    surfaceField(&SurfaceCategory::kNight, "kNight"),
    surfaceField(&SurfaceCategory::reflectance, "reflectance"),
    surfaceField(&SurfaceCategory::transparence, "transparence"),
    surfaceField(&SurfaceCategory::fObs, "fObs"),
    surfaceField(&SurfaceCategory::fProt, "fProt"),
    surfaceField(&SurfaceCategory::hermeticity, "hermeticity"),
    surfaceField(&SurfaceCategory::weight, "weight"),
    surfaceField(&SurfaceCategory::insulationPosition, "insulationPosition"),
    surfaceField(&SurfaceCategory::tss, "tss"),
    surfaceField(&SurfaceCategory::fRet, "fRet"),
};

// Both indices pass through a check before the lookup, so callers need not test the orientation
// themselves.
const char* orientationListName(int orientation, int language) {
    return listNames[validOrientation(orientation)][validLanguage(language)];
}

const char* orientationCaption(int orientation, int language) {
    return captions[validOrientation(orientation)][validLanguage(language)];
}

const char* orientationHelpKey(int orientation) {
    return helpKeys[validOrientation(orientation)];
}

float limitSurfaceValue(int field, float value) {
    // An unknown field has no limits to look up, so the value comes back unchanged.
    if (field < 0 || field >= surfaceFieldCount) return value;
    if (field == fieldInsulationPosition) {
        // Only three positions exist: inside, middle, outside.
        if (value <= 0.3f) return 0.1f;
        // 0.2 becomes 0.1, 0.45 becomes 0.5 and 0.7 becomes 0.9. The bounds 0.3 and 0.7 themselves
        // belong to the outer positions.
        if (value >= 0.7f) return 0.9f;
        return 0.5f;
    }
    const SurfaceFieldFormat& limits = surfaceFieldFormats[field];
    if (!limits.limited) return value;
    if (value < limits.lowest) value = limits.lowest;
    if (value > limits.highest) value = limits.highest;
    return value;
}

// Reads the table and writes the summary in the record, never the reverse, so it has to run again
// after a change to the table. Sums are kept in double and narrowed to float when stored.
void summariseSkin() {
    double settlement = 0.0;
    double adjoin = 0.0;
    double opaque = 0.0;
    double transparent = 0.0;
    double external = 0.0;
    double global = 0.0;
    double allCategories = 0.0;
    for (const SkinOrientation& o : project.skinOrientations) {
        // The total comes from the orientation areas, not from their categories; it is the base of
        // the first-level percentages below.
        global += o.area;
        const SurfaceCategory* c = o.categories;
        settlement += c[categorySettlement].area;
        adjoin += c[categoryAdjoining].area;
        opaque += c[categoryOpaqueFixed].area;
        opaque += c[categoryOpaqueOperable].area;
        transparent += c[categoryTransparentFixed].area;
        transparent += c[categoryTransparentOperable].area;
        // The special category counts as external but as neither opaque nor transparent, so those
        // two percentages may add up to less than 100.
        for (int k = categoryOpaqueFixed; k <= categorySpecial; ++k)
            external += c[k].area;
        for (int k = 0; k < surfaceCategoryCount; ++k)
            allCategories += c[k].area;
    }
    // applySkinShareEdit reads this area and the adjoining one back to find the external area of
    // the whole skin.
    project.settlementArea = static_cast<float>(settlement);
    project.adjoinArea = static_cast<float>(adjoin);
    project.opaqueArea = static_cast<float>(opaque);
    project.transparentArea = static_cast<float>(transparent);
    project.externalArea = static_cast<float>(external);

    // guard: a table without orientation areas has no shares (0 instead of 0/0).
    const bool hasSurface = global != 0.0;
    project.settlementPct = hasSurface ? static_cast<float>(settlement / global * 100.0) : 0.0f;
    project.adjoinPct = hasSurface ? static_cast<float>(adjoin / global * 100.0) : 0.0f;
    project.externalPct = hasSurface ? static_cast<float>(external / global * 100.0) : 0.0f;

    // guard: the stored share can be non-zero only when the external area is, but a table
    // of areas that cancel each other must not divide by zero either.
    if (project.externalPct != 0.0f && external != 0.0) {
        // These two are shares of the external area, not of the total. With 200 m2 external, 120
        // opaque and 60 transparent they are 60 and 30; the remaining 10 is the special category.
        project.opaquePct = static_cast<float>(opaque / external * 100.0);
        project.transparentPct = static_cast<float>(transparent / external * 100.0);
    } else {
        project.opaquePct = 0.0f;
        project.transparentPct = 0.0f;
    }

    double kDay = 0.0;
    double kNight = 0.0;
    double reflectance = 0.0;
    double weight = 0.0;
    // guard: without any category area the means are 0 (no 1/0).
    if (allCategories != 0.0) {
        // Each surface weighs by its part of the summed category areas: 100 m2 at 0.5 and 300 m2
        // at 1.5 give a mean of 1.25. Settled and adjoining surfaces are included in both the sum
        // and the weights.
        const double inverse = 1.0 / allCategories;
        for (const SkinOrientation& o : project.skinOrientations) {
            for (const SurfaceCategory& c : o.categories) {
                kDay += static_cast<double>(c.kDay) * c.area * inverse;
                kNight += static_cast<double>(c.kNight) * c.area * inverse;
                reflectance += static_cast<double>(c.reflectance) * c.area * inverse;
                weight += static_cast<double>(c.weight) * c.area * inverse;
            }
        }
    }
    // Without category areas these are stored as 0, the old mean for which scaleSkinCharacteristic
    // sets the new value directly instead of scaling.
    project.skinKDay = static_cast<float>(kDay);
    project.skinKNight = static_cast<float>(kNight);
    project.skinReflectance = static_cast<float>(reflectance);
    project.skinWeight = static_cast<float>(weight);
}
