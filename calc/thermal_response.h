// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The free-running interior of a season as a two-node network (interior air and skin),
// solved harmonic by harmonic over the 14-day period. Temperatures in degC; conductances,
// gains and capacities per m3 of building volume.

// Mean interior temperature of a season, degC, from the harmonic-0 balance alone.
// Writes nothing.
float meanInteriorTemperature(int season);

// Interior and skin temperature harmonics and series (degC), dTi (K), and the direct and
// indirect solar gain series (W/m3) of a season, from harmonicCount harmonics.
void solveHarmonicResponse(int season);

// Equivalent thickness, m, of a heat capacity of mass J/(K m3); 0.05 at 41840.
float equivalentThickness(float mass);

// Share of a mass of equivalent thickness x (m) that takes part at harmonic k >= 1.
float massDepthFactor(int k, float x);
