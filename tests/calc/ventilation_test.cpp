// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/calculation_fixture.h"

#include <cmath>
#include <cstring>

#include "calc/fourier.h"
#include "calc/interior_temperature_estimate.h"
#include "calc/ventilation.h"
#include "project/project_record.h"

namespace {

// Checks how a building's openings, climate and use become an air change rate, and how that rate
// becomes a half-hourly ventilation series with its harmonics. Inputs and results live in the
// global project record and in a few globals such as interiorTempEstimate and operableArea. Tests
// of single steps call computeOpenings before computeSeasonVentilation, which builds on the
// opening totals. The remaining tests run computeVentilationStage as a whole, or set gv by hand
// and call buildVentilationSeries alone. Expected figures are worked out from the inputs that
// SetUp gives the sample building.
void setSurface(int orientation, int category, float area, float hermeticity) {
    SurfaceCategory& c = project.skinOrientations[orientation].categories[category];
    c.area = area;
    c.hermeticity = hermeticity;
}

// Makes all 14 days of the season A days, so the values of day A are also the season means. The
// copy of 15 bytes includes the terminating zero.
void setSeasonClimate(int season, float t, float windSpeed) {
    SeasonClimate& climate = project.climate.seasons[season];
    std::memcpy(climate.sequence, "AAAAAAAAAAAAAA", 15);
    climate.dayA[valueT] = t;
    climate.dayA[valueVspeed] = windSpeed;
}

// The tolerance is a fraction of the expected value, so an expected 0 would demand an exact match.
void expectRelative(float result, double expected, double tolerance, const char* what) {
    EXPECT_NEAR(result, expected, tolerance * std::fabs(expected))
        << what << ": result=" << result << " expected=" << expected;
}

// A 1000 m3 building, 6 m high, half divided and half connected inside, with 18 m2 of
// operable skin of which 5 m2 count as high openings; latitude 35 puts the mild band at
// 18.5..24.5 degC.
class VentilationTest : public CalculationFixture {
  protected:
    // The base SetUp runs first, and the building is then written over the record it leaves. Tests
    // that loop over destructive cases call this again to get the sample building back.
    void SetUp() override {
        CalculationFixture::SetUp();
        project.buildingVolume = 1000.0f;
        project.occupants = 4.0f;
        project.buildingHeight = 6.0f;
        project.shapeSlenderness = 0.5f;
        project.interiorHDivisions = 0.5f;
        project.interiorVDivisions = 0.5f;
        project.interiorHConnections = 0.5f;
        project.interiorVConnections = 0.5f;
        project.latitude = 35.0f;
        // Operable area is 10 + 2 + 2 + 4 = 18 m2. High openings are half of the tilted 2 plus the
        // whole roof's 4, which gives 5 m2.
        setSurface(orientationS, categoryTransparentOperable, 10.0f, 0.5f);
        setSurface(orientationS, categoryOpaqueOperable, 2.0f, 0.2f);
        setSurface(orientationSTilted, categoryOpaqueOperable, 2.0f, 0.4f);
        setSurface(orientationRoof, categoryTransparentOperable, 4.0f, 1.0f);
        for (int s = 0; s < seasonCount; ++s) {
            setSeasonClimate(s, 30.0f, 3.0f);
            // With 30 degC outside, this gives the 4 K difference that drives the stack flow in
            // tests that keep these defaults.
            interiorTempEstimate[s] = 26.0f;
        }
    }
};

TEST_F(VentilationTest, OpeningsWeighOrientationsByHeightAndTightness) {
    // Operable surfaces in the yard and the ground count for the area alone.
    setSurface(orientationYard, categoryTransparentOperable, 3.0f, 0.9f);
    setSurface(orientationGround, categoryOpaqueOperable, 1.0f, 0.9f);
    computeOpenings();
    // 18 + 3 + 1 m2 plus an offset of 0.001, which keeps the area above zero when nothing is
    // operable.
    expectRelative(operableArea, 22.001, 1e-6, "operable area");
    expectRelative(highOpeningArea, 5.001, 1e-6, "high opening area (tilted half, roof whole)");
    // (1 x (0.5 x 10 + 0.2 x 2) + 0.5 x 0.4 x 2) / 22.001 + 0.00001
    expectRelative(openingTightness, 0.26363438, 1e-6, "opening tightness");
}

// The mean exterior temperature selects a cold, mild or warm band, and the latitude moves the mild
// band: 18.5..24.5 at 35 degrees, 16.5..22.5 at 55. Openings jump from band to band, while the
// wind factor rises linearly from 0.3 to 0.67 across the mild one.
TEST_F(VentilationTest, SeasonBandsScaleOpeningsAndWindShare) {
    struct Case {
        float latitude;
        float t;  // mean exterior temperature, degC
        double windFactor;
        double roofOpening;
        double wallOpening;
        double flowWindOpen;
    };
    // cold: openings x tightness x 0.001, connections x 0.01; mild: x 0.1; warm: x 1
    const Case cases[] = {
        {35.0f, 10.0f, 0.3, 0.0016113939, 0.34406301, 0.00026100813},
        {35.0f, 18.4f, 0.3, 0.0016113939, 0.34406301, 0.00026100813},
        {35.0f, 18.6f, 0.30616668, 0.50010002, 3.44063, 0.082669601},
        {35.0f, 24.4f, 0.66383344, 0.50010002, 3.44063, 0.179245},
        {35.0f, 24.6f, 0.67, 5.0009999, 34.4063, 1.8091006},
        {55.0f, 23.0f, 0.67, 5.0009999, 34.4063, 1.8091006},  // band 16.5..22.5
        {55.0f, 16.0f, 0.3, 0.0016113939, 0.34406301, 0.00026100813},
        {55.0f, 20.0f, 0.51583332, 0.50010002, 3.44063, 0.13928273},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "latitude=" << c.latitude << " T=" << c.t);
        project.latitude = c.latitude;
        setSeasonClimate(spring, c.t, 3.0f);
        // Keeps the inside 4 K warmer in each case, so the cases differ by band and not by stack
        // drive.
        interiorTempEstimate[spring] = c.t + 4.0f;
        // Must come first: the season step scales the areas and the tightness computed here.
        computeOpenings();
        computeSeasonVentilation(spring);
        const SeasonVentilation& v = project.seasonVentilation[spring];
        expectRelative(v.windFactor, c.windFactor, 1e-6, "windFactor");
        expectRelative(v.roofOpening, c.roofOpening, 1e-5, "roofOpening");
        expectRelative(v.wallOpening, c.wallOpening, 1e-5, "wallOpening");
        expectRelative(v.flowWindOpen, c.flowWindOpen, 1e-5, "flowWindOpen");
    }
}

