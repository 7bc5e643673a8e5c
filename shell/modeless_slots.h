// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of modeless windows: 20 slots, each empty or holding one open window. Every
// editing dialog and view lives in its fixed slot; opening a slot again replaces its
// window. A window that closes (and so is destroyed) leaves its slot empty by itself.

#include <QSize>
#include <QString>

class QWidget;

inline constexpr int modelessSlotCount = 20;

enum : int {
    summarySlot = 1,
    locationSlot = 2,
    environmentSlot = 3,
    shapeSlot = 4,
    skinSlot = 5,
    interiorSlot = 6,
    detailedDataSlot = 10,
    seasonGraphSlot = 11,
    helpSlot = 16,
};

// Creates a slot's window from its resource (a dialog template name with its language
// suffix), owned by parent; returns nullptr when it cannot be created. The window is not
// shown yet.
using SlotProcedure = QWidget* (*)(QWidget* parent, const QString& resource);

// The window in the slot, or nullptr.
QWidget* slotWindow(int slot);
// Destroys the slot's window, if any, and empties the slot.
void closeSlot(int slot);
// Closes the slot's window, creates the new one with procedure, keeps it in the slot and
// shows it. Returns the new window (nullptr when the procedure made none).
QWidget* openInSlot(QWidget* parent, int slot, const QString& resource, SlotProcedure procedure);

// The one way a window joins the program: its slot's procedure, registered at program
// start (installSlotWindows, shell/slot_windows.h). Opening a slot without one opens
// nothing and logs the programming error.
void setSlotProcedure(int slot, SlotProcedure procedure);
SlotProcedure slotProcedure(int slot);
// The slot's dialog resource in the current language ("DLG_FORMA_ENG", ...), "DLG_HELP"
// for the help area; empty for slots that have no fixed window.
QString slotResource(int slot);
// openInSlot with the slot's resource and procedure.
QWidget* openSlot(QWidget* parent, int slot);

// Where the slots' windows live: the main window, which docks slots 1 and 16 inside its
// client area and owns the others. Windows open other windows through it, so that none
// needs to know the main window.
class SlotHost {
  public:
    virtual ~SlotHost() = default;
    // The window that owns the program's dialogs.
    virtual QWidget* ownerWindow() = 0;
    // The parent of the slot's window.
    virtual QWidget* slotParent(int slot) = 0;
    // After the slot's window has opened (the docked ones are placed).
    virtual void slotOpened(int slot) = 0;
};

// The host, set by the main window for its lifetime; nullptr without one.
void setSlotHost(SlotHost* host);
SlotHost* slotHost();
// Opens the slot's window in the host (without a host, as a window of its own).
QWidget* openWindow(int slot);
// The owner of modal dialogs and messages that belong to no window in particular.
QWidget* dialogOwner();

// Where the program's windows open: centred over the host's client area left of the
// docked summary panel (over owner's area without a host; the whole area without a panel).
void centreLeftOfSummaryPanel(QWidget* window, QWidget* owner = nullptr);

inline constexpr bool isDockedSlot(int slot) {
    return slot == summarySlot || slot == helpSlot;
}

// The size the summary panel takes when it opens; the panel sets it before it is shown.
// The main window keeps it docked at its right edge and the help area under it.
extern QSize summaryPanelSize;

// A window that shows values or pictures of the project and draws them again after each
// calculation (redrawAllViews). The windows of slots 4, 5, 6, 10, 1 and 11 implement it.
class RedrawnView {
  public:
    virtual ~RedrawnView() = default;
    virtual void redrawView() = 0;
};
