// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "climate/climate_record.h"

// Applies the project's chosen map point (mapX, mapY): latitude and longitude, zone and
// climate (earlier climate edits are discarded), the default skin from the shape, sea
// distance, site height, urban factor and the climate's annual means; the climate's
// origin (the extra value climateOrigin) becomes the zone.
void applyLocation();

// The user's work that applying a location would replace.
struct LocationChangeLosses {
    bool detailedSkin = false;   // detailed skin surfaces (the default skin replaces them)
    bool editedClimate = false;  // climate data edited since the zone's record was taken
    bool any() const { return detailedSkin || editedClimate; }
};
LocationChangeLosses locationChangeLosses();

// True when the project's edited climate differs from the database record of its zone in
// what the calculation reads (reference height, season lengths, sequences up to their
// end, day values); also when the zone has no record to compare with.
bool climateWasEdited();

// The map cell whose integer coordinates lie nearest to a point of the earth (degrees,
// north and east positive), where latitudeAt and longitudeAt read it back; false when
// the point lies off the map.
bool mapCellAt(double latitude, double longitude, int& x, int& y);

// Applies a climate of the site's own (an imported weather file) at map cell (x, y):
// what applyLocation does there, then the site's own latitude and longitude (kept within
// the map's 29..75 and -29..55), both climate copies taken from record, the site height
// its referenceHeight, and the annual means from it; the climate's origin becomes a weather
// file. The zone stays that of the cell.
void applyOwnClimate(int x, int y, double latitude, double longitude, const ClimateRecord& record);