// openingA and openingB are inputs stored in the same struct as the results. The stage has to read
// them without overwriting them, or a second run would start from different values.
TEST_F(VentilationTest, FacadeOpeningBasesWidenTheEffectiveOpeningAndStayStored) {
    struct Case {
        float openingA;
        float openingB;
        double effectiveOpening;
        double stackOpening;
        double flowWind;
        double flowStack;
        double airChangeRate;
    };
    // Warm season, 4 K between inside and outside. Without bases Qa and Qb take their floor
    // and the operable-area wind flow wins; with them the effective-opening wind flow does.
    const Case cases[] = {
        {0.0f, 0.0f, 0.00099999993, 0.0033324333, 0.0020100002, 0.0010087308, 0.0018091006},
        {2.0f, 3.0f, 1.7631443, 4.0470448, 3.5439203, 1.2250445, 0.0035439203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "openingA=" << c.openingA << " openingB=" << c.openingB);
        for (SeasonVentilation& v : project.seasonVentilation) {
            v.openingA = c.openingA;
            v.openingB = c.openingB;
        }
        computeVentilationStage();
        // A copy, not a reference, because the second pass writes to the same struct.
        const SeasonVentilation first = project.seasonVentilation[spring];
        computeVentilationStage();
        const SeasonVentilation& v = project.seasonVentilation[spring];
        // Compares the whole struct, so series and harmonics must repeat exactly as well as the
        // single figures.
        EXPECT_EQ(std::memcmp(&first, &v, sizeof v), 0) << "a second pass changed the results";
        EXPECT_EQ(v.openingA, c.openingA);
        EXPECT_EQ(v.openingB, c.openingB);
        expectRelative(v.partitionTerm, 0.41421357, 1e-6, "partitionTerm");
        expectRelative(v.floorTerm, 0.33140895, 1e-5, "floorTerm");
        expectRelative(v.floorOpening, 105.6097, 1e-5, "floorOpening");
        expectRelative(v.effectiveOpening, c.effectiveOpening, 1e-5, "effectiveOpening");
        expectRelative(v.stackOpening, c.stackOpening, 1e-5, "stackOpening");
        expectRelative(v.flowWind, c.flowWind, 1e-5, "flowWind");
        expectRelative(v.flowStack, c.flowStack, 1e-5, "flowStack");
        expectRelative(v.flowStackOpen, 0.65765291, 1e-5, "flowStackOpen");
        expectRelative(v.airChangeRate, c.airChangeRate, 1e-5, "airChangeRate");
        // gv is the air change rate times 1200: 0.0018091 x 1200 = 2.171 W/(K m3).
        expectRelative(v.gv, c.airChangeRate * 1200.0, 1e-5, "gv");
    }
}

