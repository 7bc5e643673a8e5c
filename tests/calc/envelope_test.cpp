// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "calc/envelope.h"
#include "project/project_record.h"

namespace {

// Checks the heat-loss and solar coefficients that the calculation derives from a building's skin.
// The tests work on one shared global record, `project`: the fixture zeroes it and sets a small
// base building, a test fills in surfaces and climate, calls a compute function and reads the
// result back from the same record. Nothing is passed between steps except through that record, so
// inputs must be written before the call, and the total conductances must be computed after the
// coefficients they join. Expected values are worked out by hand, apart from the last two tests,
// which check a direction of change and finiteness.
class EnvelopeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Fields that a test leaves alone are therefore zero: surfaces without area add nothing,
        // and empty radiation series make the protection depend on the season's mean temperature.
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = 100.0f;
        project.latitude = 40.0f;
        project.fProtThreshold = 23.0f;
        // 10 degrees lies below the threshold of 23 set above, so protection is off unless a test
        // raises the temperature.
        setSeasonTemperature(10.0f);
    }

    // Every day of every season is a day A of mean temperature t.
    static void setSeasonTemperature(float t) {
        for (SeasonClimate& s : project.climate.seasons) {
            // Fifteen bytes are the fourteen day letters plus the terminating zero. With only A in
            // the sequence, the values of the other day types carry no weight in the mean.
            std::memcpy(s.sequence, "AAAAAAAAAAAAAA", 15);
            s.dayA[valueT] = t;
        }
    }

    static SurfaceCategory& category(int orientation, int k) {
        return project.skinOrientations[orientation].categories[k];
    }

    // A wall with its insulation at position q.
    static void setWall(int orientation, int k, float area, float kDay, float q) {
        // Only these three fields are written. What an earlier call put into the category's other
        // fields, or into another category, stays until the record is zeroed again.
        SurfaceCategory& c = category(orientation, k);
        c.area = area;
        c.kDay = kDay;
        c.insulationPosition = q;
    }

    // A small skin with something in every category, for the monotonicity checks.
    static void setMixedSkin(float q) {
        for (int o = 0; o < skinOrientationCount; ++o) {
            for (int k = 0; k < surfaceCategoryCount; ++k) {
                SurfaceCategory& c = category(o, k);
                // No area is zero, so each surface takes part in the sums. Orientation 2 with
                // category 3 gets area 10, day value 0.7 and night value 0.56. The obstruction and
                // protection factors are not set here and stay at zero after SetUp.
                c.area = 5.0f + static_cast<float>(o + k);
                c.kDay = 0.4f + 0.1f * static_cast<float>(k);
                c.kNight = 0.8f * c.kDay;
                c.insulationPosition = q;
                c.reflectance = 0.3f;
                c.transparence = 0.6f;
                c.tss = 0.5f;
                c.fRet = 0.3f;
            }
        }
    }
};

TEST_F(EnvelopeTest, RadiationFactorFollowsTheLatitude) {
    // The factor follows the straight line through a pair of values for latitudes 40 and 50. For
    // the roof in spring at 45 that is 2.1 + (1.5 - 2.1) x 0.5 = 1.8. Outside the pair the line
    // simply continues, but a negative result becomes 0.
    const struct {
        int orientation;
        int season;
        float latitude;
        float expected;
    } cases[] = {
        {orientationRoof, spring, 45.0f, 1.8f},      // midway between 2.1 and 1.5
        {orientationNTilted, winter, 60.0f, 0.0f},   // -0.04 is clamped
        {orientationE, summer, 40.0f, 1.8f},         // the first value of the pair
        {orientationE, summer, 50.0f, 1.1f},         // the second
        {orientationN, spring, 30.0f, 0.3f},         // extrapolated below 40
        {orientationSTilted, summer, 47.5f, 2.25f},  // rising with the latitude
        {orientationS, winter, 70.0f, 1.0f},         // flat
    };
    for (const auto& c : cases) {
        // radiationFactor takes no latitude argument; it reads the one in the record, which must
        // be set before the call.
        project.latitude = c.latitude;
        const float factor = radiationFactor(c.orientation, c.season);
        EXPECT_NEAR(factor, c.expected, 1e-6f) << "orientation " << c.orientation << " season "
                                               << c.season << " latitude " << c.latitude;
    }
}

