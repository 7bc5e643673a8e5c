// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/surroundings_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <cstring>

#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "support/line_edit_text.h"
#include "surroundings/surroundings_grid.h"
#include "surroundings/surroundings_painting.h"
#include "tests/surroundings/painted_cells.h"

namespace {

// Client point of a map pixel.
QPoint client(int px, int py) {
    // The map begins 10 pixels in from the left and top of the window. With two pixels to a cell,
    // cell (x, y) starts at (10 + 2x, 10 + 2y).
    return QPoint(10 + px, 10 + py);
}
const QPoint mapCentre = client(mapCentreX, mapCentreY);

// Opens the real window in its slot and drives it with mouse and key events, finding its controls
// by number. The record, the language and the projection switch are globals and are set afresh for
// each test. SurroundingsTool is not, because opening the window resets it, as the first test
// checks.
class SurroundingsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        clearSurroundings();
        Language = languageEnglish;
        projectionShown = false;
    }
    // Runs even when an ASSERT ends a test early, so a window does not stay in the slot for the
    // next test.
    void TearDown() override { closeSlot(environmentSlot); }

    SurroundingsWindow* open() {
        auto* window = qobject_cast<SurroundingsWindow*>(openInSlot(
            nullptr, environmentSlot, localResource("DLG_ENTORNO"), openSurroundingsWindow));
        EXPECT_NE(window, nullptr);
        window->activateWindow();
        // A widget gets the keyboard focus only in an active window, and the tests that type a
        // height depend on that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
};

TEST_F(SurroundingsWindowTest, OpensWithWaterAndTheMiddleBrush) {
    // A value other than the expected one, so the test shows that opening resets the tool and does
    // not merely find it unchanged.
    SurroundingsTool.material = materialSolid;
    SurroundingsWindow* window = open();
    // Button 300 is water and 201 the middle brush; 301, 302 and 304 in the later tests are solid,
    // evergreen and the eraser.
    EXPECT_TRUE(window->button(300)->isChecked());
    EXPECT_TRUE(window->button(201)->isChecked());
    EXPECT_EQ(window->edit(209)->text(), QLatin1String("0"));
    // The slider holds whole numbers, so water's limit of 0.0001 becomes 0.
    EXPECT_EQ(window->slider(210)->maximum(), 0);
    QTest::mouseClick(window, Qt::LeftButton, {}, mapCentre);
    EXPECT_EQ(paintedCells(), 37);
    EXPECT_EQ(project.surroundingsType[paintCentreX][paintCentreY], materialWater);
}

TEST_F(SurroundingsWindowTest, ASmallStrokeAtTheCentrePaintsSevenCells) {
    SurroundingsWindow* window = open();
    QTest::mouseClick(window->button(200), Qt::LeftButton);
    EXPECT_EQ(SurroundingsTool.brushSize, 2);
    // Press and release are sent apart so that the state between them can be checked. The count of
    // 7 afterwards shows that the release at the same point adds no cells.
    QTest::mousePress(window, Qt::LeftButton, {}, mapCentre);
    EXPECT_TRUE(window->pressed());
    QTest::mouseRelease(window, Qt::LeftButton, {}, mapCentre);
    EXPECT_FALSE(window->pressed());
    EXPECT_EQ(paintedCells(), 7);
    // A press outside the map paints nothing.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_EQ(paintedCells(), 7);
}

TEST_F(SurroundingsWindowTest, AMaterialBringsItsHeightAndItsLimit) {
    SurroundingsWindow* window = open();
    QTest::mouseClick(window->button(301), Qt::LeftButton);
    EXPECT_EQ(SurroundingsTool.material, materialSolid);
    // Choosing a material updates three things together: the edit, the slider's limit and the
    // slider's position.
    EXPECT_EQ(window->edit(209)->text(), QLatin1String("30"));
    EXPECT_EQ(window->slider(210)->maximum(), 1000);
    EXPECT_EQ(window->slider(210)->value(), 30);

    window->edit(209)->setFocus();
    window->edit(209)->setText(QStringLiteral("1500"));
    QTest::keyClick(window->edit(209), Qt::Key_Return);
    // The typed 1500 is cut to the solid's limit of 1000, and the cut value goes back into the
    // edit and the slider.
    EXPECT_FLOAT_EQ(SurroundingsTool.height, 1000.0f);
    // A typed height comes back with two decimals, while one set by a material or the slider is
    // shown whole, as "30" and "200" are.
    EXPECT_EQ(window->edit(209)->text(), QLatin1String("1000.00"));
    EXPECT_EQ(window->slider(210)->value(), 1000);
    EXPECT_EQ(SurroundingsTool.colour, colourForCell(materialSolid, 1000.0f));

    // setValue emits the slider's change signal just as dragging does, so the tool, the edit and
    // the colour must follow.
    window->slider(210)->setValue(200);
    EXPECT_FLOAT_EQ(SurroundingsTool.height, 200.0f);
    EXPECT_EQ(window->edit(209)->text(), QLatin1String("200"));
    EXPECT_EQ(SurroundingsTool.colour, colourForCell(materialSolid, 200.0f));

    // The evergreen brings 15 and a limit of 40, so the 200 set for the solid must not survive the
    // change.
    QTest::mouseClick(window->button(302), Qt::LeftButton);
    EXPECT_EQ(window->edit(209)->text(), QLatin1String("15"));
    EXPECT_EQ(window->slider(210)->maximum(), 40);
    EXPECT_EQ(window->slider(210)->value(), 15);
}

