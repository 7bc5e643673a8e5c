// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/surroundings_painting.h"

#include <gtest/gtest.h>

#include <cstring>

#include "project/project_record.h"
#include "surroundings/surroundings_grid.h"
#include "tests/surroundings/painted_cells.h"

namespace {

// Checks how the brush writes material, height, ground and colour into the grid of the global
// project record. The tests set up the global SurroundingsTool, either field by field or through
// chooseMaterial, paint with paintCell or paintSurroundings, and read the cells back. Both globals
// outlive a test, so SetUp wipes the record, clears the grid and resets the tool, in that order.
// The first and last tests need none of this and call plain functions.
class SurroundingsPaintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        clearSurroundings();
        resetSurroundingsTool();
    }

    // Paints with the brush centred on the cell.
    static void paintCell(int x, int y) { paintSurroundings(2 * x, 2 * y); }
};

TEST(ColourForCell, FollowsMaterialAndHeight) {
    const struct {
        int material;
        float height;
        std::int32_t colour;
    } cases[] = {
        {materialSolid, 30.0f, gridColour(186, 163, 161)},
        {materialEvergreen, 15.0f, gridColour(0, 126, 88)},
        {materialDeciduous, 15.0f, gridColour(87, 152, 88)},
        {materialWater, 0.0f, gridColour(0, 0, 155)},
        {materialSolid, 1000.0f, gridColour(126, 0, 0)},
        {materialSolid, 5000.0f, gridColour(126, 0, 0)},
        {materialEmpty, 30.0f, gridColour(190, 178, 191)},
    };
    // Solid has the same colour at 5000 as at 1000, so a height beyond the tool's limit still has
    // a defined colour.
    for (const auto& c : cases)
        EXPECT_EQ(colourForCell(c.material, c.height), c.colour)
            << "material " << c.material << " height " << c.height;
}

TEST_F(SurroundingsPaintingTest, TheBrushesPaintTheirMasks) {
    const struct {
        int size;
        int cells;
    } brushes[] = {{2, 7}, {6, 37}, {12, 121}};
    for (const auto& brush : brushes) {
        // Without this the cells of the previous brush would stay in the count.
        clearSurroundings();
        SurroundingsTool.brushSize = brush.size;
        paintCell(paintCentreX, paintCentreY);
        EXPECT_EQ(paintedCells(), brush.cells) << "size " << brush.size;
    }
    // The size-2 brush leaves the lower corners of its 3 x 3 square.
    clearSurroundings();
    SurroundingsTool.brushSize = 2;
    paintCell(paintCentreX, paintCentreY);
    // Rows grow downwards, so y + 1 is the lower row: its two corners stay empty, which makes 9 -
    // 2 = 7 cells. The painted cells are water because the reset tool starts with it.
    EXPECT_EQ(project.surroundingsType[paintCentreX - 1][paintCentreY + 1], materialEmpty);
    EXPECT_EQ(project.surroundingsType[paintCentreX][paintCentreY + 1], materialWater);
    EXPECT_EQ(project.surroundingsType[paintCentreX + 1][paintCentreY + 1], materialEmpty);
    EXPECT_EQ(project.surroundingsType[paintCentreX - 1][paintCentreY - 1], materialWater);
}

TEST_F(SurroundingsPaintingTest, OnlyTheDiscOfNinetyCellsIsPainted) {
    SurroundingsTool.brushSize = 2;
    // Set directly and not through chooseMaterial, so the height stays as the reset left it; the
    // checks look at the material alone.
    SurroundingsTool.material = materialSolid;
    // Aimed at cell (190, 92), the brush's top row covers cells 189..191 of row 91.
    paintSurroundings(2 * 190, 2 * 92);
    // On row 91 the edge of the disc runs between these two neighbours, although one stroke covers
    // both.
    EXPECT_EQ(project.surroundingsType[189][91], materialSolid);
    EXPECT_EQ(project.surroundingsType[190][91], materialEmpty);
    // Points off the grid paint nothing and do not fail.
    paintSurroundings(-40, -40);
    paintSurroundings(5000, 5000);
}

