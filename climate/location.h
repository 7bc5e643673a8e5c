// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Applies the project's chosen map point (mapX, mapY): latitude and longitude, zone and
// climate (earlier climate edits are discarded), the default skin from the shape, sea
// distance, site height, urban factor and the climate's annual means.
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