// The rate is the largest of several demands and is then capped. The use term is g / V with g =
// use / occupants x 0.0028, the occupant term is occupants / V x 0.01 with a floor of 0.000083,
// and the wind and stack flows compete with both.
TEST_F(VentilationTest, AirChangeRateFollowsUseAndOccupantsWithinItsLimits) {
    struct Case {
        int use;
        float occupants;
        float volume;
        float windSpeed;
        double rate;  // 1/s
    };
    // Row 2 traced: g = 2 / 1 x 0.0028 = 0.0056 and g / V = 0.00056, while the occupant term is 1
    // / 10 x 0.01 = 0.001 and wins. Zero wind keeps the flows out of the comparison in the rows
    // before the last.
    const Case cases[] = {
        {0, 4.0f, 1000.0f, 0.0f, 0.000083},   // use term 0 floored, occupant floor wins
        {2, 1.0f, 10.0f, 0.0f, 0.001},        // g / V = 0.00056 below the occupant term
        {3, 0.5f, 25.0f, 0.0f, 0.000672},     // g = 3 / 0.5 x 0.0028, g / V wins
        {1, 2.0f, 25.0f, 0.0f, 0.0008},       // occupants 2 / 25 x 0.01 wins over g / V
        {2, 0.0f, 1000.0f, 0.0f, 0.000083},   // no occupants: both floors
        {2, -3.0f, 1000.0f, 0.0f, 0.000083},  // negative occupants read as none
        {0, 4.0f, 1000.0f, 1000.0f, 0.01},    // a gale is capped at 0.01 1/s
    };
    for (const Case& c : cases) {
        // No SetUp is needed between cases, because each pass rewrites every input that the table
        // varies.
        project.buildingUse = c.use;
        project.occupants = c.occupants;
        project.buildingVolume = c.volume;
        setSeasonClimate(summer, 30.0f, c.windSpeed);
        interiorTempEstimate[summer] = 30.0f;  // no stack flow
        computeOpenings();
        computeSeasonVentilation(summer);
        const SeasonVentilation& v = project.seasonVentilation[summer];
        EXPECT_NEAR(v.airChangeRate, c.rate, 1e-6 * c.rate)
            << "use=" << c.use << " occupants=" << c.occupants << " V=" << c.volume
            << " wind=" << c.windSpeed << " result=" << v.airChangeRate << " expected=" << c.rate;
        // The cap of 0.01 1/s times 1200.
        EXPECT_LE(v.gv, 12.0f);
    }
}

