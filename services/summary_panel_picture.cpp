// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/summary_panel_picture.h"

#include "calc/comfort.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/no_result_picture.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Truncates a pixel count toward zero and limits it to 0..maximum.
// guard: a value that is no number or lies far outside the gauge never reaches an int cast.
int limitedPixels(double value, int maximum) {
    // The test is negated because NaN fails every comparison: "value <= 0.0" would let it through
    // to the cast, while this form returns 0 for it.
    if (!(value > 0.0)) return 0;
    if (value >= maximum) return maximum;
    return static_cast<int>(value);
}

// Buffer 0 with the grey square framed in black, ready for its share.
void startSquare(Device& device) {
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 200, 200, 200);
    drawFilledFrame(device, 0, 0, squareSize, squareSize);
}

}  // namespace

// The scale covers 20 degrees either side of the reference: 8 above gives 8 * 2.5 + 50 = 70
// pixels, 20 below gives 0, and anything further out stays at the end of the gauge.
int comfortGaugeLength(float sensationTemp, float reference) {
    return limitedPixels((double(sensationTemp) - reference) * 2.5 + 50.0, gaugeWidth);
}

int daylightHeight(float interiorDaylight) {
    // An indicator of 0.5 turns 26 of the 52 rows; one of 0.01 gives 0.52, which truncates to no
    // row at all.
    return limitedPixels(double(interiorDaylight) * squareSize, squareSize);
}

float exteriorNoiseMean(const ClimateRecord& climate) {
    double sum = 0.0;
    for (const SeasonClimate& season : climate.seasons)
        sum += dayTypeAverage(season.sequence, season.dayA[valueL], season.dayB[valueL],
                              season.dayC[valueL]);
    // Each season weighs a quarter, whatever its length, so the factor relies on climate.seasons
    // having four entries.
    return static_cast<float>(0.25 * sum);
}

int noiseHeight(float interiorNoiseLevel, float exteriorMean) {
    // Interior levels under 20 dB count as 20, so the share starts at zero and doesn't turn
    // negative.
    double inside = interiorNoiseLevel < 20.0f ? 20.0 : interiorNoiseLevel;
    double outside = exteriorMean;
    if (outside - 20.0 > 0.0) {
        // A level that reaches the exterior one fills the square, whatever the rounding
        // of the quotient below makes of it.
        if (inside >= outside) return squareSize;
        // With 35 dB inside and 50 outside, 15 * 52 / 30 fills 26 rows.
        return limitedPixels((inside - 20.0) * squareSize / (outside - 20.0), squareSize);
    }
    // The exterior is at or below 20 dB here, so dividing by its excess is impossible. Capping the
    // interior at the exterior makes the product zero or negative, which gives 0 rows for finite
    // levels.
    if (inside > outside) inside = outside;
    return limitedPixels((inside - 20.0) * squareSize, squareSize);
}

int consumptionBarLength(float value, float total) {
    // A zero total would divide by zero; the bar stays empty instead. Otherwise 30 of a total of
    // 120 gives 25 pixels.
    if (total == 0.0f) return 0;
    return limitedPixels(double(value) * 100.0 / total, gaugeWidth);
}

void drawGauge(int slot, Device& device, int x, int y, int length) {
    if (length < 0) length = 0;
    if (length > gaugeWidth) length = gaugeWidth;
    if (length > 0) drawBitmap(slot, device, x, y, length, gaugeHeight, 0, 0);
    // The source column starts at length too, so the scale's marks line up across the join: for
    // 70, columns 0 to 69 come from the upper row and 70 to 99 from the lower. Either part is
    // skipped when it has no width.
    if (length < gaugeWidth)
        drawBitmap(slot, device, x + length, y, gaugeWidth - length, gaugeHeight, length,
                   gaugeHeight);
}

