// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/divisions_window.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTreeWidget>

#include "building/interior_divisions.h"
#include "building/interior_window.h"
#include "building_window_fixture.h"
#include "shell/record_text.h"

namespace {

// A person's double click: a click, then the second press that the system reports as one.
void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    // The point is in the widget's own coordinates, so for a list row the caller passes the
    // viewport together with a point taken from the row's rectangle.
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// Fixture for tests that work on the global project record. It sets a small building whose sizes
// are the divisors and limits in the expected numbers below: surfaces are capped by the skin
// areas, and weights are spread over the volume.
class DivisionsTest : public BuildingWindowTest {
  protected:
    void SetUp() override {
        BuildingWindowTest::SetUp();
        project.skinOrientations[orientationN].area = 40.0f;
        project.skinOrientations[orientationE].area = 30.0f;
        project.skinOrientations[orientationGround].area = 90.0f;
        project.roofArea = 90.0f;
        project.groundArea = 90.0f;
        project.buildingHeight = 6.0f;
        project.buildingVolume = 540.0f;
    }
    // Appends one entry, as -1 stands for a new one. A refused store returns -1 as its entry and
    // fails here, but a fatal assertion leaves only this helper and the calling test runs on.
    static void add(int list, float surface, float weight, float operable, float permanent) {
        ASSERT_GE(storeDivision(list, -1, surface, weight, operable, permanent).entry, 0);
    }
};

TEST_F(DivisionsTest, AggregationFollowsTheWorkedExamples) {
    add(floorsUpwards, 90.0f, 300.0f, 0.0f, 0.0f);
    DerivedInterior one = aggregateDivisions();
    EXPECT_FLOAT_EQ(one.vDivisions, 0.95f) << "(1 + 1) x 3 / 6 = 1, at most 0.95";

    // The floor from the first step is still stored. The expected connections divide by the 60 m2
    // of walls alone, so the floor's 90 m2 must stay out of that ratio: (4 + 2) / 60 = 0.1.
    add(wallsNorthSouth, 20.0f, 200.0f, 4.0f, 2.0f);
    add(wallsNorthSouth, 20.0f, 1.0f, 0.0f, 0.0f);
    add(wallsEastWest, 20.0f, 1.0f, 0.0f, 0.0f);
    DerivedInterior walls = aggregateDivisions();
    EXPECT_NEAR(walls.hDivisions, 0.6f, 1e-6) << "(1 + 1) x (2 + 1) x 9 / 90";
    EXPECT_NEAR(walls.hConnections, 6.0f / 60.0f, 1e-6);

    // Empties all three lists with one write, which relies on the three counts lying next to each
    // other in the record from divisionCountNS on. The old entries keep their bytes, but with a
    // count of 0 the next store takes entry 0 again.
    std::memset(&project.divisionCountNS, 0, 3 * sizeof(std::int32_t));
    add(wallsNorthSouth, 20.0f, 200.0f, 4.0f, 2.0f);
    add(floorsUpwards, 50.0f, 300.0f, 0.0f, 0.0f);
    // The weight expected below is (25000 + 7000) / 540, about 59.26. The wall's factor 0.7
    // matches the 14 of its 20 m2 that are not open, and the floor without openings counts in
    // full.
    DerivedInterior pair = aggregateDivisions();
    EXPECT_NEAR(pair.hConnections, 0.3f, 1e-6) << "6 m2 open of a 20 m2 wall";
    // Both terms use the weight sum of all lists, 500.
    EXPECT_NEAR(pair.weight, (500.0 * 50.0 * 1.0 + 500.0 * 20.0 * 0.7) / 540.0, 1e-3);
}

TEST_F(DivisionsTest, StoreKeepsSurfacesWeightsAndOpeningsInTheirLimits) {
    // An entry that breaks limits is still stored, with the offending values replaced: the weight
    // falls to 3000 and the opening that does not fit becomes 0. The flags tell the caller which
    // values were changed.
    DivisionStore wall = storeDivision(wallsNorthSouth, -1, 10.0, 5000.0, 0.0, 15.0);
    ASSERT_EQ(wall.entry, 0);
    EXPECT_TRUE(wall.weightLimited);
    EXPECT_TRUE(wall.permanentRefused) << "15 m2 of openings do not fit a 10 m2 wall";
    const InteriorDivision& stored = project.divisionsNS[0];
    EXPECT_FLOAT_EQ(stored.weight, 3000.0f);
    EXPECT_FLOAT_EQ(stored.permanentOpening, 0.0f);

    // Here the surface is cut from 80 to 30 and the weight raised from 0 to the minimum of 1,
    // while the openings stay because 3 + 2 = 5 m2 fit into 30 m2.
    DivisionStore wide = storeDivision(wallsEastWest, -1, 80.0, 0.0, 3.0, 2.0);
    EXPECT_TRUE(wide.surfaceLimited);
    EXPECT_FLOAT_EQ(project.divisionsEW[0].surface, 30.0f) << "the larger of east and west";
    EXPECT_FLOAT_EQ(project.divisionsEW[0].weight, 1.0f);
    EXPECT_FLOAT_EQ(project.divisionsEW[0].operableOpening, 3.0f);
    EXPECT_FLOAT_EQ(project.divisionsEW[0].permanentOpening, 2.0f);

    ASSERT_TRUE(deleteDivision(wallsNorthSouth, 0));
    EXPECT_EQ(project.divisionCountNS, 0);
    // The list is empty by now, so the same index no longer names an entry and the call reports
    // false.
    EXPECT_FALSE(deleteDivision(wallsNorthSouth, 0));
}

TEST_F(DivisionsTest, TheWindowEditsByPanelAndRefusesA101stEntry) {
    DivisionsWindow window(nullptr, localResource("DLG_DETALLEDESEPARACIONESINTERIORES"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.button(104)->click();  // add to the east-west walls
    ASSERT_TRUE(window.panelShown());
    EXPECT_EQ(window.control(200)->x(), 234) << "the panel under its list";
    EXPECT_FALSE(window.button(103)->isVisible());
    window.edit(206)->setText(QStringLiteral("partition"));
    window.edit(207)->setText(QStringLiteral("12"));
    window.edit(208)->setText(QStringLiteral("150"));
    window.edit(209)->setText(QStringLiteral("2"));
    window.edit(210)->setText(QStringLiteral("1"));
    // Button 216 stores the panel's fields. Until it is pressed the typed text lives in the edits
    // only.
    window.button(216)->click();
    EXPECT_FALSE(window.panelShown());
    ASSERT_EQ(project.divisionCountEW, 1);
    EXPECT_EQ(recordText(project.divisionsEW[0].name, 100).toStdString(), "partition");
    QTreeWidget* list = window.divisionList(wallsEastWest);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "12.00");
    EXPECT_EQ(list->topLevelItem(0)->text(2).toStdString(), "150.00");

    // A double click on the row edits that entry.
    QApplication::processEvents();
    // The rectangle is in viewport coordinates, hence the clicks go to the viewport. It is used
    // again after the edit below, which holds because the single entry keeps its row.
    QRect row = list->visualItemRect(list->topLevelItem(0));
    doubleClick(list->viewport(), row.center());
    ASSERT_TRUE(window.panelShown());
    EXPECT_EQ(window.edit(206)->text().toStdString(), "partition");
    EXPECT_EQ(window.edit(210)->text().toStdString(), "1.00");
    window.edit(207)->setText(QStringLiteral("20"));
    window.button(216)->click();
    EXPECT_EQ(project.divisionCountEW, 1) << "stored in place";
    EXPECT_FLOAT_EQ(project.divisionsEW[0].surface, 20.0f);
    doubleClick(list->viewport(), row.center());
    window.button(215)->click();
    EXPECT_EQ(project.divisionCountEW, 0) << "deleted";

    // Setting the count alone makes the list full, without storing a hundred entries.
    project.divisionCountNS = interiorDivisionCapacity;
    QString message;
    // The handler has to be queued before the click that raises the message box. It copies the
    // text out before closing the box, because the checks run after the click returns.
    script.expect([&message](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->close();
    });
    window.button(103)->click();
    EXPECT_FALSE(window.panelShown());
    EXPECT_TRUE(message.contains(QStringLiteral("100")));
    // The limit is tested below the window as well: the store itself refuses with -1 and leaves
    // the count as it was.
    EXPECT_EQ(storeDivision(wallsNorthSouth, -1, 1.0, 1.0, 0.0, 0.0).entry, -1);
    EXPECT_EQ(project.divisionCountNS, interiorDivisionCapacity);
    EXPECT_EQ(script.pending(), 0);
}

// The weight column read "3000..." for the heaviest division.
TEST_F(DivisionsTest, TheListsShowTheirNumbersWholeWithAScrollBarToo) {
    // Surfaces are limited by these areas, so they must be raised first. Otherwise the entries
    // would be cut to 40, 30 or 90 m2 and the surface column would hold only short numbers.
    project.skinOrientations[orientationN].area = 12345.0f;
    project.skinOrientations[orientationE].area = 12345.0f;
    project.skinOrientations[orientationGround].area = 12345.0f;
    for (int list = 0; list < divisionListCount; ++list)
        for (int i = 0; i < 20; ++i)
            add(list, 12345.0f, 3000.0f, 0.0f, 0.0f);
    for (int language = languageEnglish; language <= languageSpanish; ++language) {
        // Set before the window is built, and a new window is made for each language, since the
        // header texts count towards the width needed.
        Language = language;
        DivisionsWindow window(nullptr, localResource("DLG_DETALLEDESEPARACIONESINTERIORES"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int list = 0; list < divisionListCount; ++list) {
            QTreeWidget* view = window.divisionList(list);
            ASSERT_EQ(view->topLevelItem(0)->text(2).toStdString(), "3000.00");
            // The scroll bar takes its width from the viewport, so the width check at the end is
            // made with the least room.
            ASSERT_TRUE(view->verticalScrollBar()->isVisible()) << "twenty rows overflow";
            int columns = 0;
            for (int column = 0; column < 3; ++column) {
                // Added before the name column is skipped, so that its width still counts in the
                // total compared with the viewport.
                columns += view->columnWidth(column);
                if (column == 0) continue;  // a long name may be elided
                // The widest cell with its margins (public on the item view).
                const int cells = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
                // A column must fit both its widest cell and its header, whichever is larger.
                const int needed = std::max(cells, view->header()->sectionSizeHint(column));
                EXPECT_GE(view->columnWidth(column), needed)
                    << "language " << language << " list " << list << " column " << column;
            }
            EXPECT_LE(columns, view->viewport()->width())
                << "language " << language << " list " << list << ": every column in view";
        }
    }
}

TEST_F(DivisionsTest, ClosingWritesTheDerivedValuesOnlyWhenDivisionsExist) {
    // A value the aggregation would not give for empty lists, so an unwanted write on closing
    // would show.
    project.interiorVDivisions = 0.4f;
    {
        DivisionsWindow window(nullptr, localResource("DLG_DETALLEDESEPARACIONESINTERIORES"));
        window.show();
        window.close();
    }
    EXPECT_FLOAT_EQ(project.interiorVDivisions, 0.4f) << "empty lists change nothing";

    add(floorsUpwards, 90.0f, 300.0f, 0.0f, 0.0f);
    {
        DivisionsWindow window(nullptr, localResource("DLG_DETALLEDESEPARACIONESINTERIORES"));
        window.show();
        window.close();
    }
    EXPECT_FLOAT_EQ(project.interiorVDivisions, 0.95f);
    EXPECT_FLOAT_EQ(project.interiorWeight, 50.0f) << "300 kg/m2 x 90 m2 / 540 m3";
}

}  // namespace