// The same rule as in the painting tests, here through the buttons: the eraser leaves the height
// in the edit alone, and its stroke empties the type but still writes 30 to height and ground.
TEST_F(SurroundingsWindowTest, TheEraserKeepsTheHeightOfTheSolid) {
    SurroundingsWindow* window = open();
    QTest::mouseClick(window->button(301), Qt::LeftButton);
    QTest::mouseClick(window->button(304), Qt::LeftButton);
    EXPECT_EQ(SurroundingsTool.material, materialEmpty);
    EXPECT_EQ(window->edit(209)->text(), QLatin1String("30"));
    QTest::mouseClick(window, Qt::LeftButton, {}, mapCentre);
    EXPECT_EQ(project.surroundingsType[paintCentreX][paintCentreY], materialEmpty);
    EXPECT_EQ(project.surroundingsHeight[paintCentreX][paintCentreY], 30);
    EXPECT_EQ(project.surroundingsGround[paintCentreX][paintCentreY], 30);
}

TEST_F(SurroundingsWindowTest, AHeightStillBeingTypedIsTheOneAStrokePaints) {
    SurroundingsWindow* window = open();
    QTest::mouseClick(window->button(301), Qt::LeftButton);
    window->edit(209)->setFocus();
    // No Return follows, so the edit holds 45 while the tool may still have the solid's 30. The
    // stroke has to take over the typed text before it paints.
    window->edit(209)->setText(QStringLiteral("45"));
    QTest::mouseClick(window, Qt::LeftButton, {}, mapCentre);
    EXPECT_EQ(project.surroundingsHeight[paintCentreX][paintCentreY], 45);
}

TEST_F(SurroundingsWindowTest, TheReadoutShowsTheCellUnderThePointer) {
    SurroundingsWindow* window = open();
    QTest::mouseClick(window->button(302), Qt::LeftButton);
    // The middle brush covers cells around the centre alone; the other two points are 45 and 22
    // cells away and stay empty.
    QTest::mouseClick(window, Qt::LeftButton, {}, mapCentre);
    const struct {
        QPoint at;
        const char* distance;
        const char* height;
        const char* name;
    } cases[] = {
        {mapCentre, "1.00", "15", "evergreen"},
        {client(mapCentreX + 90, mapCentreY), "100.00", "0", " "},
        {client(mapCentreX, mapCentreY - 45), "10.00", "0", " "},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(window, c.at);
        EXPECT_EQ(window->edit(212)->text(), QLatin1String(c.distance));
        EXPECT_EQ(window->edit(213)->text(), QLatin1String(c.height));
        EXPECT_EQ(window->edit(217)->text(), QLatin1String(c.name));
    }
}

// A line edit narrower than its text scrolls it to the end: a material's name read
// "eg. perenne".
TEST_F(SurroundingsWindowTest, TheReadoutShowsEveryMaterialsWholeNameInEveryLanguage) {
    for (int language = languageEnglish; language <= languageSpanish; ++language) {
        // Set before the window opens, so that it is built in the language under test.
        Language = language;
        SurroundingsWindow* window = open();
        QLineEdit* name = window->edit(217);
        // Relies on the materials being numbered from 0 with materialEmpty after the last of them.
        // A new material placed before it is covered without a change here.
        for (int material = 0; material < materialEmpty; ++material) {
            project.surroundingsType[paintCentreX][paintCentreY] =
                static_cast<std::uint8_t>(material);
            // The cell is changed behind the window's back, so the readout needs a fresh mouse
            // move. Going one pixel away first makes the second move a real change of position.
            QTest::mouseMove(window, mapCentre + QPoint(1, 1));
            QTest::mouseMove(window, mapCentre);
            EXPECT_TRUE(showsWholeText(*name))
                << "language " << language << " shows only part of \"" << name->text().toStdString()
                << "\"";
        }
        // The slot must be empty before the next pass, or the window of the previous language
        // could still be in it.
        closeSlot(environmentSlot);
    }
}

TEST_F(SurroundingsWindowTest, TheClearButtonEmptiesTheMap) {
    SurroundingsWindow* window = open();
    QTest::mouseClick(window, Qt::LeftButton, {}, mapCentre);
    // Stops the test if the stroke painted nothing, since the check after the clear would then
    // pass without proving anything.
    ASSERT_GT(paintedCells(), 0);
    window->button(204)->click();
    EXPECT_EQ(paintedCells(), 0);
}

// Protects the fix: the box always shows whether the projection is drawn.
TEST_F(SurroundingsWindowTest, TheProjectionBoxShowsTheSwitchOnReopening) {
    SurroundingsWindow* window = open();
    EXPECT_FALSE(window->button(400)->isChecked());
    QTest::mouseClick(window->button(400), Qt::LeftButton);
    // The switch is a global and not part of the window, which is how it lasts from one opening to
    // the next.
    EXPECT_TRUE(projectionShown);
    window->close();
    // The pointer is taken again, because the closed window must not be used any more.
    window = open();
    EXPECT_TRUE(window->button(400)->isChecked());
    QTest::mouseClick(window->button(400), Qt::LeftButton);
    EXPECT_FALSE(projectionShown);
}

TEST_F(SurroundingsWindowTest, TheHeightCaptionIsItsHelpHotSpot) {
    SurroundingsWindow* window = open();
    const HelpRegionTable& table = helpRegionTables[helpSurroundings];
    // An ASSERT, so that regions[0] is not read from a table without entries.
    ASSERT_EQ(table.count, 1);
    EXPECT_STREQ(table.regions[0].anchor, "entorno_Height");
    // The edit and the slider under the caption stay out of it.
    const QRect heightBox = window->edit(209)->geometry();
    EXPECT_FALSE(
        isOverHelpRegion(helpSurroundings, heightBox.center().x(), heightBox.center().y()));
}

}  // namespace
