// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Painting on the surroundings map: the tool the surroundings window sets (material,
// brush, height and colour), the brush masks and the stroke that writes cells of the
// grid, and the distance the map's logarithmic radial scale gives a pixel offset.

#include <cstdint>

// The centre of the paintable disc and of the map's circles, in cells and in pixels.
inline constexpr int paintCentreX = 99;
inline constexpr int paintCentreY = 91;
inline constexpr int paintRadius = 90;
inline constexpr int mapCentreX = 2 * paintCentreX;
inline constexpr int mapCentreY = 2 * paintCentreY;
// The map picture: two pixels per cell, the last column and row left out.
inline constexpr int surroundingsMapWidth = 397;
inline constexpr int surroundingsMapHeight = 365;

struct SurroundingsToolState {
    int material;         // 0..3, 4 the eraser
    int brushSize;        // 2, 6 or 12
    float height;         // m
    float minimumHeight;  // m
    float maximumHeight;  // m
    std::int32_t colour;  // 0x00BBGGRR, what solid and the eraser paint
};

extern SurroundingsToolState SurroundingsTool;

// Water, brush size 6, height 0 up to 0.0001, the colour of still water.
void resetSurroundingsTool();

// What choosing a material sets: the slider's range, the height's maximum and the
// height it starts with.
struct MaterialSetting {
    int sliderMaximum;
    float maximumHeight;
    float heightSet;
};
// The setting of materials 0..3 (the eraser keeps the current ones); nullptr otherwise.
const MaterialSetting* materialSetting(int material);

// The tool takes the material: 0..3 with its setting and colour, the eraser (4) only its
// colour at the current height. Other values change nothing.
void chooseMaterial(int material);

// Paints the tool's material with its brush around the map point (px, py), pixels from
// the top-left corner of the map picture; only cells inside the 90-cell disc change.
void paintSurroundings(int px, int py);

// The distance in m that a point dx, dy pixels from the map centre stands for.
double mapDistance(int dx, int dy);
