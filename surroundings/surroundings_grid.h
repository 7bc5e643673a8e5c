// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Cell materials of the surroundings grid.
enum SurroundingsMaterial : int {
    materialSolid = 0,
    materialEvergreen = 1,
    materialDeciduous = 2,
    materialWater = 3,
    materialEmpty = 4
};

// A colour as the grid stores it: red in the low byte, then green, then blue.
constexpr std::int32_t gridColour(int red, int green, int blue) {
    return static_cast<std::int32_t>(red | green << 8 | blue << 16);
}

// Empties every cell: no height, no ground, the map's background colour.
void clearSurroundings();

// The map colour of a cell of that material and height, m.
std::int32_t colourForCell(int material, float height);
