// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/map_view_picture.h"

#include "climate/map_view.h"
#include "project/project_record.h"
#include "shell/graphics.h"

namespace {

// Paints the visible part of the location map with its marker, and keeps track of which of four
// map bitmaps is loaded. selectLocationBitmap fills the map slot, and drawMapView stretches from
// that slot into the panel image, then puts the marker on top if the record's point is in view.
constexpr int markerSize = 32;
// The index is the sum the location window forms from its boxes: 1 for cities, 2 for zones, so
// both together load LOCMAP_D.
constexpr const char* locationBitmaps[4] = {"LOCMAP_A", "LOCMAP_B", "LOCMAP_C", "LOCMAP_D"};
int selectedBitmap = 0;

// The marker's mask clears its silhouette, then its picture is added there, so the map
// shows around the house.
void drawMarker(Device& device, int x, int y) {
    device.painter.save();
    // The mask must go first; applied after the picture it would cut into it. Saving and restoring
    // the painter keeps these modes from later drawing.
    device.painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    drawBitmap(locationMarkerSlot, device, x, y, markerSize, markerSize, markerSize, 0);
    device.painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    drawBitmap(locationMarkerSlot, device, x, y, markerSize, markerSize, 0, 0);
    device.painter.restore();
}

}  // namespace

void drawMapView(QImage& canvas, const MapViewState& m, const ProjectRecord& record) {
    if (canvas.isNull()) return;
    const int left = static_cast<int>(m.centreX - m.viewWidth / 2.0f);
    const int top = static_cast<int>(m.centreY - m.viewHeight / 2.0f);
    const int right = static_cast<int>(m.centreX + m.viewWidth / 2.0f);
    const int bottom = static_cast<int>(m.centreY + m.viewHeight / 2.0f);

    Device device(&canvas);
    stretchBitmap(locationMapSlot, device, 0, 0, mapPanelSize, mapPanelSize, left, top,
                  static_cast<int>(m.viewWidth), static_cast<int>(m.viewHeight));
    // The strict tests leave out a point on the border, and also ensure that neither divisor below
    // is zero. Example: with columns 500 to 600 in view, mapX 550 gives px = 5 * 50 = 250.
    if (left < record.mapX && record.mapX < right && top < record.mapY && record.mapY < bottom) {
        const int px = static_cast<int>(500.0 / (right - left) * (record.mapX - left));
        const int py = static_cast<int>(500.0 / (bottom - top) * (record.mapY - top));
        // The marker's tip stands on the chosen point.
        drawMarker(device, px - 4, py - 31);
    }
}

void selectLocationBitmap(int k) {
    freeBitmapSlot(locationMapSlot);
    // Stays -1 when the load fails. As -1 has every bit set, a caller must rule it out before
    // testing the overlay bits.
    selectedBitmap = -1;
    if (k >= 0 && k < 4 && loadBitmapSlot(locationMapSlot, locationBitmaps[k])) selectedBitmap = k;
}

int selectedLocationBitmap() {
    return selectedBitmap;
}
