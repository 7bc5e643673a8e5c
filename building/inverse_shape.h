// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shape read back from a detailed skin table: the largest facade and the facade
// across it give the lengthening, orientation and compactness; ground, roof and yard
// give the height, porosity and slenderness. Not the exact inverse of the default skin:
// a slenderness s comes back as S with S / (1 - S) = sqrt(s / (1 - s)).

// Writes the five shape values and the geometry derived with them (footprint, ground,
// roof and yard areas, height, plan width and length, facade and skin areas) into the
// record from its skin table and building volume. The five shape values are kept in the
// shape window's ranges; the geometry follows the table. Returns false and leaves every value
// as it was when the table has no main or side facade, no ground or roof, or no volume, or
// when its height or facade lies beyond what the input table accepts.
bool deriveShapeFromSkin();
