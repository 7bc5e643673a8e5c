// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The gauges of the summary panel: a comfort gauge per season and a bar per energy use,
// each 100 x 10 pixels cut from a two-row scale bitmap, and the daylight and noise
// squares of 52 x 52 pixels drawn in buffer 0 for the panel to copy.

#include <QRegion>

#include "calc/energy_needs.h"
#include "climate/climate_record.h"

struct Device;
class QPaintDevice;
struct ProjectRecord;

inline constexpr int thermometerSlot = 3;  // "TERMOMETRO"
inline constexpr int consumptionSlot = 7;  // "CONSUMO"
inline constexpr int gaugeWidth = 100;
inline constexpr int gaugeHeight = 10;
inline constexpr int squareSize = 52;

// Where the panel shows its gauges, pixels of its client area.
inline constexpr int gaugeLeft = 100;
inline constexpr int comfortGaugeTop[4] = {197, 212, 227, 182};  // by season: spring first
inline constexpr int consumptionBarTop[6] = {348, 362, 376, 390, 404, 418};
inline constexpr int daylightSquareLeft = 30, noiseSquareLeft = 138, squareTop = 264;

// Comfort gauge length, pixels 0..100: half full when the season's mean sensation
// temperature (degC) equals its reference, 2.5 pixels per degC.
int comfortGaugeLength(float sensationTemp, float reference);
// Rows of the daylight square that turn white for the interior daylight indicator (0..1).
int daylightHeight(float interiorDaylight);
// Mean exterior noise level of the four seasons, dB: the "L" values averaged over each
// season's day types.
float exteriorNoiseMean(const ClimateRecord& climate);
// Rows of the noise square that turn black: the share of the exterior noise above 20 dB
// that reaches the interior (levels in dB).
int noiseHeight(float interiorNoiseLevel, float exteriorMean);
// Length of a consumption bar, pixels 0..100: the use's share of the total (kWh/m3 year).
int consumptionBarLength(float value, float total);

// Every value the gauges and the squares are drawn from.
struct SummaryPictureInputs {
    float sensationTempMean[4];              // degC, by season
    float consumption[consumptionUseCount];  // by use, kWh/m3 year
    float totalConsumption;
    float interiorDaylight;
    float interiorNoiseLevel;  // dB
    float exteriorNoise;       // dB, exteriorNoiseMean of the climate
};

// The values of the record and of the consumption by use, which the calculation keeps
// outside it.
SummaryPictureInputs summaryPictureInputs(const ProjectRecord& record,
                                          const float (&consumption)[consumptionUseCount]);

// A gauge of length pixels at (x, y): the first columns from the full-colour upper half
// of the slot's bitmap, the rest from its pale lower half.
void drawGauge(int slot, Device& device, int x, int y, int length);
// The four comfort gauges and the six consumption bars at their places on the panel;
// returns where they lie, so the panel repaints only them.
QRegion drawSummaryGauges(Device& device, const SummaryPictureInputs& inputs);
// The daylight and the noise square, each at (0, 0) of the image.
void drawDaylightSquare(QPaintDevice& target, const SummaryPictureInputs& inputs);
void drawNoiseSquare(QPaintDevice& target, const SummaryPictureInputs& inputs);
