// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/surroundings_painting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "project/project_record.h"
#include "surroundings/surroundings_grid.h"

// Keeps the one painting tool that the window and the brush share, and turns a stroke into changed
// cells of the global project. Choosing a material fills in the tool's height and colour; painting
// then reads the tool and writes height, ground, type and colour of the cells under the mask.
// Nothing is drawn here, so the caller has to redraw the map. Code that sets the tool's height
// directly must renew its colour too, because solid cells take the stored colour as it is.
SurroundingsToolState SurroundingsTool;

namespace {

// The brush masks, rows from north to south, columns from west to east.
constexpr const char* brush2[] = {"111", "111", "010"};
// A brush of size s has s + 1 rows of s + 1 characters; the loops in paintSurroundings run from 0
// to s and rely on it.
constexpr const char* brush6[] = {"0011100", "0111110", "1111111", "1111111",
                                  "1111111", "0111110", "0011100"};
constexpr const char* brush12[] = {
    "0000011100000", "0001111111000", "0011111111100", "0111111111110", "0111111111110",
    "1111111111111", "1111111111111", "1111111111111", "0111111111110", "0111111111110",
    "0011111111100", "0001111111000", "0000011100000"};

const char* const* brushMask(int size) {
    switch (size) {
        case 2:
            return brush2;
        case 6:
            return brush6;
        case 12:
            return brush12;
        default:
            return nullptr;
    }
}

// Indexed by the material number, so the order must match the material constants.
constexpr MaterialSetting materialSettings[4] = {
    {1000, 1000.0f, 30.0f},  // solid
    {40, 40.0f, 15.0f},      // evergreen
    {40, 40.0f, 15.0f},      // deciduous
    {0, 0.0001f, 0.0f},      // water
};

// guard: a height typed far beyond any project, added to a ground level, still fits a cell.
std::int32_t cellValue(std::int64_t value) {
    // The sum arrives in 64 bits and cannot wrap before it is clamped: 2147483647 + 10 is stored
    // as 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void resetSurroundingsTool() {
    SurroundingsTool.material = materialWater;
    SurroundingsTool.brushSize = 6;
    SurroundingsTool.height = 0.0f;
    SurroundingsTool.minimumHeight = 0.0f;
    SurroundingsTool.maximumHeight = 0.0001f;
    SurroundingsTool.colour = colourForCell(materialWater, 0.0f);
}

const MaterialSetting* materialSetting(int material) {
    return material >= 0 && material < 4 ? &materialSettings[material] : nullptr;
}

void chooseMaterial(int material) {
    if (material == materialEmpty) {
        SurroundingsTool.material = materialEmpty;
        SurroundingsTool.colour = colourForCell(materialEmpty, SurroundingsTool.height);
        return;
    }
    // An unknown material returns before the tool is touched, so it never holds half a setting.
    const MaterialSetting* setting = materialSetting(material);
    if (!setting) return;
    SurroundingsTool.material = material;
    SurroundingsTool.maximumHeight = setting->maximumHeight;
    SurroundingsTool.height = setting->heightSet;
    SurroundingsTool.colour = colourForCell(material, setting->heightSet);
}

void paintSurroundings(int px, int py) {
    const SurroundingsToolState& tool = SurroundingsTool;
    const char* const* mask = brushMask(tool.brushSize);
    if (!mask) return;
    const double height = tool.height;
    // guard: a typed height beyond any int is kept at the int's limits.
    double whole = std::clamp(std::trunc(height), -2147483648.0, 2147483647.0);
    std::int64_t e = static_cast<std::int64_t>(whole);
    // From 0 upwards halves round up: 2.5 is cut to 2 and becomes 3. At the upper limit this can
    // pass the int range by one, which e holds and cellValue takes back.
    if (height - whole >= 0.5) e += 1;

    const int s = tool.brushSize;
    // The mask is centred on the cell under the pointer: px 198 with size 6 covers columns 96 to
    // 102.
    const int left = px / 2 - s / 2;
    const int top = py / 2 - s / 2;
    for (int i = 0; i <= s; ++i) {
        for (int j = 0; j <= s; ++j) {
            const int x = left + i, y = top + j;
            // Near the edge the mask reaches outside the grid, so this test must come before any
            // array access. Column 0 and row 0 are never painted.
            if (x <= 0 || x >= surroundingsColumns || y <= 0 || y >= surroundingsRows) continue;
            // The mask is indexed row first, the project's arrays column first.
            if (mask[j][i] != '1') continue;
            const double dx = x - paintCentreX, dy = y - paintCentreY;
            // The rim itself counts: in row 91 cell 9 is painted, cell 8 is not.
            if (std::sqrt(dx * dx + dy * dy) > paintRadius) continue;

            std::int32_t& cellHeight = project.surroundingsHeight[x][y];
            std::int32_t& ground = project.surroundingsGround[x][y];
            switch (tool.material) {
                case materialEvergreen:
                case materialDeciduous:
                    // The ground stays as it is, so repeated strokes do not pile up: 15 on a
                    // ground of 40 gives 55 each time.
                    cellHeight = cellValue(e + ground);
                    project.surroundingsType[x][y] = static_cast<std::uint8_t>(tool.material);
                    // The colour follows the vegetation's own height, not its top.
                    project.surroundingsColour[x][y] =
                        colourForCell(tool.material, static_cast<float>(e));
                    break;
                case materialWater:
                    cellHeight = cellValue(e + ground);
                    project.surroundingsType[x][y] = materialWater;
                    // Unlike vegetation, water is coloured by its total height, ground included.
                    project.surroundingsColour[x][y] =
                        colourForCell(materialWater, static_cast<float>(cellHeight));
                    break;
                case materialSolid:
                case materialEmpty:
                    cellHeight = cellValue(e);
                    // The ground moves along with the height, so vegetation or water painted here
                    // later stands on top of the solid.
                    ground = cellValue(e);
                    project.surroundingsType[x][y] = static_cast<std::uint8_t>(tool.material);
                    project.surroundingsColour[x][y] = tool.colour;
                    break;
                default:
                    break;
            }
        }
    }
}

double mapDistance(int dx, int dy) {
    const double pixels = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // The factor is about 1/45, so every 45 pixels multiply the distance by ten: 0 gives 1 m, 45
    // gives 10 m and 90 gives 100 m.
    return std::pow(10.0, pixels * static_cast<double>(0.0055555557f) * 4.0);
}
