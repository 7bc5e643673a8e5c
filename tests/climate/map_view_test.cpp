// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "climate/climate_database.h"
#include "climate/map_view.h"
#include "climate/zone_map.h"
#include "project/project_record.h"

namespace {

// Panel pixel (px, py) in client coordinates.
MapToolResult applyAt(int tool, int px, int py) {
    MapView.mapTool = tool;
    // The tool takes client coordinates, so the panel's corner is added. It works on the global
    // view and project, which is why each test resets the view first.
    return applyMapTool(MapView, project, px + mapPanelLeft, py + mapPanelTop);
}

TEST(MapView, ResetGivesTheWholeMap) {
    MapView.viewWidth = 5;
    resetMapView();
    EXPECT_EQ(MapView.viewWidth, 1200.0f);
    EXPECT_EQ(MapView.viewHeight, 998.0f);
    EXPECT_EQ(MapView.centreX, 600.0f);
    EXPECT_EQ(MapView.centreY, 499.0f);
    // The height that goes with the smallest width of 100 cells in the map's proportions, 998 x
    // 100 / 1200.
    EXPECT_EQ(MapView.minHeight, 83.166664f);
    EXPECT_EQ(MapView.mapTool, mapToolZoomIn);
}

TEST(MapView, ZoomStaysWithinItsLimits) {
    resetMapView();
    applyAt(mapToolZoomIn, 250, 250);
    EXPECT_EQ(MapView.viewWidth, 1188.0f);
    EXPECT_FLOAT_EQ(MapView.viewHeight, 988.02f);
    // At 12 cells a step, 91 steps reach the limit of 100; the rest must change nothing.
    for (int i = 0; i < 200; ++i)
        applyAt(mapToolZoomIn, 250, 250);
    EXPECT_EQ(MapView.viewWidth, 100.0f);
    EXPECT_EQ(MapView.viewHeight, 83.166664f);
    for (int i = 0; i < 200; ++i)
        applyAt(mapToolZoomOut, 250, 250);
    EXPECT_EQ(MapView.viewWidth, 1200.0f);
    EXPECT_EQ(MapView.viewHeight, 998.0f);
    EXPECT_EQ(MapView.centreX, 600.0f);
}

TEST(MapView, MoveIsFivePercentOfThePointerOffsetAndStaysInsideTheMap) {
    resetMapView();
    for (int i = 0; i < 50; ++i)
        applyAt(mapToolZoomIn, 250, 250);  // 600 cells wide
    const float width = MapView.viewWidth;
    const float before = MapView.centreX;
    applyAt(mapToolMove, 250, 250);
    EXPECT_EQ(MapView.centreX, before) << "the panel centre moves nothing";
    applyAt(mapToolMove, 499, 250);  // t = 249
    // 249 / 500 x 0.05 = 0.0249 of the view's width.
    EXPECT_NEAR(MapView.centreX - before, width * 0.0249f, 1e-3f);
    for (int i = 0; i < 500; ++i)
        applyAt(mapToolMove, 499, 0);
    // The pointer in the top right corner pushes the view until its edges meet the map's, so the
    // centre stops half a view from each.
    EXPECT_FLOAT_EQ(MapView.centreX, 1200.0f - width / 2);
    EXPECT_FLOAT_EQ(MapView.centreY, MapView.viewHeight / 2);
}

TEST(MapView, SetToolWritesThePointAndWarnsOncePerRowAndColumn) {
    resetMapView();
    fillClimateDefaults();  // every zone without data
    std::memset(ZoneMap, 4, sizeof ZoneMap);
    warnedX = warnedY = 0;
    project.mapX = project.mapY = 0;

    // The panel's pixels run from 0 to 499, so -1 and 500 lie just outside and must not set the
    // point.
    EXPECT_FALSE(applyAt(mapToolSetLocation, -1, 10).locationPointSet);
    EXPECT_FALSE(applyAt(mapToolSetLocation, 500, 10).locationPointSet);
    EXPECT_EQ(project.mapX, 0);

    MapToolResult first = applyAt(mapToolSetLocation, 250, 100);
    EXPECT_TRUE(first.locationPointSet);
    EXPECT_EQ(project.mapX, 600);
    EXPECT_EQ(project.mapY, 199);  // trunc(100 x 998 / 500)
    EXPECT_TRUE(first.undefinedZoneWarning);
    EXPECT_FALSE(applyAt(mapToolSetLocation, 250, 300).undefinedZoneWarning) << "same column";
    EXPECT_FALSE(applyAt(mapToolSetLocation, 100, 100).undefinedZoneWarning) << "same row";
    // Cell (240, 598) differs in both column and row from the last warning at (600, 199), so it
    // warns again.
    EXPECT_TRUE(applyAt(mapToolSetLocation, 100, 300).undefinedZoneWarning);
    EXPECT_EQ(MapView.viewWidth, 1200.0f) << "the set tool leaves the view alone";

    std::strcpy(ClimateDatabase[4].name, "Madrid");
    // Cell (960, 798) shares neither column nor row with the last warning, so it is the name,
    // which marks the zone as having data, that prevents one.
    EXPECT_FALSE(applyAt(mapToolSetLocation, 400, 400).undefinedZoneWarning);
}

}  // namespace
