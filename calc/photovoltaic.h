// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Photovoltaic panels: the cell efficiencies, the tilt factor, the seasonal efficiencies
// that the photovoltaic dialog stores, and the annual production the calculation derives
// from them.

// Ratio of the radiation on a panel tilted by 0, 15, ..., 90 degrees to that on a vertical
// south surface, per season.
extern const float pvTiltFactorTable[4][7];

// Tilt factor of a season for an inclination in degrees, interpolated between the tabulated
// inclinations; the inclination is truncated to whole degrees and limited to 0..90.
float pvTiltFactor(int season, float inclination);

// Nominal efficiency of a cell type: 0 monocrystalline, 1 polycrystalline, 2 amorphous
// silicon; any other value counts as monocrystalline.
float pvCellEfficiency(int cellType);

// Writes pvSeasonEfficiency[4]: the cell efficiency times the orientation factor of
// pvOrientation and the tilt factor of pvInclination. The photovoltaic dialog calls it; the
// calculation only reads the stored values.
void computePvSeasonEfficiencies();

// Annual photovoltaic yield from the stored seasonal efficiencies: pvMeanEfficiency
// (radiation-weighted), pvProduction (kWh per year) and pvPower (mean power, W/m3).
void computePhotovoltaics();