TEST_F(SurroundingsPaintingTest, VegetationAndWaterStandOnTheGround) {
    SurroundingsTool.brushSize = 2;
    const int x = 120, y = 91;
    // chooseMaterial also brings the material's starting height, 30 for a solid and 15 for an
    // evergreen, which the figures below rely on.
    chooseMaterial(materialSolid);
    paintCell(x, y);
    EXPECT_EQ(project.surroundingsHeight[x][y], 30);
    EXPECT_EQ(project.surroundingsGround[x][y], 30);
    EXPECT_EQ(project.surroundingsColour[x][y], colourForCell(materialSolid, 30.0f));

    chooseMaterial(materialEvergreen);
    paintCell(x, y);
    // The stored height is the total: 30 of ground plus 15 of tree.
    EXPECT_EQ(project.surroundingsHeight[x][y], 45);
    EXPECT_EQ(project.surroundingsGround[x][y], 30);
    // The colour follows the tree's own height.
    EXPECT_EQ(project.surroundingsColour[x][y], colourForCell(materialEvergreen, 15.0f));

    chooseMaterial(materialWater);
    paintCell(x, y);
    // A new stroke starts from the ground and not from the old top, so the tree's 15 disappears
    // and 30 remains.
    EXPECT_EQ(project.surroundingsHeight[x][y], 30);
    EXPECT_EQ(project.surroundingsColour[x][y], colourForCell(materialWater, 30.0f));

    chooseMaterial(materialSolid);
    // Has to follow chooseMaterial, which would overwrite it. A solid replaces the ground, so
    // height 0 brings the cell back to level.
    SurroundingsTool.height = 0.0f;
    paintCell(x, y);
    EXPECT_EQ(project.surroundingsHeight[x][y], 0);
    EXPECT_EQ(project.surroundingsGround[x][y], 0);
}

TEST_F(SurroundingsPaintingTest, TheEraserKeepsTheHeightOfTheMaterialBefore) {
    SurroundingsTool.brushSize = 2;
    chooseMaterial(materialSolid);
    chooseMaterial(materialEmpty);
    EXPECT_FLOAT_EQ(SurroundingsTool.height, 30.0f);
    EXPECT_FLOAT_EQ(SurroundingsTool.maximumHeight, 1000.0f);
    paintCell(110, 80);
    // An empty cell can still carry a height, so whether a cell is empty must be read from its
    // type, as paintedCells does.
    EXPECT_EQ(project.surroundingsType[110][80], materialEmpty);
    EXPECT_EQ(project.surroundingsHeight[110][80], 30);
    EXPECT_EQ(project.surroundingsGround[110][80], 30);
}

TEST_F(SurroundingsPaintingTest, HeightsAreRoundedHalfUp) {
    SurroundingsTool.brushSize = 2;
    chooseMaterial(materialSolid);
    // The results match adding a half and cutting towards zero: -2.7 becomes -2.2 and then -2,
    // where rounding down would give -3. A height too large for an int is held at the largest int.
    const struct {
        float height;
        int stored;
    } cases[] = {{12.49f, 12}, {12.5f, 13}, {-2.7f, -2}, {3.0e12f, 2147483647}};
    for (const auto& c : cases) {
        // Written past the tool's own limit of 1000, so the conversion itself is tested.
        // Repainting the same cell is harmless, since a solid replaces what was there.
        SurroundingsTool.height = c.height;
        paintCell(100, 100);
        EXPECT_EQ(project.surroundingsHeight[100][100], c.stored) << c.height;
    }
}

TEST_F(SurroundingsPaintingTest, TheToolStartsWithWaterAndTheMiddleBrush) {
    EXPECT_EQ(SurroundingsTool.material, materialWater);
    EXPECT_EQ(SurroundingsTool.brushSize, 6);
    EXPECT_FLOAT_EQ(SurroundingsTool.height, 0.0f);
    // The limit for water is a tiny positive number, not zero.
    EXPECT_FLOAT_EQ(SurroundingsTool.maximumHeight, 0.0001f);
    paintCell(paintCentreX, paintCentreY);
    EXPECT_EQ(paintedCells(), 37);
    EXPECT_EQ(project.surroundingsType[paintCentreX][paintCentreY], materialWater);
    EXPECT_EQ(project.surroundingsHeight[paintCentreX][paintCentreY], 0);
}

// The distance of the pixels is taken first: (108, 144) is 180 pixels, and 180 / 45 = 4 gives
// 10000 m. The centre is 1 m, not 0.
TEST(MapDistance, IsTenToThePowerOfPixelsOverFortyFive) {
    const struct {
        int dx, dy;
        double metres;
    } cases[] = {{0, 0, 1.0}, {90, 0, 100.0}, {0, 45, 10.0}, {108, 144, 10000.0}};
    // The tolerance is relative, 0.01 m at 10000 m.
    for (const auto& c : cases)
        EXPECT_NEAR(mapDistance(c.dx, c.dy), c.metres, c.metres * 1e-6) << c.dx << ", " << c.dy;
}

}  // namespace
