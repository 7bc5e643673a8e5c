// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstring>

#include "project/project_record.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "shell_test_support.h"

// A zeroed record with a plain building, English texts, and a way to open a slot's window
// active so that the keyboard focus moves inside it as a person's would.
class BuildingWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        project.buildingVolume = 2000.0f;
        project.shapeCompactness = 0.64f;
        project.shapePorosity = 0.25f;
        project.shapeSlenderness = 0.3f;
        project.shapeLengthening = 0.5f;
        project.fProtThreshold = 23.0f;
        Language = languageEnglish;
    }
    void TearDown() override {
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            closeSlot(slot);
        Language = languageEnglish;
    }

    template <typename Window>
    Window* openActive(int slot, const char* templateBase, SlotProcedure procedure) {
        auto* window = qobject_cast<Window*>(
            openInSlot(nullptr, slot, localResource(templateBase), procedure));
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Types the text into the box as a person would and moves the focus on with Tab.
    static void typeAndLeave(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        // A question that just closed may have left its owner inactive.
        edit->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    ModalScript script;
};

// Answers the yes/no question with yes (100) or no (101).
inline ModalScript::Answer answerYesNo(int id) {
    return [id](QWidget* dialog) {
        auto* built = qobject_cast<TemplateDialog*>(dialog);
        ASSERT_TRUE(built && built->button(id));
        built->button(id)->click();
    };
}
