// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The zoomable view of the location map: which part of the 1200 x 998 cells the
// 500 x 500 pixel map panel shows, and the tool the pointer applies.
enum MapTool : int {
    mapToolZoomIn = 0,
    mapToolZoomOut = 1,
    mapToolMove = 2,
    mapToolSetLocation = 3
};

struct MapViewState {
    float viewWidth;   // cells shown across
    float viewHeight;  // cells shown down
    float centreX;
    float centreY;
    float zoomStepX;
    float zoomStepY;
    float maxWidth;
    float maxHeight;
    float minWidth;
    float minHeight;
    int mapTool;
};

// The location window's view, kept for the whole run; the report draws the map with a
// view of its own.
extern MapViewState MapView;

// The last cell for which the undefined-zone warning was shown.
extern int warnedX;
extern int warnedY;

// The map panel within the location dialog's client area, pixels.
inline constexpr int mapPanelLeft = 10;
inline constexpr int mapPanelTop = 10;
inline constexpr int mapPanelSize = 500;

// The whole map, with the zoom-in tool: the view at the location window's opening.
MapViewState wholeMapView();
// MapView becomes the whole map.
void resetMapView();

struct ProjectRecord;

struct MapToolResult {
    bool locationPointSet = false;      // mapX / mapY were written (set tool)
    bool undefinedZoneWarning = false;  // the dialog shows the undefined-zone warning
                                        // and clears its pressed state
};

// Applies the view's tool once at a point in client pixels of the location dialog: the
// zoom and move tools change the view, the set tool the record's mapX and mapY.
MapToolResult applyMapTool(MapViewState& view, ProjectRecord& record, int mouseX, int mouseY);

// The warning of a location on a zone without climate data (the same text in every
// language).
inline constexpr const char* undefinedZoneText = "Zona climática sin definir, valores por defecto";
inline constexpr const char* undefinedZoneTitle = "atención";
