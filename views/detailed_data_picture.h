// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of the detailed-data view: a panel per season with the climate used, the
// building's coefficients, the main results and a small graph of the exterior and interior
// temperature over the 14-day sequence, and under the four panels a strip with the annual
// consumption by use. Each picture draws into the top-left corner of buffer 0; the view
// copies it to its place. Every label becomes a help region of table 0 (window
// coordinates), so a click on it opens its glossary entry.

#include <QColor>

struct Device;

// Where everything goes for a client area of the view; recomputed at every drawing.
struct DetailedDataLayout {
    int panelWidth;    // PW = client width / 2
    int panelHeight;   // PH = (client height - 28) / 2
    int graphLeft;     // x0 = 40, panel coordinates
    int graphBase;     // y0 = PH - 30: the 0 degC line
    float sampleStep;  // dx = (PW - 80) / 672 pixels per half-hour sample
    int stripTop;      // the consumption strip's y: 2 PH + 2
    int stripWidth;    // 2 PW - 1
};

inline constexpr int stripHeight = 24;
inline constexpr float temperatureScale = 0.9f;  // pixels per degC

// The layout of a client area; panels stay within buffer 0 however large the window.
DetailedDataLayout detailedDataLayout(int clientWidth, int clientHeight);

// The four panels: top left winter, top right spring, bottom left summer, bottom right
// autumn.
inline constexpr int panelSeasons[4] = {3, 0, 1, 2};
// Where panel i is drawn in the window: neighbours share their one-pixel border.
int panelLeft(const DetailedDataLayout& layout, int panel);
int panelTop(const DetailedDataLayout& layout, int panel);
// The panel under (x, y) of the window, -1 for none (panel edges belong to none).
int panelAt(const DetailedDataLayout& layout, int x, int y);

// A season's 672 samples as a polyline from (x0, y0): sample k at x0 + trunc(k dx) (k dx
// summed up in single precision) and y0 - trunc(scale x sample), with the 0 degC line
// first when withAxis. The Detailed data panels and the season graph share it.
void drawTemperatureCurve(Device& device, const float* series, int x0, int y0, QColor colour,
                          float dx, float scale, bool withAxis);

// The panel of a season into buffer 0, its help regions offset by the panel's place
// (panelX, panelY) in the window.
void drawSeasonPanel(const DetailedDataLayout& layout, int season, int panelX, int panelY);
// The consumption strip into buffer 0, its help regions offset by (stripX, stripY).
void drawConsumptionStrip(const DetailedDataLayout& layout, int stripX, int stripY);
