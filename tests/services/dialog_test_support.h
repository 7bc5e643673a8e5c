// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the services dialogs share: a zeroed project record in English and
// typing into a box of a dialog that is shown and active.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstring>

#include "project/extra_values.h"
#include "project/project_record.h"
#include "shell/dialog_template.h"
#include "shell/ui_text.h"

class ServicesDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        projectExtras = ExtraValues{};
        Language = languageEnglish;
    }
    void TearDown() override { Language = languageEnglish; }

    // Shows the dialog and waits until it is active, so that the focus can move inside it.
    template <typename Dialog>
    static void activate(Dialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Types into the box, as a user would after clicking it (the focus is in the box).
    static void type(TemplateDialog& dialog, int id, const char* text) {
        QLineEdit* box = dialog.edit(id);
        ASSERT_NE(box, nullptr) << "edit " << id;
        box->setFocus();
        box->setText(QString::fromUtf8(text));
    }
};

// Moves the list's selection with the keyboard, as a user picks an entry.
inline void choose(QComboBox* list, int index) {
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}
