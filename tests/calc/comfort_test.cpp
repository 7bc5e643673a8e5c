// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/comfort.h"
#include "calc/fourier.h"
#include "calc/interior_temperature_estimate.h"
#include "project/project_record.h"

namespace {

// The tests below check interior humidity and sensation temperature for one season, and this
// constant picks it for the fixture and the cases alike. Each case fills the global record with
// just the inputs its function reads: exterior climate, moisture sources and air change for the
// humidity, then humidity, temperature series and surfaces for the sensation. The results are read
// back from the same record. Humidity is an input of the sensation temperature, so where both are
// computed it comes first.
constexpr int s = spring;

class ComfortTest : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(&project, 0, sizeof project); }

    // The same values go into all three day types, so the season's mean is the value given and the
    // sequence of days has no influence.
    static void setExterior(float t, float humidity) {
        SeasonClimate& climate = project.climate.seasons[s];
        for (DayValues* day : {&climate.dayA, &climate.dayB, &climate.dayC}) {
            (*day)[valueT] = t;
            (*day)[valueHrel] = humidity;
        }
        std::memcpy(climate.sequence, "ABCABCABCABCAB", 15);
    }

    // With constant series each sample of the result must equal the mean, so a case can check both
    // against one number.
    static void setTemperatures(float interior, float skin) {
        for (int n = 0; n < seriesLength; ++n) {
            project.interiorTempSeries[s][n] = interior;
            project.skinTempSeries[s][n] = skin;
        }
    }
};

TEST_F(ComfortTest, SaturationContentReferenceValues) {
    struct Case {
        float t;
        double expected;
    };
    // The values differ by a factor of twenty between -10 and 35 degrees, so the tolerance is
    // relative to each.
    const Case cases[] = {
        {0.0f, 3.7334649}, {20.0f, 14.348426}, {-10.0f, 1.7423281}, {35.0f, 34.585678}};
    for (const Case& c : cases) {
        EXPECT_NEAR(saturationContent(c.t), c.expected, 1e-6 * c.expected)
            << "T=" << c.t << " result " << saturationContent(c.t) << " expected " << c.expected;
    }
}

TEST_F(ComfortTest, InteriorHumidityFollowsTheMoistureBalanceUpToSaturation) {
    struct Case {
        const char* name;
        float interiorTemp;
        float occupants, hotWater, solarHotWater, cooking;
        float airChangeRate;
        double expected;
    };
    // Without sources an interior at the exterior temperature keeps the exterior humidity;
    // a warmer interior holds more vapour and so is drier.
    const Case cases[] = {
        {"no sources, same temperature", 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f, 60.0},
        {"sources, warmer interior", 20.0f, 2.0f, 0.5f, 0.25f, 1.0f, 0.001f, 34.820011},
        // sealed: only the diffusion through the 60 m2 of opaque skin removes moisture
        {"sealed, tiny source", 20.0f, 0.0f, 0.0f, 0.0f, 1e-6f, 0.0f, 31.761227},
        // The balance gives 157 %: the air keeps 100 % and the rest condenses (the value
        // above saturation once reached the sensation temperature and the report).
        {"moist sources in a cold, tight house", 10.0f, 4.0f, 1.0f, 0.0f, 1.0f, 0.0001f, 100.0},
    };
    for (const Case& c : cases) {
        // Clears the record between the cases, as the framework does so only before the test;
        // otherwise the sources of one case would stay in the next.
        SetUp();
        setExterior(10.0f, 60.0f);
        // This estimate is a global outside the record, so clearing the record does not reset it
        // and each case must set it.
        interiorTempEstimate[s] = c.interiorTemp;
        project.buildingVolume = 100.0f;
        project.occupants = c.occupants;
        project.hotWaterLoad = c.hotWater;
        project.solarHotWaterLoad = c.solarHotWater;
        project.cookingLoad = c.cooking;
        project.seasonVentilation[s].airChangeRate = c.airChangeRate;
        // Together with the roof below this makes the 60 m2 of opaque skin through which the
        // sealed cases lose moisture.
        project.skinOrientations[orientationN].categories[categoryOpaqueFixed].area = 50.0f;
        project.skinOrientations[orientationRoof].categories[categoryOpaqueOperable].area = 10.0f;
        computeInteriorHumidity(s);
        EXPECT_NEAR(project.interiorHumidity[s], c.expected, 1e-5 * c.expected)
            << c.name << ": result " << project.interiorHumidity[s] << " expected " << c.expected;
        // Reads the humidity stored by the call above, so it must come after it. Only the case
        // capped at 100 % expects a risk; its expected value is the literal 100, so the exact
        // comparison holds.
        EXPECT_EQ(condensationRisk(project, s), c.expected == 100.0) << c.name;
    }
}