// Each day's level is c = gv x wind of its day type / mean wind of the season. The day then has 12
// hours below c and 12 hours above it by the same amount, so its mean stays c; C days do not vary.
TEST_F(VentilationTest, SeriesFollowsDayTypesAndDaytimeHours) {
    for (int s = 0; s < seasonCount; ++s) {
        SeasonClimate& climate = project.climate.seasons[s];
        // Five A, five B and four C days: (5 x 4 + 5 x 2 + 4 x 3) / 14 = 3 m/s.
        std::memcpy(climate.sequence, "ABCABCABCABCAB", 15);
        climate.dayA[valueVspeed] = 4.0f;
        climate.dayB[valueVspeed] = 2.0f;
        climate.dayC[valueVspeed] = 3.0f;  // mean over the sequence: 3 m/s
        // Set by hand so the series can be checked without the flow calculation that normally
        // provides gv.
        project.seasonVentilation[s].gv = 2.0f;
    }
    std::memcpy(project.climate.seasons[winter].sequence, "XXXXXXXXXXXXXX", 15);
    buildVentilationSeries();

    struct Sample {
        int index;
        double value;
    };
    // Day 0 (A, c = 8/3): 0.5 c at night, 1.5 c from 08:00; day 1 (B, c = 4/3): 0.4 c, 1.6 c;
    // day 2 (C, c = 2): flat.
    const Sample samples[] = {{0, 4.0 / 3},  {15, 4.0 / 3}, {16, 4.0},       {39, 4.0},
                              {40, 4.0 / 3}, {47, 4.0 / 3}, {48, 0.8 / 1.5}, {63, 0.8 / 1.5},
                              {64, 6.4 / 3}, {87, 6.4 / 3}, {88, 0.8 / 1.5}, {96, 2.0},
                              {112, 2.0},    {143, 2.0},    {144, 4.0 / 3},  {671, 0.8 / 1.5}};
    for (const Sample& s : samples) {
        const float result = project.seasonVentilation[spring].ventilationSeries[s.index];
        EXPECT_NEAR(result, s.value, 1e-5) << "sample " << s.index;
    }
    EXPECT_EQ(dayTypeIndex[spring][0], 0);
    EXPECT_EQ(dayTypeIndex[spring][1], 1);
    EXPECT_EQ(dayTypeIndex[spring][2], 2);

    // Letters other than A, B and C count as B days but leave the mean wind at 0, so the
    // divisor becomes 0.001: 2 x 2 / 0.001.
    EXPECT_EQ(dayTypeIndex[winter][5], 1);
    // The tolerance is wider because a float near 4000 resolves only about 0.0002, and the
    // division by 0.001 magnifies rounding.
    EXPECT_NEAR(dayVentilation[winter][5], 4000.0f, 1e-2f);
}

