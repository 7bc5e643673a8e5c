// SPDX-License-Identifier: GPL-3.0-or-later
// The program's keys (new, load, save, exit, undo, redo, help) from the windows a person
// types in, not only from the main window; a modal dialog blocks them.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "building/shape_window.h"
#include "shell/yes_no_dialog.h"
#include "shell_test_support.h"

namespace {

// The main window running with the shape window open, active, and the porosity box
// holding the focus.
class Shortcuts : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        tickUntilRunning();
        shape = qobject_cast<ShapeWindow*>(openWindow(shapeSlot));
        ASSERT_NE(shape, nullptr);
        shape->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shape));
        box = shape->edit(101);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
    }

    std::vector<QAction*> actionsWithKeys() const {
        std::vector<QAction*> found;
        for (QAction* action : window->menuBar()->findChildren<QAction*>())
            if (!action->shortcut().isEmpty()) found.push_back(action);
        return found;
    }

    ShapeWindow* shape = nullptr;
    QLineEdit* box = nullptr;
};

TEST_F(Shortcuts, EveryMenuKeyReachesItsCommandFromAModelessWindow) {
    const std::vector<QAction*> actions = actionsWithKeys();
    EXPECT_EQ(actions.size(), 8u) << "new, load, save, save as, exit, undo, redo and help";
    for (QAction* action : actions) {
        // Only that the keys arrive: the commands themselves (a file dialog, the end of
        // the program, an undo) are tested where they live, and so is the greying of
        // undo and redo when there is nothing to undo.
        QObject::disconnect(action, &QAction::triggered, window, nullptr);
        action->setEnabled(true);
        for (const QKeySequence& keys : action->shortcuts()) {
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keySequence(box, keys);
            EXPECT_EQ(triggered.count(), 1)
                << keys.toString().toStdString() << " pressed in the shape window";
        }
    }
}

// A new project asked for from the keyboard while a typed value still waits in its box:
// the value counts as a change, so the save question comes first.
TEST_F(Shortcuts, KeyCommandTakesWhatIsTypedInTheWindowWithTheFocus) {
    ASSERT_FALSE(differsFromSaved());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("0.40"));
    QString question;
    script.expect([&question](QWidget* dialog) {
        auto* asked = qobject_cast<YesNoDialog*>(dialog);
        ASSERT_NE(asked, nullptr) << dialog->windowTitle().toStdString();
        question = asked->text();
        dialog->close();  // cancels the command
    });
    QTest::keyClick(box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(script.pending(), 0) << "no save question";
    EXPECT_TRUE(question.startsWith(QLatin1String("The project has changed")))
        << question.toStdString();
    EXPECT_FLOAT_EQ(project.shapePorosity, 0.4f) << "the typed value is kept";
}

TEST_F(Shortcuts, ModalDialogBlocksTheKeys) {
    QAction* load = nullptr;
    for (QAction* action : actionsWithKeys())
        if (action->data().toInt() == 101) load = action;
    ASSERT_NE(load, nullptr);
    QSignalSpy triggered(load, &QAction::triggered);
    script.expect([](QWidget* dialog) {
        // A file dialog opened by the key would be a modal nobody expects.
        QTest::keyClick(dialog, Qt::Key_O, Qt::ControlModifier);
        pressButton(101)(dialog);
    });
    askYesNo(shape, QStringLiteral("go on?"));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(triggered.count(), 0);
}

}  // namespace
