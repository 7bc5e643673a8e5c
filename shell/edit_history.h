// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Undo and redo of the program's edits: the undo history of the live project
// (project/project_history.h) and the commit points that feed it.
//
// An edit is what the windows committed between two commit points. The change poll
// reaches one once the record has settled after its calculation, unless a gesture is in
// progress: a mouse button held (a slider dragged, a brush stroke, a point dragged on a
// map) or a modal dialog open (accepted it becomes one edit, cancelled it adds nothing).
// A press of a mouse button or a key is a commit point before it acts, so that a value
// typed into a box and committed by the click on a slider is an edit of its own; so are
// the menu opening, Save and the undo itself.

#include <QString>
#include <functional>

class QKeyEvent;

// A window that shows the project's inputs but is not redrawn after each calculation
// (the location and surroundings windows): an undo or redo asks it to show the record
// again, as the poll's redraw does for the views.
class RestoredView {
  public:
    virtual ~RestoredView() = default;
    virtual void showRestoredProject() = 0;
};

// Starts a new history at the live project once its calculation has settled (start-up,
// New, Load, a recovered project); saved tells whether that state is the saved one.
void startEditHistory(bool saved);
// The main window is gone: nothing is recorded until the next start.
void stopEditHistory();
// Called just before every calculation of the live record.
void editHistoryCalculationStarts();
// The poll's part, after its calculation (calculated: it ran one).
void editHistoryAfterPoll(bool calculated);
// A commit point: the committed changes not yet in the history, calculated, become an
// entry now.
void commitEdit();
// Save succeeded: the current state is the saved one.
void markEditHistorySaved();

// Undoes (redoes) one edit: the record goes back (forward), is calculated and every open
// window shows it again. False when there was nothing to undo (redo).
bool undoEdit();
bool redoEdit();

bool canUndoEdit();
bool canRedoEdit();
// The edit menu's items in the current language, naming the edit they would undo or
// redo ("&undo volume"); the bare item when there is none, and the undo item says so when
// older edits were made but no longer kept.
QString undoItemText();
QString redoItemText();

// True when nothing the user can change differs from the saved project: the record is
// the saved one, or the history stands at the saved state with no change since.
bool projectUnchanged();

// Called whenever what the edit menu or the title show may have changed.
void setEditHistoryListener(std::function<void()> listener);

// Installs, once, the watch on the program's input that finds the commit points and the
// gestures, and gives an edit box the undo and redo keys while it has typing of its own
// to take back.
void watchInputForEdits();
// -1 for the undo keys, 1 for the redo keys, 0 for any other.
int historyStepOfKey(const QKeyEvent* event);
