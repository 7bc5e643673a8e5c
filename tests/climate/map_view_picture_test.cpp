// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/map_view_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "climate/map_view.h"
#include "project/project_record.h"
#include "shell/graphics.h"

namespace {

QImage drawnPanel(const ProjectRecord& record) {
    drawMapView(offscreenBuffer(0), wholeMapView(), record);
    return offscreenBuffer(0).copy(0, 0, mapPanelSize, mapPanelSize);
}

// The marker stands with its tip on the chosen point, and only where the view shows it.
TEST(MapViewPicture, TheMarkerStandsOnThePointInsideTheView) {
    const auto record = std::make_unique<ProjectRecord>();
    selectLocationBitmap(0);
    record->mapX = 0;  // on the map's edge: not strictly inside the view
    const QImage plain = drawnPanel(*record);
    record->mapX = 600;
    record->mapY = 499;
    const QImage marked = drawnPanel(*record);
    // px = trunc(500 / 1200 x 600) = 250, py = trunc(500 / 998 x 499) = 250; the marker's
    // 32 x 32 square starts at (px - 4, py - 31).
    const QRect marker(246, 219, 32, 32);
    int changed = 0;
    for (int y = 0; y < mapPanelSize; ++y)
        for (int x = 0; x < mapPanelSize; ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) {
                ASSERT_TRUE(marker.contains(x, y)) << x << ", " << y;
                ++changed;
            }
    EXPECT_GT(changed, 50);
    // Around the house the map shows through the mask.
    EXPECT_EQ(plain.pixel(marker.topLeft()), marked.pixel(marker.topLeft()));
}

TEST(MapViewPicture, ChoosingABitmapReplacesSlotOne) {
    selectLocationBitmap(3);
    EXPECT_EQ(selectedLocationBitmap(), 3);
    EXPECT_EQ(bitmapSlots[locationMapSlot].width, 1200);
    selectLocationBitmap(7);
    EXPECT_EQ(selectedLocationBitmap(), -1);
    EXPECT_TRUE(bitmapSlots[locationMapSlot].bitmap.isNull());
    selectLocationBitmap(0);
}

}  // namespace