TEST_F(ComfortTest, SensationTemperatureReferenceCases) {
    struct Case {
        const char* name;
        float humidity;  // %
        float interior, skin;
        float airChangeRate;
        bool divisions;
        double expected;
    };
    // The skin side weighs 0.4 and the air 0.6 in still air: 18 and 24 degrees give 7.2 + 14.4 =
    // 21.6. With partitions at the air's 20 degrees and a skin at 10, the radiant part is 15, and
    // 0.4 x 15 + 0.6 x 20 = 18.
    const Case cases[] = {
        // no divisions: the radiant part is the skin temperature
        {"neutral humidity, still air", 50.0f, 24.0f, 18.0f, 0.0f, false, 0.4 * 18 + 0.6 * 24},
        {"17 degC takes no humidity correction", 20.0f, 17.0f, 17.0f, 0.0f, false, 17.0},
        {"dry air above 17 degC feels cooler", 30.0f, 25.0f, 25.0f, 0.0f, false, 24.149834},
        {"humid air above 17 degC feels warmer", 80.0f, 25.0f, 25.0f, 0.0f, false, 26.339960},
        // v = 1000 x 0.02 x 5 / (10 x sqrt(100)) = 1 m/s, weight 2
        {"moving air feels cooler", 50.0f, 25.0f, 25.0f, 0.02f, false, 23.026771},
        // partition area 766.67 m2 equals the skin area: half the radiant part each
        {"partitions share the radiant part", 50.0f, 20.0f, 10.0f, 0.0f, true, 18.0},
    };
    for (const Case& c : cases) {
        SetUp();
        project.interiorHumidity[s] = c.humidity;
        // Volume, height and the two plan areas of 100 m2 are the numbers behind the air speed
        // worked out above.
        project.buildingVolume = 1000.0f;
        project.buildingHeight = 10.0f;
        project.skinOrientations[orientationRoof].area = 100.0f;
        project.skinOrientations[orientationGround].area = 100.0f;
        project.skinArea = 766.66667f;
        project.seasonVentilation[s].airChangeRate = c.airChangeRate;
        // Otherwise the divisions stay at the zero set by SetUp, and the skin alone makes up the
        // radiant part.
        if (c.divisions) {
            project.interiorHDivisions = 0.5f;
            project.interiorVDivisions = 0.3f;
            project.interiorVConnections = 0.5f;
        }
        setTemperatures(c.interior, c.skin);
        computeSensationTemperature(s);
        EXPECT_NEAR(project.sensationTempSeries[s][0], c.expected, 1e-5)
            << c.name << ": result " << project.sensationTempSeries[s][0] << " expected "
            << c.expected;
        // The tolerance is wider than for a single sample, as the mean carries the rounding of a
        // sum over the whole series.
        EXPECT_NEAR(project.sensationTempMean[s], c.expected, 1e-4) << c.name;
    }
}

TEST_F(ComfortTest, SensationMeanIsTheMeanOfTheSeries) {
    project.interiorHumidity[s] = 35.0f;
    project.skinArea = 500.0f;
    // The interior swings between 17 and 25 degrees about every 48 samples and the skin far more
    // slowly, so a mean taken from one sample or from part of the series would not match.
    for (int n = 0; n < seriesLength; ++n) {
        project.interiorTempSeries[s][n] = 21.0f + 4.0f * std::sin(n * 0.1309f);
        project.skinTempSeries[s][n] = 15.0f + 2.0f * std::cos(n * 0.01f);
    }
    computeSensationTemperature(s);
    // Summed in double, so that rounding in the check itself does not blur the comparison.
    double sum = 0.0;
    for (int n = 0; n < seriesLength; ++n)
        sum += project.sensationTempSeries[s][n];
    EXPECT_NEAR(project.sensationTempMean[s], sum / seriesLength, 1e-4)
        << "mean " << project.sensationTempMean[s] << " expected " << sum / seriesLength;
}

TEST_F(ComfortTest, DegenerateBuildingsStayFinite) {
    struct Case {
        const char* name;
        float volume, planArea, skinArea, airChangeRate;
    };
    // Volume, plan area and skin area are set to zero in turn or together, with and without moving
    // air, as these are the quantities that can end up as divisors.
    const Case cases[] = {
        {"empty record", 0.0f, 0.0f, 0.0f, 0.0f},
        {"no volume, air moving", 0.0f, 100.0f, 300.0f, 0.01f},
        {"no plan area, air moving", 1000.0f, 0.0f, 300.0f, 0.01f},
        {"no surfaces", 1000.0f, 100.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        setExterior(10.0f, 60.0f);
        interiorTempEstimate[s] = 20.0f;
        project.buildingVolume = c.volume;
        // The occupants add moisture, so the humidity balance has a source even where there is no
        // volume to hold it.
        project.occupants = 3.0f;
        project.buildingHeight = 10.0f;
        project.skinOrientations[orientationRoof].area = c.planArea;
        project.skinOrientations[orientationGround].area = c.planArea;
        project.skinArea = c.skinArea;
        project.seasonVentilation[s].airChangeRate = c.airChangeRate;
        setTemperatures(22.0f, 18.0f);
        // The humidity is computed first because the sensation temperature uses it; a NaN here
        // would carry over into the checks below.
        computeInteriorHumidity(s);
        computeSensationTemperature(s);
        EXPECT_TRUE(std::isfinite(project.interiorHumidity[s])) << c.name;
        EXPECT_TRUE(std::isfinite(project.sensationTempMean[s])) << c.name;
        // The whole series is checked as well as its mean; the assertion stops at the first bad
        // sample instead of reporting every one.
        for (int n = 0; n < seriesLength; ++n)
            ASSERT_TRUE(std::isfinite(project.sensationTempSeries[s][n])) << c.name << " n=" << n;
    }
}

TEST_F(ComfortTest, ReferenceTemperatureBySeason) {
    // Indexed by the season number, so the order of the values has to follow that of the season
    // constants.
    const float expected[seasonCount] = {20.0f, 25.0f, 23.0f, 20.0f};
    for (int season = 0; season < seasonCount; ++season)
        EXPECT_EQ(comfortReferenceTemperature(season), expected[season]) << "season " << season;
}

}  // namespace
