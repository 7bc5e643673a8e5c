// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/map_view.h"

#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/project_record.h"

// Holds the location map's view and applies the pointer's tool to it. Each call of applyMapTool is
// one small step, so a held button zooms or moves by repeated calls. The zoom and move tools
// change the size and centre of the view and then push it back inside the map; the set tool leaves
// the view alone and converts the pixel into a map cell for the record. The last cell warned about
// is kept here between calls.
MapViewState MapView;
int warnedX = 0;
int warnedY = 0;

MapViewState wholeMapView() {
    MapViewState view;
    view.viewWidth = 1200.0f;
    view.viewHeight = 998.0f;
    view.centreX = 600.0f;
    view.centreY = 499.0f;
    // A zoom step is a hundredth of the whole map on each axis, and the minimum a twelfth, so
    // width and height keep their proportion and reach the minimum together, after 92 steps.
    view.zoomStepX = 12.0f;
    view.zoomStepY = 9.98f;
    view.maxWidth = 1200.0f;
    view.maxHeight = 998.0f;
    view.minWidth = 100.0f;
    view.minHeight = 998.0f / 12.0f;
    view.mapTool = mapToolZoomIn;
    return view;
}

void resetMapView() {
    MapView = wholeMapView();
}

namespace {

float atMost(float v, float limit) {
    return v > limit ? limit : v;
}
float atLeast(float v, float limit) {
    return v < limit ? limit : v;
}

// Keeps the shown part inside the map.
float keepInside(float centre, float size, float mapSize) {
    // Example: centre 1180 with size 100 on a map of 1200 would reach 1230, so the centre becomes
    // 1150. A view as large as the map ends up centred.
    if (centre + size / 2.0f > mapSize) centre = mapSize - size / 2.0f;
    if (centre - size / 2.0f < 0.0f) centre = size / 2.0f;
    return centre;
}

}  // namespace

MapToolResult applyMapTool(MapViewState& m, ProjectRecord& record, int mouseX, int mouseY) {
    MapToolResult result;
    const float ox = static_cast<float>(mouseX - mapPanelLeft);
    const float oy = static_cast<float>(mouseY - mapPanelTop);
    const float t = ox - static_cast<float>(mapPanelSize / 2);
    const float v = oy - static_cast<float>(mapPanelSize / 2);

    if (m.mapTool == mapToolSetLocation) {
        if (ox < 0.0f || ox >= mapPanelSize || oy < 0.0f || oy >= mapPanelSize) return result;
        // Truncated as in drawMapView, so that the cell chosen matches the picture shown. With the
        // whole map in view, pixel 250 gives 0 + 250 * 1200 / 500 = 600.
        const double left = static_cast<int>(m.centreX - m.viewWidth * 0.5f);
        const double top = static_cast<int>(m.centreY - m.viewHeight * 0.5f);
        const int x = static_cast<int>(left + static_cast<double>(ox) * m.viewWidth / 500.0);
        const int y = static_cast<int>(top + static_cast<double>(oy) * m.viewHeight / 500.0);
        record.mapX = x;
        record.mapY = y;
        result.locationPointSet = true;
        // A cell already warned about gives no second warning, so pressing it again lets the
        // release go on to applyLocation, which takes the fallback zone.
        if (hasNoClimateData(ClimateDatabase[zoneAt(x, y)]) && x != warnedX && y != warnedY) {
            warnedX = x;
            warnedY = y;
            result.undefinedZoneWarning = true;
        }
        return result;
    }

    if (m.mapTool == mapToolZoomIn) {
        m.viewWidth = atLeast(atMost(m.viewWidth - m.zoomStepX, m.maxWidth), m.minWidth);
        m.viewHeight = atLeast(atMost(m.viewHeight - m.zoomStepY, m.maxHeight), m.minHeight);
    } else if (m.mapTool == mapToolZoomOut) {
        m.viewWidth = atLeast(atMost(m.viewWidth + m.zoomStepX, m.maxWidth), m.zoomStepX);
        m.viewHeight = atLeast(atMost(m.viewHeight + m.zoomStepY, m.maxHeight), m.zoomStepY);
    } else if (m.mapTool != mapToolMove) {
        return result;
    }
    // Moves the centre by a twentieth of the pointer's distance from the panel's middle, measured
    // in cells of the view as just resized. With 100 cells across, the right edge gives 100 * 250
    // / 500 * 0.05 = 2.5 cells per step; the middle gives none.
    m.centreX = static_cast<float>(m.centreX + static_cast<double>(m.viewWidth) * t / 500.0 * 0.05);
    m.centreY =
        static_cast<float>(m.centreY + static_cast<double>(m.viewHeight) * v / 500.0 * 0.05);
    m.centreX = keepInside(m.centreX, m.viewWidth, static_cast<float>(zoneMapWidth));
    m.centreY = keepInside(m.centreY, m.viewHeight, static_cast<float>(zoneMapHeight));
    return result;
}
