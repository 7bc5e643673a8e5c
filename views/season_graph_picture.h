// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture of the season graph: the half-hour series of a season over its 14-day
// sequence in two stacked graphs, temperatures with the comfort band and the adaptive comfort
// band of each day (EN 16798-1 category II or ASHRAE 55 80 %) above, gains and coefficients
// below, drawn with the curves and the view of a SeasonGraphState
// (views/season_graph_state.h). The window draws it with its own state, the report with
// the report's.

#include <QColor>
#include <QRegion>

class QPaintDevice;
struct Device;
struct ProjectRecord;
struct SeasonGraphState;

inline constexpr int seasonGraphWidth = 732;
inline constexpr int seasonGraphHeight = 490;

// Where the two graphs lie in the picture, pixels.
inline constexpr int graphLeft = 50, graphWidth = 672;
inline constexpr int upperTop = 10, upperHeight = 300;
inline constexpr int lowerTop = 356, lowerHeight = 120;

// The upper graph's pixels per degC, ku = 6 + z, and its zero line bu: degC t lies at
// y = 10 + bu - t ku.
int upperScale(int zoom);
int upperZeroLine(int zoom, int upperValue);
// The lower graph's pixels per unit for curves 4..6 (kl = 4 + z), 7 (80 + z) and 8 (40 + z),
// and its zero line bl, the same for every curve: value v lies at y = 356 + bl - v k.
int lowerScale(int zoom, int curve);
int lowerZeroLine(int zoom, int lowerValue);

// The degrees that bound the comfort band of a season in the upper graph, as pixel rows
// top (inclusive) to bottom (exclusive); false when the band is scrolled out.
bool comfortBandRows(int season, int zoom, int upperValue, int* top, int* bottom);

// The picture of the state's season (winter for one out of range) from the record's series
// into the top-left corner of the image.
void drawSeasonGraph(QPaintDevice& target, const ProjectRecord& record,
                     const SeasonGraphState& state);
// The eleven colour squares of the state's curves beside the window's check boxes; returns
// where they lie, so the window repaints only them and not the controls between them.
QRegion drawLegend(Device& device, const SeasonGraphState& state);
// One curve of a graph: the segment between samples i and i + 1 for every sample from the
// offset h, z pixels apart, each drawn only when both its ends lie within the graph's area
// (segments that leave it are dropped whole).
void drawClippedCurve(Device& device, const float* series, QColor colour, int h, int z, int left,
                      int top, int width, int height, float k, int zeroLine);
