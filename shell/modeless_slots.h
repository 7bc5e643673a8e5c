// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of modeless windows: 20 slots, each empty or holding one open window. Every
// editing dialog and view lives in its fixed slot; opening a slot again replaces its
// window. A window that closes (and so is destroyed) leaves its slot empty by itself.

#include <QSize>
#include <QString>
#include <span>

class QWidget;

inline constexpr int modelessSlotCount = 20;

// The names of the slots that code refers to; which window each slot holds is its row in
// the window table.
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

// The help context of a window without help hot spots.
inline constexpr int noHelpContext = -1;

// The menu item that opens a window (the options pop-up lists them in the order of
// their ids).
struct WindowCommand {
    int id = 0;                // 0: no command; the window is opened by another window
    const char* text[3] = {};  // English, Catalan, Spanish (UTF-8); "&" marks the access key
};

// One row of the window table (shell/slot_windows.cpp): all that the program knows of
// a window that lives in a slot. The slots open it, the poll redraws it and the main
// window's commands open it from here, and from nowhere else.
struct WindowRow {
    int slot = 0;
    // Its dialog template without the language suffix ("DLG_FORMA" opens "DLG_FORMA_ENG"
    // in English), or, with oneTemplate, the one template of every language.
    const char* dialog = nullptr;
    bool oneTemplate = false;
    SlotProcedure procedure = nullptr;
    // Its place in the redraw after each calculation, 1 first; 0 for a window that
    // shows nothing of the project (it is no RedrawnView).
    int redrawRank = 0;
    WindowCommand command = {};
    // The help-region table (helpview/help_regions.h) it fills with its hot spots.
    int helpContext = noHelpContext;
};

// Installs the window table, kept as a copy; done once at program start by
// installSlotWindows (shell/slot_windows.h). A row whose slot is out of range or taken
// by an earlier row is a programming error: it is logged and left out.
void installWindowTable(std::span<const WindowRow> rows);
// The installed rows, in the table's order.
std::span<const WindowRow> windowTable();
// The row of the slot, or of the menu command; nullptr when there is none.
const WindowRow* windowRow(int slot);
const WindowRow* commandWindow(int command);

// The window in the slot, or nullptr.
QWidget* slotWindow(int slot);
// Destroys the slot's window, if any, and empties the slot.
void closeSlot(int slot);
// Closes the slot's window, creates the new one with procedure, keeps it in the slot and
// shows it. Returns the new window (nullptr when the procedure made none).
QWidget* openInSlot(QWidget* parent, int slot, const QString& resource, SlotProcedure procedure);

// Puts a window of a test's own in the place of the installed row's (nullptr: the slot
// opens nothing and logs the programming error).
void setSlotProcedure(int slot, SlotProcedure procedure);
// The slot's dialog resource in the current language ("DLG_FORMA_ENG", ...), "DLG_HELP"
// for the help area; empty for slots that have no window.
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
// calculation (redrawAllViews); its row in the window table gives it a redraw rank.
class RedrawnView {
  public:
    virtual ~RedrawnView() = default;
    virtual void redrawView() = 0;
};
