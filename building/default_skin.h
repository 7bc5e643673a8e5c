// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Set by the shape window whenever it writes a shape value; the calculation then
// regenerates the skin from the shape (unless detailed skin surfaces exist) and
// clears it. Not part of the record.
extern bool shapeChanged;

// Derives the default skin table and the building's dimensions from the shape inputs
// and clears detailedSkinDefined. Runs in the calculation after a shape change and
// whenever a location is applied.
void regenerateSkinFromShape();
