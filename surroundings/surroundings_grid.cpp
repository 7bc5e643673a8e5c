// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/surroundings_grid.h"

#include "project/project_record.h"

// Resets the surroundings grid of the project record and works out the map colour of a cell from
// its material and height. The background set here is lighter than the colour colourForCell gives
// for materialEmpty, so the two are not interchangeable.
void clearSurroundings() {
    for (int x = 0; x < surroundingsColumns; ++x) {
        for (int y = 0; y < surroundingsRows; ++y) {
            project.surroundingsType[x][y] = materialEmpty;
            project.surroundingsHeight[x][y] = 0;
            project.surroundingsGround[x][y] = 0;
            project.surroundingsColour[x][y] = gridColour(210, 198, 211);
        }
    }
}

namespace {

// A negative channel would spread its sign bits over the other two when gridColour joins them.
int atLeastZero(int v) {
    return v < 0 ? 0 : v;
}

}  // namespace

std::int32_t colourForCell(int material, float height) {
    const bool vegetation = material == materialEvergreen || material == materialDeciduous;
    const double scale = vegetation ? 40.0 : 1000.0;
    // Vegetation runs through its shades in 40 m, the rest in 1000 m. An evergreen of 10 m gives
    // 63, then 71 with the step below, and the colour 48, 142, 120.
    int m = static_cast<int>(static_cast<double>(height) * 255.0 / scale);
    // The extra 8 sets even a very low cell visibly apart from one of height 0.
    if (height > 0.0f) m += 8;
    if (m > 255) m = 255;
    switch (material) {
        case materialSolid:
            return gridColour(atLeastZero(static_cast<int>(190 - 0.25 * m)), atLeastZero(178 - m),
                              atLeastZero(191 - 2 * m));
        case materialEvergreen:
            return gridColour(atLeastZero(190 - 2 * m),
                              atLeastZero(static_cast<int>(178 - 0.5 * m)), atLeastZero(191 - m));
        case materialDeciduous:
            return gridColour(atLeastZero(190 - m), atLeastZero(static_cast<int>(178 - 0.25 * m)),
                              atLeastZero(191 - m));
        case materialWater:
            return gridColour(0, 0, atLeastZero(155 - m));
        default:
            return gridColour(190, 178, 191);
    }
}