TEST_F(EnvelopeTest, OuterFactorOfTheAdjoiningCategoryIsAlwaysPointSix) {
    for (int o = 0; o < skinOrientationCount; ++o)
        for (int s = 0; s < seasonCount; ++s)
            EXPECT_EQ(outerFactor(o, s, categoryAdjoining), 0.6f) << o << " " << s;
    // In other categories the factor depends on orientation and season too, and can be 0 or exceed
    // 1. The comparison is exact, so a factor has to come back as the same single-precision
    // constant.
    const struct {
        int orientation, season, category;
        float expected;
    } cases[] = {
        {orientationGround, summer, categorySettlement, 0.0f},
        {orientationN, summer, categoryOpaqueFixed, 0.8f},
        {orientationYard, winter, categoryTransparentFixed, 0.7f},
        {orientationETilted, summer, categorySpecial, 1.15f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outerFactor(c.orientation, c.season, c.category), c.expected)
            << "orientation " << c.orientation << " season " << c.season;
}

TEST_F(EnvelopeTest, SolarFactorsCountProtectionFromTheThresholdUp) {
    // South glazing, a special surface and an opaque wall; at latitude 40 the south factor
    // is 1 in every season.
    SurfaceCategory& glass = category(orientationS, categoryTransparentFixed);
    // Unprotected, the glass lets in 10 x 0.5 x (1 - 0.2) = 4.0. With protection, fProt takes off
    // half and leaves 2.0.
    glass.area = 10.0f, glass.transparence = 0.5f, glass.fObs = 0.2f, glass.fProt = 0.5f;
    SurfaceCategory& special = category(orientationS, categorySpecial);
    // A special surface feeds both factors. The direct part is 4 x (1 - 0.25) x 0.6 = 1.8, and the
    // retained quarter, 4 x 0.25 x 0.6 = 0.6, goes to the indirect factor. Protection halves both.
    special.area = 4.0f, special.tss = 0.6f, special.fRet = 0.25f, special.fProt = 0.5f;
    SurfaceCategory& wall = category(orientationS, categoryOpaqueFixed);
    wall.area = 50.0f, wall.reflectance = 0.3f, wall.kDay = 0.5f, wall.fObs = 0.1f;
    wall.fProt = 0.4f;

    // The wall passes on its absorbed share, 1 - 0.3, times U-value, the constant 0.05882353
    // (1/17), the unobstructed share 1 - 0.1 and the area: about 0.926. With fProt 0.4, protection
    // leaves 0.6 of it.
    const double wallGain = 0.7 * 0.5 * 0.05882353 * 0.9 * 50.0;
    const struct {
        float temperature;
        double fsd, fsi;
    } cases[] = {
        {10.0f, (4.0 + 1.8) / 100.0, (wallGain + 0.6) / 100.0},
        {23.0f, (2.0 + 0.9) / 100.0, (wallGain * 0.6 + 0.3) / 100.0},
        {30.0f, (2.0 + 0.9) / 100.0, (wallGain * 0.6 + 0.3) / 100.0},
    };
    // The record is not reset between rows, so the compute functions must overwrite the season's
    // stored factor and not add to it.
    for (const auto& c : cases) {
        // The radiation series are zero here, so the season's mean alone switches protection on or
        // off. The row at exactly 23 shows that reaching the threshold is enough.
        setSeasonTemperature(c.temperature);
        computeDirectSolarFactor(summer);
        computeIndirectSolarFactor(summer);
        EXPECT_NEAR(project.fsd[summer], c.fsd, 1e-7)
            << "T " << c.temperature << ": fsd " << project.fsd[summer] << ", expected " << c.fsd;
        EXPECT_NEAR(project.fsi[summer], c.fsi, 1e-7)
            << "T " << c.temperature << ": fsi " << project.fsi[summer] << ", expected " << c.fsi;
    }
}

// Protection acts in the sunny half hours at or above the threshold, not as a switch on
// the season's mean: a temperate summer below 23 degC on the mean once kept its shading
// off although its afternoons overheat.
TEST_F(EnvelopeTest, ProtectionActsInProportionToTheSunnyShareAboveTheThreshold) {
    SurfaceCategory& glass = category(orientationS, categoryTransparentFixed);
    glass.area = 10.0f, glass.transparence = 0.5f, glass.fObs = 0.2f, glass.fProt = 0.5f;
    SurfaceCategory& special = category(orientationS, categorySpecial);
    special.area = 4.0f, special.tss = 0.6f, special.fRet = 0.25f, special.fProt = 0.5f;
    // The day's radiation: 100 W/m2 from 06:00 to 18:00, twice as much from 12:00.
    auto sunnyDays = [](float morning, float afternoon, float night) {
        // Samples are half hours: 12 is 06:00, 24 is noon and 36 is 18:00. A day sums to 12 x 100
        // + 12 x 200 = 3600, of which the morning holds one third and the afternoon two thirds.
        // These are the shares expected below.
        for (int n = 0; n < seriesLength; ++n) {
            const int h = n % samplesPerDay;
            const bool day = h >= 12 && h < 36;
            project.radiationSeries[summer][n] = day ? (h < 24 ? 100.0f : 200.0f) : 0.0f;
            project.exteriorTempSeries[summer][n] = !day ? night : h < 24 ? morning : afternoon;
        }
    };
    // These are the unprotected direct gains, 4.0 and 1.8.
    const double glassIn = 10.0 * 0.5 * 0.8, specialIn = 4.0 * 0.75 * 0.6;
    // In the sunny rows the season's mean is chosen to contradict the result where it can: a mean
    // of 20 goes with a share of 1, and a mean of 24 with a share of 0. The mean decides only in
    // the two rows without radiation.
    const struct {
        const char* name;
        float morning, afternoon, night, seasonMean;
        bool sunny;
        double share;
    } cases[] = {
        {"every sunny half hour above", 24.0f, 30.0f, 15.0f, 20.0f, true, 1.0},
        {"the afternoons above: two thirds of the sun", 20.0f, 25.0f, 15.0f, 20.0f, true,
         2.0 / 3.0},
        {"the threshold itself counts", 23.0f, 20.0f, 15.0f, 20.0f, true, 1.0 / 3.0},
        {"warm nights alone: no sun to shade", 20.0f, 22.0f, 26.0f, 24.0f, true, 0.0},
        {"no radiation, mean at the threshold", 0, 0, 0, 23.0f, false, 1.0},
        {"no radiation, mean below", 0, 0, 0, 22.9f, false, 0.0},
    };
    for (const auto& c : cases) {
        // Both series are cleared for each row, otherwise the last two rows would still see the
        // sun of the row before.
        std::memset(project.radiationSeries, 0, sizeof project.radiationSeries);
        std::memset(project.exteriorTempSeries, 0, sizeof project.exteriorTempSeries);
        if (c.sunny) sunnyDays(c.morning, c.afternoon, c.night);
        setSeasonTemperature(c.seasonMean);
        EXPECT_NEAR(protectionShare(summer), c.share, 1e-12) << c.name;
        computeDirectSolarFactor(summer);
        // Both surfaces have fProt 0.5, so one reduction serves for the sum. A share of 2/3 gives
        // 5.8 x (1 - 1/3) / 100 = 0.03867.
        const double fsd = (glassIn + specialIn) * (1.0 - 0.5 * c.share) / 100.0;
        EXPECT_NEAR(project.fsd[summer], fsd, 1e-7)
            << c.name << ": fsd " << project.fsd[summer] << ", expected " << fsd;
    }
}

TEST_F(EnvelopeTest, InsulationPositionSplitsTheCoreResistance) {
    // 20 m2 of wall with U 0.5 on the north side, spring (outer factor 1.0), V 100.
    const struct {
        // The expected values fit a core resistance of 1/0.5 - 1/9 - 1/17 = 1.830, with q times
        // the core on the inner side, 1 - q times on the outer side, and 1/9 added to both. For q
        // = 0.1 the inner resistance is 0.1111 + 0.1830 = 0.2941, and 20 / 0.2941 / 100 = 0.68.
        float q;
        float inner, outer;
    } cases[] = {
        {0.0f, 1.8000001f, 0.10303030f},  // all of it outside: area x 9 inside
        {0.1f, 0.68000001f, 0.11375464f},
        {0.5f, 0.19490446f, 0.19490446f},
        {0.9f, 0.11375465f, 0.67999989f},
    };
    for (const auto& c : cases) {
        // The same category is rewritten for each row, so the skin stays a single wall and no
        // reset is needed.
        setWall(orientationN, categoryOpaqueFixed, 20.0f, 0.5f, c.q);
        computeSkinInnerConductance(spring);
        computeSkinOuterConductance(spring);
        EXPECT_NEAR(project.skinInnerConductance[spring], c.inner, 1e-6f)
            << "q " << c.q << ": inner " << project.skinInnerConductance[spring];
        EXPECT_NEAR(project.skinOuterConductance[spring], c.outer, 1e-6f)
            << "q " << c.q << ": outer " << project.skinOuterConductance[spring];
    }
}

TEST_F(EnvelopeTest, OuterConductanceUsesTheOrientationAndCategoryFactors) {
    const struct {
        int orientation, category, season;
        double factor;
    } cases[] = {
        {orientationGround, categorySettlement, summer, 0.0},
        {orientationGround, categorySettlement, winter, 0.5},
        {orientationRoof, categoryOpaqueOperable, summer, 1.2},
        {orientationS, categoryAdjoining, winter, 0.6},
        {orientationS, categoryTransparentFixed, winter, 0.0},  // glazing is not a skin node
    };
    for (const auto& c : cases) {
        // The rows use different surfaces. Without zeroing the record, the walls of earlier rows
        // would still be counted.
        SetUp();
        setWall(c.orientation, c.category, 20.0f, 0.5f, 0.5f);
        computeSkinOuterConductance(c.season);
        computeSkinInnerConductance(c.season);
        // 0.19490446 is the conductance of this wall at q = 0.5 with an outer factor of 1, as in
        // the previous test; the row's factor scales it directly.
        const double expected = c.factor * 0.19490446;
        EXPECT_NEAR(project.skinOuterConductance[c.season], expected, 1e-6)
            << "orientation " << c.orientation << " category " << c.category << " season "
            << c.season;
        // Orientation and season factors act only on the outer side: the ground slab in summer has
        // an outer conductance of 0 but keeps its full inner one. Glazing is absent from both
        // sides.
        const double inner = c.category == categoryTransparentFixed ? 0.0 : 0.19490446;
        EXPECT_NEAR(project.skinInnerConductance[c.season], inner, 1e-6)
            << "orientation " << c.orientation << " category " << c.category;
    }
}

TEST_F(EnvelopeTest, DirectTransmissionAddsTheGlazingByDayAndNight) {
    SurfaceCategory& east = category(orientationE, categoryTransparentFixed);
    // Area times U-value is 30 by day and 15 by night here, and 10 and 5 for the south glazing
    // below. With the spring factors 1.1 and 1.0 this makes 43 / 100 = 0.43 by day and 0.215 by
    // night.
    east.area = 10.0f, east.kDay = 3.0f, east.kNight = 1.5f;
    SurfaceCategory& south = category(orientationS, categoryTransparentOperable);
    south.area = 5.0f, south.kDay = 2.0f, south.kNight = 1.0f;
    // Area times U-value is 25 for this wall, large enough beside the glazing's 40 to show at once
    // if it were added by mistake.
    setWall(orientationS, categoryOpaqueFixed, 50.0f, 0.5f, 0.5f);  // not glazing
    const struct {
        int season;
        double day, night;
    } cases[] = {
        {spring, (1.1 * 30 + 1.0 * 10) / 100, (1.1 * 15 + 1.0 * 5) / 100},
        {winter, (1.0 * 30 + 0.8 * 10) / 100, (1.0 * 15 + 0.8 * 5) / 100},
    };
    for (const auto& c : cases) {
        computeDirectTransmission(c.season);
        EXPECT_NEAR(project.gtdDay[c.season], c.day, 1e-6) << "season " << c.season;
        EXPECT_NEAR(project.gtdNight[c.season], c.night, 1e-6) << "season " << c.season;
    }
}

TEST_F(EnvelopeTest, TotalConductanceJoinsTheSkinPathAndTheGlazing) {
    // Inner and outer conductance act in series: 1 / (1/2 + 1/0.5) = 0.4. The glazing adds the
    // mean of its day and night values, (0.4 + 0.2) / 2 = 0.3. Where a side is 0, or the two
    // resistances add up to 0, the skin path counts as 0 and no division by zero may reach the
    // result.
    const struct {
        const char* name;
        float inner, outer;
        double expected;
    } cases[] = {
        {"both sides", 2.0f, 0.5f, 0.4 + 0.3},
        {"no inner side", 0.0f, 0.5f, 0.3},
        {"no skin path", 0.0f, 0.0f, 0.3},
        {"resistances cancel", 1.0f, -1.0f, 0.3},
    };
    for (const auto& c : cases) {
        for (int s = 0; s < seasonCount; ++s) {
            // The inputs are written straight into the record, so the joining step is tested
            // alone, without the functions that normally fill these arrays.
            project.skinInnerConductance[s] = c.inner;
            project.skinOuterConductance[s] = c.outer;
            project.gtdDay[s] = 0.4f;
            project.gtdNight[s] = 0.2f;
        }
        computeTotalConductances();
        for (int s = 0; s < seasonCount; ++s)
            EXPECT_NEAR(project.totalConductance[s], c.expected, 1e-6)
                << c.name << " season " << s << ": " << project.totalConductance[s];
    }
}

TEST_F(EnvelopeTest, BetterInsulationLowersEveryConductance) {
    for (float q : {0.1f, 0.5f, 0.9f}) {
        SetUp();
        setMixedSkin(q);
        computeEnvelopeCoefficients();
        computeTotalConductances();
        // The copy is static because the record holds whole time series for each season, which
        // would weigh on the stack.
        static ProjectRecord before;
        std::memcpy(&before, &project, sizeof before);
        for (SkinOrientation& o : project.skinOrientations) {
            for (SurfaceCategory& c : o.categories) {
                // Day and night values must both fall, since the night transmission depends on
                // kNight. Halving U from 0.4 to 0.2 at q = 0.5 raises the resistance of a side
                // from about 1.28 to 2.53.
                c.kDay *= 0.5f;
                c.kNight *= 0.5f;
            }
        }
        // The totals are built from the stored coefficients, so both steps have to run again, in
        // this order.
        computeEnvelopeCoefficients();
        computeTotalConductances();
        for (int s = 0; s < seasonCount; ++s) {
            // The comparisons are strict: a coefficient that stayed equal, for instance because it
            // was 0 before and after, would fail.
            EXPECT_LT(project.skinInnerConductance[s], before.skinInnerConductance[s])
                << "q " << q << " season " << s;
            EXPECT_LT(project.skinOuterConductance[s], before.skinOuterConductance[s])
                << "q " << q << " season " << s;
            EXPECT_LT(project.gtdDay[s], before.gtdDay[s]) << "q " << q << " season " << s;
            EXPECT_LT(project.gtdNight[s], before.gtdNight[s]) << "q " << q << " season " << s;
            EXPECT_LT(project.totalConductance[s], before.totalConductance[s])
                << "q " << q << " season " << s;
            // The radiation that a wall absorbs reaches the interior less well, too.
            EXPECT_LT(project.fsi[s], before.fsi[s]) << "q " << q << " season " << s;
        }
    }
}

TEST_F(EnvelopeTest, DegenerateSkinsStoreOnlyFiniteCoefficients) {
    // A volume of 0 would divide by zero. A U-value of 0 makes 1/U infinite, and infinity times a
    // q or 1 - q of 0 is not a number. A U-value of 20 gives 0.05 - 1/9 - 1/17, a negative core
    // resistance of about -0.12.
    const struct {
        const char* name;
        float volume, kDay, q;
    } cases[] = {
        {"volume 0", 0.0f, 0.5f, 0.5f},
        {"U-value 0, insulation inside", 100.0f, 0.0f, 0.0f},
        {"U-value 0, insulation outside", 100.0f, 0.0f, 1.0f},
        {"U-value above the surface resistances", 100.0f, 20.0f, 0.9f},
    };
    for (const auto& c : cases) {
        SetUp();
        setMixedSkin(c.q);
        // This must follow SetUp, which puts the volume back to 100.
        project.buildingVolume = c.volume;
        for (SkinOrientation& o : project.skinOrientations)
            for (SurfaceCategory& cat : o.categories)
                cat.kDay = c.kDay;
        computeEnvelopeCoefficients();
        computeTotalConductances();
        // The check walks through the record as a run of floats from fsd to the last season of
        // totalConductance. It relies on the fields between them being floats without gaps, so a
        // field of another type must not be placed there.
        const auto* first = reinterpret_cast<const float*>(&project.fsd);
        const auto* last = reinterpret_cast<const float*>(&project.totalConductance[3]);
        for (const float* v = first; v <= last; ++v)
            EXPECT_TRUE(std::isfinite(*v)) << c.name << ": value " << v - first;
        // Without a volume, finite is not enough: the total has to be exactly 0.
        if (c.volume == 0.0f) {
            EXPECT_EQ(project.totalConductance[0], 0.0f) << c.name;
        }
    }
}

}  // namespace
