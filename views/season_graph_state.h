// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the season graph shows, kept for the whole run: the curve table (which curves are on
// and their colours), the season chosen in the detailed-data view, and the view state of
// zoom, time offset and the two value positions. The season graph window changes it through
// the commands below and draws with it; the report draws with a state of its own.

inline constexpr int curveCount = 11;
inline constexpr int comfortBandCurve = 9;
inline constexpr int adaptiveBandCurve = 10;

struct SeasonCurve {
    bool on;
    int red, green, blue;
};

// Curves 0..3 the upper graph's temperatures (exterior, skin, interior air, sensation),
// 4..8 the lower graph's gains and coefficients (indirect and direct solar gains, internal
// gains, direct transmission, ventilation), 9 the comfort band, 10 the adaptive comfort
// band.
extern SeasonCurve curveTable[curveCount];
// False until the curve table has first been filled.
extern bool curveTableFilled;
// Fills the curve table with its colours and first on/off flags.
void resetCurveTable();
// Those colours and first on/off flags.
const SeasonCurve* defaultCurveTable();

// The season the graph shows: 0 spring, 1 summer, 2 autumn, 3 winter.
extern int selectedSeason;

// Which adaptive comfort band the graph shades day by day: category II of EN 16798-1 or
// the 80 % acceptability band of ASHRAE 55.
enum class AdaptiveBand { en16798CategoryII, ashrae55Acceptable80 };
inline constexpr int adaptiveBandCount = 2;
// The band's name, the same in the three languages ("EN 16798-1 cat. II").
const char* adaptiveBandName(AdaptiveBand band);
// The band the window shows: the project's comfort standard (an extra value, so that it is
// saved, undone and followed by the detailed data and the report).
AdaptiveBand adaptiveBandChoice();
void chooseAdaptiveBand(AdaptiveBand band);

inline constexpr int zoomCount = 14;
inline constexpr int upperValueLimit = 60;
inline constexpr int lowerValueLimit = 240;

struct SeasonGraphView {
    int zoom = 1;          // z, 1..14: pixels per half-hour sample
    int offset = 0;        // h, the first sample shown
    int upperValue = 40;   // vu, 0..60: the upper graph's bottom edge is 40 - vu degC
    int lowerValue = 240;  // vl, 0..240: the lower graph's bottom edge is 240 - vl units
};

extern SeasonGraphView seasonGraphView;

// The view at the window's opening: zoom 1, offset 0, vu 40, vl 240.
void resetSeasonGraphView();

// Everything the season graph picture is drawn with besides the record.
struct SeasonGraphState {
    SeasonCurve curves[curveCount];
    int season;
    SeasonGraphView view;
    AdaptiveBand adaptiveBand = AdaptiveBand::en16798CategoryII;
};

// The state the season graph window shows: the curve table (filled first if it never
// was), the selected season, the view and the adaptive band.
SeasonGraphState shownSeasonGraph();
// The last first sample a zoom allows: trunc(672 - 672 / z); 0 at zoom 1.
int timeOffsetLimit(int zoom);
// Chooses zoom z (clamped to 1..14); zoom 1 also brings the view back to its opening
// values, any zoom keeps the offset and the value positions in their ranges.
void chooseZoom(int zoom);

// What a scroll bar asks for.
enum class ScrollStep { lineBack, lineForward, pageBack, pageForward, toEnd, thumb, other };

// The time bar: a line is one sample, a page 24; the thumb gives its position.
void scrollTime(ScrollStep step, int thumbPosition);
// The value bars of the upper (vu) and lower (vl) graph: a line or a page is 1, the end 20.
void scrollUpperValue(ScrollStep step, int thumbPosition);
void scrollLowerValue(ScrollStep step, int thumbPosition);
