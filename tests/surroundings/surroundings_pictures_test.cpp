// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>

#include "project/project_record.h"
#include "shell/graphics.h"
#include "surroundings/cylindrical_projection_picture.h"
#include "surroundings/surroundings_grid.h"
#include "surroundings/surroundings_map_picture.h"
#include "surroundings/surroundings_painting.h"

namespace {

QImage drawnProjection() {
    drawCylindricalProjection(offscreenBuffer(0), project);
    return offscreenBuffer(0).copy(0, 0, projectionWidth, projectionHeight);
}

class SurroundingsPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        clearSurroundings();
        resetSurroundingsTool();
        // A summer sun above a winter one, both from azimuth 60 to 300.
        for (int s : {1, 3}) {
            project.firstDayStep[s] = 60.0f;
            project.lastDayStep[s] = 300.0f;
            for (int j = 0; j < 360; ++j)
                project.solarAltitude[s][j] =
                    static_cast<float>((s == 1 ? 70.0 : 25.0) * std::sin((j - 60) * M_PI / 240));
        }
    }
};

TEST_F(SurroundingsPicturesTest, AnEmptyGridShowsOnlyTheSkyAndTheSunPaths) {
    drawProjectionBackground(offscreenBuffer(0));
    // The sky with the scales of azimuth and altitude.
    const QImage sky = offscreenBuffer(0).copy(0, 0, projectionWidth, projectionHeight);
    const QImage projection = drawnProjection();
    ASSERT_FALSE(sky.isNull());
    EXPECT_NE(sky, bitmapSlots[projectionSkySlot].bitmap.copy(sky.rect())) << "scales drawn";
    const QRgb yellow = qRgb(255, 255, 0);
    int sun = 0;
    for (int y = 0; y < projectionHeight; ++y)
        for (int x = 0; x < projectionWidth; ++x) {
            const QRgb pixel = projection.pixel(x, y);
            if (pixel == yellow)
                ++sun;
            else
                ASSERT_EQ(pixel, sky.pixel(x, y)) << x << ", " << y;
        }
    EXPECT_GT(sun, 400);
    // Summer's highest point at azimuth 180: 70 degrees up.
    EXPECT_EQ(projection.pixel(180, 93 - 70), yellow);
    drawProjectionBackground(offscreenBuffer(0));
    EXPECT_EQ(offscreenBuffer(0).pixel(180, 93 - 70),
              bitmapSlots[projectionSkySlot].bitmap.pixel(180, 93 - 70));
}

TEST_F(SurroundingsPicturesTest, ANearSolidRisesFromTheHorizonInGroundColour) {
    // A 30 m solid just south of the site: two cells away, so it stands high.
    SurroundingsTool.brushSize = 2;
    chooseMaterial(materialSolid);
    paintSurroundings(2 * 100, 2 * 94);
    const QImage projection = drawnProjection();
    // At azimuth 180 the bottom rows are the ground ramp's colour, not sky.
    const QRgb bottom = projection.pixel(180, projectionHeight - 1);
    EXPECT_EQ(qBlue(bottom), 0);
    EXPECT_GT(qRed(bottom), 150);
    // Looking north there is only sky.
    EXPECT_EQ(projection.pixel(0, projectionHeight - 1),
              bitmapSlots[projectionSkySlot].bitmap.pixel(0, projectionHeight - 1));
}

TEST_F(SurroundingsPicturesTest, TheMapShowsPaintedCellsInTheirColour) {
    SurroundingsTool.brushSize = 2;
    chooseMaterial(materialEvergreen);
    paintSurroundings(2 * 70, 2 * 140);  // cell (70, 140) in the middle of the brush
    drawSurroundingsMap(offscreenBuffer(0), project);
    const QImage& map = offscreenBuffer(0);
    const std::int32_t colour = colourForCell(materialEvergreen, 15.0f);
    const QRgb expected = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    for (QPoint pixel : {QPoint(140, 280), QPoint(141, 280), QPoint(140, 281), QPoint(141, 281)})
        EXPECT_EQ(map.pixel(pixel), expected) << pixel.x() << ", " << pixel.y();
    // An empty cell shows the background where no circle or line crosses it.
    EXPECT_EQ(map.pixel(300, 40), bitmapSlots[surroundingsAreaSlot].bitmap.pixel(300, 40));
}

}  // namespace
