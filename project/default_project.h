// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The default project, the record that New and the start-up load from DEFAULT: a
// permanent house of 600 m3 for four people in Barcelona (every value and why it was
// chosen is in tools/README.md).
//
// buildDefaultProject() fills the live record with it from nothing: the inputs, the
// location applied through the zone map and the climate database as they are loaded
// (zone, both climate copies, the skin from the shape, site values), empty
// surroundings, every extra value at its default and none unknown kept, the name "NEW", one
// calculation with 113 harmonics and the stored total consumption. It needs the Fourier tables
// built; with the zone map and the climate database of the data folder loaded it gives the bytes of
// data/DEFAULT. It touches no snapshot and no file.
void buildDefaultProject();
