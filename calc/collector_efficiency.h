// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Seasonal efficiency of the solar thermal collectors and the orientation and tilt factors
// that the collectors and the photovoltaic panels share. Reads collectorType, latitude and
// the working climate; writes nothing.

// Efficiency of the chosen collector type in a season (0..1 and above for warm seasons),
// before the orientation and tilt factors; 0 when the collector cannot gain.
float collectorSeasonEfficiency(int season);

// Mean solar radiation of a season over its daylight hours at the site's latitude, W/m2.
float daylightIrradiance(int season);

// Radiation on a collector tilted inclination degrees from the horizontal relative to a
// vertical south surface, in a season; the inclination is taken as 30..90 degrees.
float tiltFactor(int season, float inclination);

// Share of the radiation a collector facing orientation degrees (180 = south) receives
// compared with facing south; the orientation is taken as 155..205 degrees.
float orientationFactor(float orientation);
