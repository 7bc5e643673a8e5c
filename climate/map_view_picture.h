// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The location map as the location window and the report show it: the part of the
// current location bitmap that a map view shows, stretched into 500 x 500 pixels, with the
// marker of the record's point.

class QImage;
struct MapViewState;
struct ProjectRecord;

// Graphics slots of the current location bitmap and of the marker (picture and mask).
inline constexpr int locationMapSlot = 1;
inline constexpr int locationMarkerSlot = 2;

// Draws the part of the map the view shows, with the marker at the record's mapX and
// mapY, into the image at (0, 0)-(500, 500).
void drawMapView(QImage& target, const MapViewState& view, const ProjectRecord& record);

// Loads LOCMAP_A, _B, _C or _D (k = 0..3) into slot 1; another k only empties the slot.
void selectLocationBitmap(int k);
// Which of the four is in slot 1 (0 after start-up, which loads LOCMAP_A); -1 for none.
int selectedLocationBitmap();
