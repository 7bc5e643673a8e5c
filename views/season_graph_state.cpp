// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_graph_state.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/adaptive_comfort.h"
#include "calc/time_base.h"
#include "project/extra_values.h"

// Holds the curve table, the season and the view as globals, and hands them out as one copied
// snapshot from shownSeasonGraph. Zoom and scroll commands change the view and clamp what they
// store, so the view they leave fits its zoom. The adaptive band is kept apart, in projectExtras,
// and read afresh for each snapshot. Nothing here redraws; the caller does that after a command.
SeasonCurve curveTable[curveCount];
bool curveTableFilled = false;
int selectedSeason = winter;
SeasonGraphView seasonGraphView;

namespace {

// Indexed by curve number, so the order must follow the header: entry 9 is comfortBandCurve, entry
// 10 adaptiveBandCurve.
constexpr SeasonCurve defaultCurves[curveCount] = {
    {true, 0, 0, 0},    {false, 255, 255, 255}, {true, 0, 255, 255}, {true, 0, 0, 255},
    {true, 255, 93, 0}, {false, 255, 255, 0},   {false, 255, 0, 0},  {false, 0, 255, 0},
    {false, 0, 84, 24}, {true, 0, 160, 0},      {true, 200, 0, 200},
};

// The value bars step by one for a line and for a page alike, and by 20 to the end.
int valueStep(ScrollStep step, int value, int thumbPosition) {
    switch (step) {
        case ScrollStep::lineBack:
        case ScrollStep::pageBack:
            return value - 1;
        case ScrollStep::lineForward:
        case ScrollStep::pageForward:
            return value + 1;
        // The result may leave the bar's range; both callers clamp it. An upper value of 50
        // becomes 70 and is stored as 60, while a lower value of 100 goes to 120, not to the limit
        // of 240.
        case ScrollStep::toEnd:
            return value + 20;
        case ScrollStep::thumb:
            return thumbPosition;
        case ScrollStep::other:
            break;
    }
    return value;
}

}  // namespace

void resetCurveTable() {
    std::copy(std::begin(defaultCurves), std::end(defaultCurves), curveTable);
    // Without the flag the next shownSeasonGraph would fill the table again and drop the check box
    // choices made since.
    curveTableFilled = true;
}

const SeasonCurve* defaultCurveTable() {
    return defaultCurves;
}

AdaptiveBand adaptiveBandChoice() {
    // Any stored value other than comfortStandardAshrae55 counts as EN 16798-1.
    return projectExtras.get(comfortStandardRow) == comfortStandardAshrae55
               ? AdaptiveBand::ashrae55Acceptable80
               : AdaptiveBand::en16798CategoryII;
}

void chooseAdaptiveBand(AdaptiveBand band) {
    projectExtras.set(comfortStandardRow, band == AdaptiveBand::ashrae55Acceptable80
                                              ? comfortStandardAshrae55
                                              : comfortStandardEn16798);
}

const char* adaptiveBandName(AdaptiveBand band) {
    return band == AdaptiveBand::ashrae55Acceptable80 ? "ASHRAE 55 80 %" : "EN 16798-1 cat. II";
}

void resetSeasonGraphView() {
    seasonGraphView = SeasonGraphView{};
}

SeasonGraphState shownSeasonGraph() {
    if (!curveTableFilled) resetCurveTable();
    SeasonGraphState state;
    std::copy(std::begin(curveTable), std::end(curveTable), state.curves);
    state.season = selectedSeason;
    state.view = seasonGraphView;
    state.adaptiveBand = adaptiveBandChoice();
    return state;
}

int timeOffsetLimit(int zoom) {
    if (zoom <= 1) return 0;
    // The graph's 672 pixels hold 672 / z samples. Zoom 5 shows 134.4, so the limit is 537.6, cut
    // to 537.
    return static_cast<int>(std::trunc(seriesLength - static_cast<double>(seriesLength) / zoom));
}

void chooseZoom(int zoom) {
    SeasonGraphView& view = seasonGraphView;
    view.zoom = std::clamp(zoom, 1, zoomCount);
    if (view.zoom == 1) {
        view.offset = 0;
        view.lowerValue = lowerValueLimit;
        view.upperValue = 40;
    }
    // The limit depends on the zoom, so the new zoom must be stored first. Going from zoom 4 at
    // offset 504 to zoom 2 brings the offset back to 336.
    view.offset = std::clamp(view.offset, 0, timeOffsetLimit(view.zoom));
    view.lowerValue = std::clamp(view.lowerValue, 0, lowerValueLimit);
    view.upperValue = std::clamp(view.upperValue, 0, upperValueLimit);
}

void scrollTime(ScrollStep step, int thumbPosition) {
    int offset = seasonGraphView.offset;
    switch (step) {
        case ScrollStep::lineBack:
            offset -= 1;
            break;
        case ScrollStep::lineForward:
            offset += 1;
            break;
        case ScrollStep::pageBack:
            offset -= 24;
            break;
        case ScrollStep::pageForward:
            offset += 24;
            break;
        case ScrollStep::thumb:
            offset = thumbPosition;
            break;
        case ScrollStep::toEnd:
        case ScrollStep::other:
            break;
    }
    // At zoom 1 the limit is 0, so no step moves the time.
    seasonGraphView.offset = std::clamp(offset, 0, timeOffsetLimit(seasonGraphView.zoom));
}

void scrollUpperValue(ScrollStep step, int thumbPosition) {
    seasonGraphView.upperValue =
        std::clamp(valueStep(step, seasonGraphView.upperValue, thumbPosition), 0, upperValueLimit);
}

void scrollLowerValue(ScrollStep step, int thumbPosition) {
    seasonGraphView.lowerValue =
        std::clamp(valueStep(step, seasonGraphView.lowerValue, thumbPosition), 0, lowerValueLimit);
}
