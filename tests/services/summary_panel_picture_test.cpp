// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/summary_panel_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <memory>

#include "project/project_record.h"
#include "shell/graphics.h"

namespace {

// Checks the pure gauge and square calculations against tables of values, then draws the pictures
// and compares single pixels with the rows those calculations predict. The square tests fill a
// record, turn it into picture inputs, draw into offscreen buffer 0 and read that same shared
// buffer back here, so a check has to follow its own drawing before the next one overwrites it.
// The mask drops the alpha byte, which leaves plain RGB to compare.
QRgb pixel(int x, int y) {
    return offscreenBuffer(0).pixel(x, y) & 0xffffff;
}

constexpr QRgb grey = 0xc8c8c8, white = 0xffffff, black = 0x000000;

// The rows of the square's inner column 25, top to bottom, as the colours they show.
void expectColumn(int whiteOrBlackFrom, QRgb fill, const char* what) {
    // Skips the first and last rows, which belong to the black outline checked below.
    for (int y = 1; y < squareSize - 1; ++y) {
        QRgb expected = y >= whiteOrBlackFrom ? fill : grey;
        ASSERT_EQ(pixel(25, y), expected) << what << ": row " << y;
    }
    EXPECT_EQ(pixel(25, 0), black) << what << ": outline on top";
    EXPECT_EQ(pixel(25, squareSize - 1), black) << what << ": outline at the bottom";
}

constexpr float noConsumption[consumptionUseCount] = {};

// The noise square of a record whose every day type has the exterior noise level.
void drawNoise(float interior, float exterior) {
    // make_unique value-initialises the record, so the fields not set here start from zero.
    const auto record = std::make_unique<ProjectRecord>();
    for (SeasonClimate& season : record->climate.seasons) {
        // Fifteen bytes are the fourteen day letters and the terminator. With all three day types
        // at one level, the mean equals exterior however the days are shared out.
        std::memcpy(season.sequence, "AAAABBBBBBCCCC", 15);
        season.dayA[valueL] = season.dayB[valueL] = season.dayC[valueL] = exterior;
    }
    record->interiorNoiseLevel = interior;
    drawNoiseSquare(offscreenBuffer(0), summaryPictureInputs(*record, noConsumption));
}

TEST(SummaryGauges, ComfortGaugeIsHalfFullAtTheReference) {
    // The length is 50 x temperature / reference, truncated: 21 against 20 gives 52.5 and so 52.
    // It is held within 0 to 100, also for values far beyond an int, and NaN gives 0.
    struct Case {
        float temperature, reference;
        int length;
    } cases[] = {
        {20, 20, 50}, {30, 20, 75}, {40, 20, 100}, {55, 20, 100}, {0, 20, 0},       {-10, 20, 0},
        {25, 25, 50}, {21, 20, 52}, {19, 20, 47},  {NAN, 20, 0},  {1e30f, 20, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comfortGaugeLength(c.temperature, c.reference), c.length)
            << "sensation " << c.temperature << " reference " << c.reference;
}

TEST(SummaryGauges, NoiseShareOfTheExteriorAbove20Decibels) {
    // The height is 52 x (interior - 20) / (exterior - 20): 50 dB inside and 60 outside give 30/40
    // of 52, or 39. An exterior level of 20 or less leaves nothing to divide by and gives 0.
    struct Case {
        float interior, exterior;
        int height;
    } cases[] = {
        {15, 60, 0},  {20, 60, 0}, {60, 60, 52}, {70, 60, 52},       {40, 60, 26},
        {50, 60, 39}, {50, 20, 0}, {50, 15, 0},  {63.3f, 63.3f, 52},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noiseHeight(c.interior, c.exterior), c.height)
            << "interior " << c.interior << " exterior " << c.exterior;
}

TEST(SummaryGauges, ExteriorNoiseAveragesTheDayTypesOfEachSeason) {
    std::memset(&project.climate, 0, sizeof project.climate);
    const float levels[4] = {40, 50, 60, 70};
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& season = project.climate.seasons[s];
        // Seven A, seven C days: the mean of A and C; B does not count.
        std::memcpy(season.sequence, "AAAAAAACCCCCCC", 15);
        season.dayA[valueL] = levels[s] - 10;
        season.dayB[valueL] = 999;
        season.dayC[valueL] = levels[s] + 10;
    }
    // The day types average to 40, 50, 60 and 70 in the four seasons, and those to 55.
    EXPECT_NEAR(exteriorNoiseMean(project.climate), 55.0f, 1e-4f);
}

TEST(SummaryGauges, ConsumptionBarIsTheShareOfTheTotal) {
    // The share is a truncated percentage, 3 of 9 giving 33. A total of zero gives 0 whatever the
    // value.
    struct Case {
        float value, total;
        int length;
    } cases[] = {{0, 0, 0},  {5, 0, 0},   {5, 10, 50},  {10, 10, 100},
                 {3, 9, 33}, {-1, 10, 0}, {20, 10, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(consumptionBarLength(c.value, c.total), c.length)
            << "value " << c.value << " total " << c.total;
    const float byUse[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FLOAT_EQ(summaryTotalConsumption(byUse), 21.0f);
}

TEST(SummaryGauges, DaylightWhitensTheLowerPartOfTheSquare) {
    struct Case {
        float daylight;
        int whiteFrom;  // first white row; 52 - trunc(daylight x 52)
    } cases[] = {{0.5f, 26}, {0.0f, 52}, {1.0f, 1}, {0.25f, 39}, {1.7f, 1}, {-0.3f, 52}};
    const auto record = std::make_unique<ProjectRecord>();
    // The cases share one buffer, so a drawing must also repaint grey over the white of the case
    // before it: 0.0 follows 0.5.
    for (const Case& c : cases) {
        record->interiorDaylight = c.daylight;
        drawDaylightSquare(offscreenBuffer(0), summaryPictureInputs(*record, noConsumption));
        expectColumn(c.whiteFrom, white, "daylight");
    }
}

TEST(SummaryGauges, NoiseSquareBlackensUpToTheShare) {
    drawNoise(15, 60);
    expectColumn(52, black, "interior below 20 dB");
    drawNoise(60, 60);
    expectColumn(1, black, "interior at the exterior level");
    drawNoise(41, 60);  // 21 of 40 dB above 20: 27 rows
    expectColumn(52 - 27, black, "part way");
}

TEST(SummaryGauges, GaugeTakesFullColoursThenPaleOnes) {
    const QImage& scale = bitmapSlots[thermometerSlot].bitmap;
    ASSERT_FALSE(scale.isNull());
    QImage target(120, 20, QImage::Format_RGB32);
    for (int length : {0, 37, 100}) {
        target.fill(Qt::black);
        {
            // The inner scope destroys the device before the target's pixels are read.
            Device device(&target);
            drawGauge(thermometerSlot, device, 10, 5, length);
        }
        for (int x = 0; x < gaugeWidth; ++x)
            for (int y = 0; y < gaugeHeight; ++y) {
                // The scale bitmap holds two gauges, one above the other: full colours in the
                // upper gaugeHeight rows, pale ones below. Columns left of the length come from
                // the upper.
                QRgb expected = scale.pixel(x, x < length ? y : y + gaugeHeight);
                ASSERT_EQ(target.pixel(10 + x, 5 + y), expected)
                    << "length " << length << " at " << x << "," << y;
            }
        // The columns on either side of the gauge keep the black fill, so nothing was drawn
        // outside it.
        EXPECT_EQ(target.pixel(9, 5) & 0xffffff, 0u);
        EXPECT_EQ(target.pixel(110, 5) & 0xffffff, 0u);
    }
}

}  // namespace
