// SPDX-License-Identifier: GPL-3.0-or-later
// The window table is the one place a window joins the program: these walk it, so that a
// row left half filled in fails here rather than opening an empty window, a view that is
// never redrawn or a command that opens nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <set>

#include "helpview/help_regions.h"
#include "shell/menu_table.h"
#include "shell_test_support.h"

namespace {

class WindowTable : public ShellFixture {};

// Indexes of the help tables that hold at least one region, as a set so that a test can compare
// the whole state at once.
std::set<int> filledHelpTables() {
    std::set<int> filled;
    for (int table = 0; table < helpTableCount; ++table)
        if (helpRegionTables[table].count > 0) filled.insert(table);
    return filled;
}

TEST_F(WindowTable, NoTwoRowsShareASlotRankCommandOrHelpContext) {
    // Ids of the items in popups not marked windowCommands. A window row that reused one of them
    // would clash with a command the main window handles itself.
    std::set<int> fixedCommands;
    for (const MenuPopup& popup : menuTable)
        if (!popup.windowCommands)
            for (const MenuItem& item : popupItems(popup))
                fixedCommands.insert(item.id);
    // insert().second is false when the value is already in the set, which is how a repeated slot,
    // rank, command or help context is caught.
    std::set<int> taken, ranks, commands, contexts;
    for (const WindowRow& row : programWindowTable()) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        EXPECT_TRUE(row.slot >= 0 && row.slot < modelessSlotCount);
        EXPECT_TRUE(taken.insert(row.slot).second) << "a second row for the slot";
        EXPECT_NE(row.procedure, nullptr);
        EXPECT_GE(row.redrawRank, 0);
        // Rank 0 means the window is not redrawn, so many rows may share it; ranks above 0 have to
        // differ.
        if (row.redrawRank > 0) {
            EXPECT_TRUE(ranks.insert(row.redrawRank).second) << "rank " << row.redrawRank;
        }
        // Id 0 marks a row without a menu command. Its texts are then not looked at, while a row
        // with a command needs a non-empty text in every language.
        if (row.command.id != 0) {
            EXPECT_TRUE(commands.insert(row.command.id).second) << "command " << row.command.id;
            EXPECT_FALSE(fixedCommands.count(row.command.id))
                << "command " << row.command.id << " is one of the main window's own";
            for (const char* text : row.command.text) {
                EXPECT_TRUE(text && *text) << "command " << row.command.id << " without its text";
            }
        }
        EXPECT_TRUE(row.helpContext == noHelpContext ||
                    (row.helpContext >= 0 && row.helpContext < helpTableCount));
        if (row.helpContext != noHelpContext) {
            EXPECT_TRUE(contexts.insert(row.helpContext).second) << "help " << row.helpContext;
        }
        // The template lookup is given no language, so the global Language is switched for each
        // pass and set back to English before the next row.
        for (int language = 0; language < 3; ++language) {
            Language = language;
            EXPECT_TRUE(hasDialogTemplate(slotResource(row.slot)))
                << "no template \"" << slotResource(row.slot).toStdString() << "\"";
        }
        Language = languageEnglish;
    }
}

// Opened alone through its slot, each window is built from its row's template, redraws
// exactly when it has a rank and fills the help table of its row, and no other.
TEST_F(WindowTable, EachWindowIsBuiltFromItsTemplateRedrawsByItsRankAndHelpsInItsContext) {
    start();
    for (const WindowRow& row : programWindowTable()) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        // Slots and help tables are shared by all rows. Without this reset, regions left by the
        // previous row's window would still be counted by filledHelpTables() below.
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            closeSlot(slot);
        for (int table = 0; table < helpTableCount; ++table)
            clearHelpRegions(table);
        auto* dialog = qobject_cast<TemplateDialog*>(openWindow(row.slot));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(slotWindow(row.slot), dialog);
        EXPECT_EQ(dialog->resource(), slotResource(row.slot));
        EXPECT_FALSE(dialog->resource().isEmpty());
        // The cast goes across from TemplateDialog to RedrawnView, a separate base class, so it
        // has to be dynamic; it gives null for a window that does not implement redrawing.
        EXPECT_EQ(dynamic_cast<RedrawnView*>(dialog) != nullptr, row.redrawRank > 0)
            << "a window that redraws needs a rank, and a rank a window that redraws";
        // A row without a help context must leave every table empty. For the others the sets are
        // compared whole, so a region put in a second table fails as well.
        const std::set<int> expected =
            row.helpContext == noHelpContext ? std::set<int>{} : std::set<int>{row.helpContext};
        EXPECT_EQ(filledHelpTables(), expected);
    }
}

TEST_F(WindowTable, EveryCommandOpensItsWindowFromTheMenu) {
    start();
    const QList<QAction*> actions = window->menuBar()->findChildren<QAction*>();
    int opened = 0;
    for (const WindowRow& row : programWindowTable()) {
        if (row.command.id == 0) continue;
        SCOPED_TRACE("command " + std::to_string(row.command.id));
        QAction* item = nullptr;
        // Menu actions carry their command id in data(), which links a row of the table to its
        // menu item.
        for (QAction* action : actions)
            if (action->data().toInt() == row.command.id) item = action;
        ASSERT_NE(item, nullptr) << "not in the menu";
        EXPECT_EQ(item->text().toStdString(), row.command.text[languageEnglish]);
        // The slot is emptied first, so the window found after trigger() was opened by the command
        // and not left from before.
        closeSlot(row.slot);
        item->trigger();
        auto* dialog = qobject_cast<TemplateDialog*>(slotWindow(row.slot));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->resource(), slotResource(row.slot));
        ++opened;
    }
    // Rows without a command are skipped, so this fails if the loop skipped all of them and
    // checked nothing.
    EXPECT_GT(opened, 0);
}

}  // namespace
