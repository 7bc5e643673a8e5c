#pragma once

// The highest ground of the location map (Mont Blanc), m: the site height is kept in
// 0..4810, as no site of the map lies higher.
inline constexpr double highestSiteHeight = 4810.0;

// Applies the project's chosen map point (mapX, mapY): latitude and longitude, zone and
// climate (earlier climate edits are discarded), the default skin from the shape, sea
// distance, site height, urban factor and the climate's annual means.
void applyLocation();