// The stage leaves the smoothed series in the record. Calling buildVentilationSeries afterwards
// rebuilds the unsmoothed one from the same gv, which gives the reference to average by hand.
TEST_F(VentilationTest, StageSmoothsOverFifteenSamplesAndAnalysesTheSeries) {
    std::memcpy(project.climate.seasons[autumn].sequence, "ABCCBAABCCBAAB", 15);
    // Unequal winds make the level change from day to day, so the smoothing has steps to work on
    // besides the day and night switch.
    project.climate.seasons[autumn].dayB[valueVspeed] = 1.0f;
    project.climate.seasons[autumn].dayC[valueVspeed] = 6.0f;
    computeVentilationStage();
    float smoothed[seriesLength];
    // Has to be saved before buildVentilationSeries writes the raw samples over it.
    std::memcpy(smoothed, project.seasonVentilation[autumn].ventilationSeries, sizeof smoothed);
    const Harmonic mean = project.seasonVentilation[autumn].ventilationHarmonics[0];
    // The series spans 14 days, so harmonic 14 has one cycle a day.
    const Harmonic daily = project.seasonVentilation[autumn].ventilationHarmonics[14];

    buildVentilationSeries();
    const float* raw = project.seasonVentilation[autumn].ventilationSeries;
    double window = 0.0;
    // The window reaches 7 samples to each side and wraps around the end of the season: 7 samples
    // from the end plus 8 from the start make 15.
    for (int i = 665; i < seriesLength; ++i)
        window += raw[i];
    for (int i = 0; i <= 7; ++i)
        window += raw[i];
    EXPECT_NEAR(smoothed[0], window / 15.0, 1e-5 * std::fabs(window / 15.0))
        << "sample 0 averages samples 665..671 and 0..7";
    double sum = 0.0;
    for (int i = 0; i < seriesLength; ++i)
        sum += raw[i];
    // Because the window wraps, each raw sample enters exactly 15 averages, so the total is
    // unchanged. Harmonic 0 must therefore equal the plain mean of the raw series.
    EXPECT_NEAR(mean.re, sum / seriesLength, 1e-5 * sum / seriesLength)
        << "smoothing keeps the mean";
    EXPECT_NE(daily.re, 0.0f) << "the daytime raise shows in the daily harmonic";
}

// Each case drives a divisor, root or ratio to an extreme and runs the full stage. Results must be
// finite, and gv must stay above 0 and within its cap, even for an all-zero record.
TEST_F(VentilationTest, DegenerateInputsGiveFiniteResults) {
    struct Case {
        const char* name;
        void (*prepare)();
    };
    const Case cases[] = {
        {"zero record", [] { std::memset(&project, 0, sizeof project); }},
        {"zero volume", [] { project.buildingVolume = 0.0f; }},
        {"fully divided",
         [] {
             project.interiorHDivisions = 1.0f;
             project.interiorVDivisions = 1.0f;
         }},
        {"slenderness 0", [] { project.shapeSlenderness = 0.0f; }},
        {"slenderness 1", [] { project.shapeSlenderness = 1.0f; }},
        {"slenderness above 1", [] { project.shapeSlenderness = 1.5f; }},
        {"no occupants, administrative",
         [] {
             project.occupants = 0.0f;
             project.buildingUse = 2;
         }},
        {"interior estimate below absolute zero",
         [] {
             for (float& t : interiorTempEstimate)
                 t = -300.0f;
         }},
        {"negative height", [] { project.buildingHeight = -6.0f; }},
        {"no wind",
         [] {
             for (SeasonClimate& climate : project.climate.seasons)
                 climate.dayA[valueVspeed] = 0.0f;
         }},
    };
    for (const Case& c : cases) {
        // Restores the sample building so that the damage of one case does not reach the next.
        SetUp();
        c.prepare();
        computeVentilationStage();
        for (int s = 0; s < seasonCount; ++s) {
            const SeasonVentilation& v = project.seasonVentilation[s];
            // Reads 16 consecutive floats beginning at gv, so it depends on the field order of
            // SeasonVentilation. Moving gv or inserting a field of another type among them changes
            // what is checked.
            const float* members = &v.gv;
            for (int i = 0; i < 16; ++i)
                EXPECT_TRUE(std::isfinite(members[i]))
                    << c.name << ": season " << s << " member " << i << " holds " << members[i];
            for (int i = 0; i < seriesLength; ++i)
                ASSERT_TRUE(std::isfinite(v.ventilationSeries[i])) << c.name << ": sample " << i;
            for (const Harmonic& h : v.ventilationHarmonics)
                ASSERT_TRUE(std::isfinite(h.re) && std::isfinite(h.im)) << c.name;
            // The lowest rate, 0.000083 1/s, times 1200 leaves about 0.1, so even a building
            // without wind or occupants keeps some ventilation.
            EXPECT_GT(v.gv, 0.0f) << c.name;
            EXPECT_LE(v.gv, 12.0f) << c.name;
        }
    }
}

}  // namespace
