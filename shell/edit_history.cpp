// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/edit_history.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>

#include "project/project_history.h"
#include "project/project_record.h"
#include "shell/change_poll.h"
#include "shell/menu_table.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"

namespace {

ProjectHistory& history() {
    static ProjectHistory instance;
    return instance;
}

bool started = false;
// The poll calculated a change that is no entry yet.
bool pending = false;
// The mouse buttons held, as the last mouse event on a widget left them.
Qt::MouseButtons held = Qt::NoButton;
std::function<void()> listener;

void notify() {
    if (listener) listener();
}

bool gestureInProgress() {
    return held != Qt::NoButton || QApplication::activeModalWidget() != nullptr;
}

// The poll's calculation until the record stays as it is: a redraw may store a value
// (the summary panel's total), which the next calculation takes in. Bounded, so that a
// window that stored a different value at every redraw could not hold the program.
void settle() {
    for (int round = 0; round < 4 && recomputeIfChanged(); ++round) {
    }
}

// After an undo or redo: the record calculated, the views redrawn by the calculation and
// the other windows shown the record again. What they store as they show it is no edit,
// and the calculation it brings about gives the restored state's results once more.
void showStep() {
    settle();
    for (int slot = 0; slot < modelessSlotCount; ++slot)
        if (auto* view = dynamic_cast<RestoredView*>(slotWindow(slot))) view->showRestoredProject();
    if (differsFromComputed()) {
        history().readEfficienciesAgain();
        settle();
    }
    pending = false;
    notify();
}

QString itemText(int id) {
    const MenuItem* item = findMenuItem(id);
    return item ? QString::fromUtf8(localized(item->text)) : QString();
}

QString namedItem(int id, bool any, ProjectEdit edit) {
    QString text = itemText(id);
    if (any) text += QLatin1Char(' ') + QString::fromUtf8(projectEditName(edit)[currentLanguage()]);
    return text;
}

bool matchesShortcuts(const QKeySequence& pressed, int id) {
    const MenuItem* item = findMenuItem(id);
    if (!item || !item->shortcut) return false;
    for (const QKeySequence& keys : QKeySequence::listFromString(QLatin1String(item->shortcut)))
        if (keys == pressed) return true;
    return false;
}

// The watch on the program's input. It looks at the events that reach widgets, after
// the application has moved the focus for them, so that what the focus change committed
// comes before the commit point.
class InputWatch : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // The first button down begins a gesture: what came before is an edit.
                if (!gestureInProgress()) commitEdit();
                held = static_cast<QMouseEvent*>(event)->buttons();
                break;
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                held = static_cast<QMouseEvent*>(event)->buttons();
                break;
            case QEvent::ShortcutOverride:
                if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                    const int step = historyStepOfKey(static_cast<QKeyEvent*>(event));
                    if (step == 0) break;
                    // Accepted, the key goes to the box and takes back its own typing;
                    // ignored, it reaches the program's undo or redo.
                    event->setAccepted(step < 0 ? box->isUndoAvailable() : box->isRedoAvailable());
                    return true;
                }
                break;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                    // The box's own typing, whichever keys the platform gives its undo.
                    if (const int step = historyStepOfKey(key)) {
                        step < 0 ? box->undo() : box->redo();
                        return true;
                    }
                }
                if (!gestureInProgress()) commitEdit();
                break;
            }
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void startEditHistory(bool saved) {
    settle();
    history().reset(saved);
    started = true;
    pending = false;
    notify();
}

void stopEditHistory() {
    started = false;
    pending = false;
    listener = {};
}

void editHistoryCalculationStarts() {
    history().calculationStarts();
}

namespace {

// Every calculation of the poll, from the first one on, tells the history what it reads.
[[maybe_unused]] const bool watchesCalculations =
    (setBeforeCalculation(&editHistoryCalculationStarts), true);

}  // namespace

void editHistoryAfterPoll(bool calculated) {
    if (!started) return;
    if (calculated) {
        if (!pending) {
            pending = true;
            notify();
        }
        return;
    }
    if (!pending || gestureInProgress()) return;
    pending = false;
    history().commit();
    notify();
}

void commitEdit() {
    if (!started) return;
    settle();
    const bool wasPending = pending;
    pending = false;
    if (history().commit() || wasPending) notify();
}

void markEditHistorySaved() {
    if (!started) return;
    history().markSaved();
    notify();
}

bool undoEdit() {
    if (!started) return false;
    commitEdit();
    if (!history().undo()) return false;
    showStep();
    return true;
}

bool redoEdit() {
    if (!started) return false;
    commitEdit();
    if (!history().redo()) return false;
    showStep();
    return true;
}

bool canUndoEdit() {
    return started && (pending || history().undoCount() > 0);
}

bool canRedoEdit() {
    return started && !pending && history().redoCount() > 0;
}

QString undoItemText() {
    const bool named = started && !pending && history().undoCount() > 0;
    if (!named && started && !pending && history().atOldestKept()) {
        // Undo ends here though the user made older edits: it says why it is greyed.
        static constexpr const char* oldestKept[3] = {
            "(no older edits are kept)",
            "(no es conserven canvis més antics)",
            "(no se conservan cambios más antiguos)",
        };
        return itemText(undoCommand) + QLatin1Char(' ') + QString::fromUtf8(localized(oldestKept));
    }
    return namedItem(undoCommand, named, named ? history().undoEdit() : ProjectEdit::other);
}

QString redoItemText() {
    const bool named = canRedoEdit();
    return namedItem(redoCommand, named, named ? history().redoEdit() : ProjectEdit::other);
}

bool projectUnchanged() {
    if (!differsFromSaved()) return true;
    return started && history().atSaved() && !history().differs();
}

void setEditHistoryListener(std::function<void()> newListener) {
    listener = std::move(newListener);
}

void watchInputForEdits() {
    static InputWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new InputWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

int historyStepOfKey(const QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    if (matchesShortcuts(pressed, undoCommand)) return -1;
    if (matchesShortcuts(pressed, redoCommand)) return 1;
    return 0;
}
