#pragma once

// Applies the project's chosen map point (mapX, mapY): latitude and longitude, zone and
// climate (earlier climate edits are discarded), the default skin from the shape, sea
// distance, site height, urban factor and the climate's annual means.
void applyLocation();