SummaryPictureInputs summaryPictureInputs(const ProjectRecord& record,
                                          const float (&consumption)[consumptionUseCount]) {
    SummaryPictureInputs inputs;
    // The destination holds four floats, so the record's array must not be longer.
    std::copy(std::begin(record.sensationTempMean), std::end(record.sensationTempMean),
              inputs.sensationTempMean);
    std::copy(std::begin(consumption), std::end(consumption), inputs.consumption);
    inputs.totalConsumption = record.totalConsumption;
    inputs.interiorDaylight = record.interiorDaylight;
    inputs.interiorNoiseLevel = record.interiorNoiseLevel;
    inputs.exteriorNoise = exteriorNoiseMean(record.climate);
    return inputs;
}

QRegion drawSummaryGauges(Device& device, const SummaryPictureInputs& inputs) {
    QRegion drawn;
    for (int season = 0; season < 4; ++season) {
        const int top = comfortGaugeTop[season];
        float sensation = inputs.sensationTempMean[season];
        // This has to come before the length is computed: limitedPixels turns NaN into 0, and a
        // missing result would look like a real, empty gauge.
        if (!std::isfinite(sensation)) {
            drawn += drawNoResult(device, gaugeLeft, top, gaugeWidth, gaugeHeight);
            continue;
        }
        drawGauge(thermometerSlot, device, gaugeLeft, top,
                  comfortGaugeLength(sensation, comfortReferenceTemperature(season)));
        drawn += QRect(gaugeLeft, top, gaugeWidth, gaugeHeight);
    }
    for (int use = 0; use < consumptionUseCount; ++use) {
        const int top = consumptionBarTop[use];
        float value = inputs.consumption[use], total = inputs.totalConsumption;
        // The total is shared, so one that isn't finite marks every bar as having no result.
        if (!std::isfinite(value) || !std::isfinite(total)) {
            drawn += drawNoResult(device, gaugeLeft, top, gaugeWidth, gaugeHeight);
            continue;
        }
        drawGauge(consumptionSlot, device, gaugeLeft, top, consumptionBarLength(value, total));
        drawn += QRect(gaugeLeft, top, gaugeWidth, gaugeHeight);
    }
    return drawn;
}

void drawDaylightSquare(QPaintDevice& target, const SummaryPictureInputs& inputs) {
    // guard: without buffer 0 (start-up not done) there is nothing to draw into.
    if (!drawable(target)) return;
    Device device(&target);
    if (!std::isfinite(inputs.interiorDaylight)) {
        drawNoResult(device, 0, 0, squareSize, squareSize);
        return;
    }
    startSquare(device);
    int height = daylightHeight(inputs.interiorDaylight);
    if (height > 0) {
        selectPen(device, 1, 255, 255, 255);
        selectBrush(device, 255, 255, 255);
        // y grows downward, so the share rises from the bottom edge: a height of 26 starts at row
        // 26.
        drawFilledFrame(device, 0, squareSize - height, squareSize, squareSize);
    }
    // The white outline has covered part of the black border, so the frame is drawn again last.
    selectPen(device, 1, 0, 0, 0);
    drawFrame(device, 0, 0, squareSize, squareSize);
}

void drawNoiseSquare(QPaintDevice& target, const SummaryPictureInputs& inputs) {
    if (!drawable(target)) return;
    Device device(&target);
    const float exterior = inputs.exteriorNoise;
    // Both levels must be finite, because noiseHeight compares them without checking for NaN.
    if (!std::isfinite(inputs.interiorNoiseLevel) || !std::isfinite(exterior)) {
        drawNoResult(device, 0, 0, squareSize, squareSize);
        return;
    }
    startSquare(device);
    int height = noiseHeight(inputs.interiorNoiseLevel, exterior);
    if (height > 0) {
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 0, 0, 0);
        drawFilledFrame(device, 0, squareSize - height, squareSize, squareSize);
    }
    selectPen(device, 1, 0, 0, 0);
    drawFrame(device, 0, 0, squareSize, squareSize);
}
