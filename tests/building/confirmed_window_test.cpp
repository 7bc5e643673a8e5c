// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/confirmed_window.h"

#include "building/interior_window.h"
#include "building/shape_window.h"
#include "building_window_fixture.h"

namespace {

using ConfirmedWindowTest = BuildingWindowTest;

// Return commits a box and the change asks its question; the question takes the focus
// from the box, which commits it again while the first question is still open. That
// second commit must not ask a second time, nor store anything of its own.
TEST_F(ConfirmedWindowTest, TheFocusAQuestionTakesDoesNotAskItAgain) {
    const struct {
        int slot;
        const char* resource;
        SlotProcedure procedure;
        int box;
        const char* typed;
        float* field;
        float stored;
    } cases[] = {
        {shapeSlot, "DLG_FORMA", openShapeWindow, 100, "0.9", &project.shapeCompactness, 0.9f},
        {interiorSlot, "DLG_INTERIOR", openInteriorWindow, 206, "0.8", &project.interiorHDivisions,
         0.8f},
    };
    for (const auto& c : cases) {
        project.detailedSkinDefined = 1;
        project.divisionCountFloors = 1;
        auto* window = openActive<ConfirmedWindow>(c.slot, c.resource, c.procedure);
        ASSERT_NE(window, nullptr) << c.resource;
        const std::size_t before = script.seen().size();
        script.expect(answerYesNo(100));
        QLineEdit* box = window->edit(c.box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(script.seen().size() - before, 1u) << c.resource << ": asked once";
        EXPECT_EQ(script.pending(), 0) << c.resource;
        EXPECT_FLOAT_EQ(*c.field, c.stored) << c.resource << ": yes stores the typed value";
        closeSlot(c.slot);
    }
}

}  // namespace
