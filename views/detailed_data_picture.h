// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of the detailed-data view: a panel per season with the climate used, the
// building's coefficients, the main results and a small graph of the exterior and interior
// temperature over the 14-day sequence, and under the four panels a strip with the annual
// consumption by use. Each picture draws from the record and the results it is given into
// the top-left corner of the image it is given; the view passes buffer 0 and copies it to
// its place. Each returns where its labels lie, for the view to make them help regions of
// table 0, so that a click on one opens its glossary entry.

#include <QColor>
#include <string>
#include <vector>

#include "calc/energy_indicators.h"
#include "calc/energy_needs.h"
#include "calc/time_base.h"

class QPaintDevice;
struct Device;
struct ProjectRecord;

// Where everything goes for a client area of the view; recomputed at every drawing.
struct DetailedDataLayout {
    int panelWidth;    // PW = client width / 2
    int panelHeight;   // PH = (client height - 28) / 2
    int graphLeft;     // x0 = 40, panel coordinates
    int graphBase;     // y0 = PH - 30: the 0 degC line
    float sampleStep;  // dx = (PW - 80) / 672 pixels per half-hour sample
    int stripTop;      // the consumption strip's y: 2 PH + 2
    int stripWidth;    // 2 PW - 1
    int tableTop;      // the energy and emissions table's y, under the strip
};

inline constexpr int stripHeight = 24;
// The energy and emissions table under the strip: a title, two rows of heads and seven
// rows.
inline constexpr int energyTableHeight = 176;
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

// The results the view shows that the calculation keeps outside the record.
struct DetailedDataResults {
    float interiorNoise[seasonCount];        // "Li" of each season, dB
    float consumption[consumptionUseCount];  // by use, kWh/m3 year
    EnergyIndicators energy;                 // the regulations' figures of that consumption
    int comfortStandard = 0;                 // comfortStandardEn16798 or comfortStandardAshrae55
};

// A label of a picture and the glossary anchor that explains it, in the picture's pixels
// (right and bottom just beyond the label).
struct HelpLabel {
    int left, top, right, bottom;
    const char* anchor;
};

// A value of a season panel: the glossary anchor that names it, its number and, for the
// season's sequence (whose number is 0), its text.
struct PanelValue {
    const char* anchor;
    double value;
    std::string text;
};
// The values the season's panel writes, in the order of its labels, unrounded.
std::vector<PanelValue> seasonPanelValues(const ProjectRecord& record,
                                          const DetailedDataResults& results, int season);

// The panel of a season of the record; returns its labels in the order they are drawn.
std::vector<HelpLabel> drawSeasonPanel(QPaintDevice& target, const ProjectRecord& record,
                                       const DetailedDataResults& results,
                                       const DetailedDataLayout& layout, int season);
// The energy and emissions table, stripWidth x energyTableHeight, in the language.
void drawEnergyTable(QImage& target, const DetailedDataResults& results,
                     const DetailedDataLayout& layout, int language);

// The consumption strip; returns its labels in the order they are drawn.
std::vector<HelpLabel> drawConsumptionStrip(QPaintDevice& target,
                                            const DetailedDataResults& results,
                                            const DetailedDataLayout& layout);
