// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_redistribution.h"

#include <cmath>

#include "building/skin_shares.h"
#include "project/project_record.h"

namespace {

// Shares of a pair of categories as a split of 100, or the default split when both are 0.
void pairSplit(float first, float second, double defaultFirst, double* firstSplit,
               double* secondSplit) {
    // The sum is taken in double, so adding two float shares does not round before the divisions
    // below.
    double sum = static_cast<double>(first) + second;
    // Shares of 45 and 5 split as 90 and 10, whatever their sum is. Two zeros hold no ratio, so
    // the default stands in for 0/0.
    if (first == 0.0f && second == 0.0f) {
        *firstSplit = defaultFirst;
        *secondSplit = 100.0 - defaultFirst;
    } else {
        *firstSplit = first / sum * 100.0;
        *secondSplit = second / sum * 100.0;
    }
}

}  // namespace

// Works on the record's table directly and leaves the summary figures as they were, so the caller
// has to run summariseSkin afterwards, as applySkinShareEdit does. The two percentages are used as
// given, without a cap.
void redistributeSkinShares(double opaque, double transparent) {
    for (SkinOrientation& o : project.skinOrientations) {
        SurfaceCategory* c = o.categories;
        // Depends on the settled and adjoining areas, which the loop below does not write, so the
        // value holds for the whole pass.
        double external = externalArea(o);
        double opaqueFixed, opaqueOperable, transparentFixed, transparentOperable;
        // Both splits are read before the loop below overwrites the pct values they come from.
        pairSplit(c[categoryOpaqueFixed].pct, c[categoryOpaqueOperable].pct, 90.0, &opaqueFixed,
                  &opaqueOperable);
        pairSplit(c[categoryTransparentFixed].pct, c[categoryTransparentOperable].pct, 50.0,
                  &transparentFixed, &transparentOperable);
        // With 200 m2 external and opaque 60, the pair gets 120 m2; a 90/10 split makes that 108
        // and 12 m2, stored as shares of 54 and 6 percent.
        double opaqueArea = external * opaque * 0.01;
        double transparentArea = external * transparent * 0.01;
        const struct {
            int category;
            double area;
        } areas[] = {
            {categoryOpaqueFixed, opaqueArea * opaqueFixed * 0.01},
            {categoryOpaqueOperable, opaqueArea * opaqueOperable * 0.01},
            {categoryTransparentFixed, transparentArea * transparentFixed * 0.01},
            {categoryTransparentOperable, transparentArea * transparentOperable * 0.01},
        };
        for (const auto& a : areas) {
            c[a.category].area = static_cast<float>(a.area);
            // The share is of the external area, not of the orientation's area. An orientation
            // without external area ends with shares of 0, so its next redistribution starts from
            // the default splits.
            c[a.category].pct =
                external == 0.0 ? 0.0f : static_cast<float>(a.area / external * 100.0);
        }
    }
}

void applySkinShareEdit(int edit, double typed) {
    double x = typed < 0.0 ? 0.0 : typed;
    double global = 0.0;
    // The total is summed afresh from the table, but the settled and adjoining areas come from the
    // summary in the record, so summariseSkin must have run since the table last changed.
    for (const SkinOrientation& o : project.skinOrientations)
        global += o.area;
    double external = global - (static_cast<double>(project.settlementArea) + project.adjoinArea);
    double opaque = 0.0, transparent = 0.0;
    switch (edit) {
        case opaquePercentEdit:
            opaque = x > 100.0 ? 100.0 : x;
            transparent = 100.0 - opaque;
            break;
        case transparentPercentEdit:
            transparent = x > 100.0 ? 100.0 : x;
            opaque = 100.0 - transparent;
            break;
        case opaqueAreaEdit:
        case transparentAreaEdit: {
            // With 400 m2 external, a typed opaque area of 100 gives 25 percent opaque and 75
            // transparent. Without external area both stay 0, and the redistribution then clears
            // the four categories.
            if (x > external) x = external;
            if (external > 0.0) {
                double typedShare = x / external * 100.0;
                double otherShare = (external - x) / external * 100.0;
                opaque = edit == opaqueAreaEdit ? typedShare : otherShare;
                transparent = edit == opaqueAreaEdit ? otherShare : typedShare;
            }
            break;
        }
        default:
            return;
    }
    redistributeSkinShares(opaque, transparent);
    summariseSkin();
}

void scaleSkinCharacteristic(int field, double oldMean, double newMean) {
    // These are the four characteristics for which summariseSkin computes a mean; another field
    // leaves the table and the summary alone.
    if (field != fieldKDay && field != fieldKNight && field != fieldWeight &&
        field != fieldReflectance)
        return;
    float SurfaceCategory::*member = surfaceFieldFormats[field].member;
    // guard: no mean to scale from (a skin without area): the new mean is set directly.
    bool direct = oldMean == 0.0 || !std::isfinite(oldMean);
    // Going from a mean of 2.0 to 1.5 gives 0.75, so a surface at 1.2 becomes 0.9. The ratios
    // between surfaces survive, and an area-weighted mean scales by the same factor.
    double factor = direct ? 0.0 : newMean / oldMean;
    for (SkinOrientation& o : project.skinOrientations)
        for (SurfaceCategory& c : o.categories)
            c.*member = direct ? static_cast<float>(newMean)
                               : static_cast<float>(static_cast<double>(c.*member) * factor);
    summariseSkin();
}
