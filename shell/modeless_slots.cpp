// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/modeless_slots.h"

#include <QPointer>
#include <QWidget>
#include <vector>

#include "shell/dialog_template.h"

// Keeps the windows that live in slots: the copied table says what a slot can open, the array of
// pointers what is open now. An opening runs from openWindow, which asks the host for the parent,
// through openSlot, which looks up resource and procedure, to openInSlot, which replaces the
// window. The table has to be installed first, since without a row a slot opens nothing and logs a
// warning.
QSize summaryPanelSize{226, 500};

namespace {

// A QPointer empties itself when its window is destroyed, however that happens.
QPointer<QWidget> slotWindows[modelessSlotCount];
std::vector<WindowRow> rows;
SlotHost* host = nullptr;

bool validSlot(int slot) {
    return slot >= 0 && slot < modelessSlotCount;
}

WindowRow* mutableRow(int slot) {
    for (WindowRow& row : rows)
        if (row.slot == slot) return &row;
    return nullptr;
}

}  // namespace

// Each row is checked against those already kept, so of two rows for slot 5 the first stays.
// Installing again invalidates the row pointers and spans handed out before.
void installWindowTable(std::span<const WindowRow> table) {
    rows.clear();
    for (const WindowRow& row : table) {
        if (!validSlot(row.slot) || mutableRow(row.slot)) {
            qWarning("window table: slot %d is out of range or has a window already", row.slot);
            continue;
        }
        rows.push_back(row);
    }
}

std::span<const WindowRow> windowTable() {
    return rows;
}

const WindowRow* windowRow(int slot) {
    return mutableRow(slot);
}

const WindowRow* commandWindow(int command) {
    // 0 marks rows without a command, so a search for it would return the first of those.
    if (command == 0) return nullptr;
    for (const WindowRow& row : rows)
        if (row.command.id == command) return &row;
    return nullptr;
}

QWidget* slotWindow(int slot) {
    return validSlot(slot) ? slotWindows[slot].data() : nullptr;
}

void closeSlot(int slot) {
    if (!validSlot(slot)) return;
    QWidget* window = slotWindows[slot].data();
    // The slot is emptied before the delete, so code that runs during the destruction finds no
    // half-destroyed window in it.
    slotWindows[slot] = nullptr;
    delete window;
}

QWidget* openInSlot(QWidget* parent, int slot, const QString& resource, SlotProcedure procedure) {
    if (!validSlot(slot) || !procedure) {
        // Every slot that opens has its window registered: this is a programming error.
        qWarning("modeless slot %d has no window to open", slot);
        return nullptr;
    }
    // The old window goes before the new one is made; when the procedure then fails, the slot
    // stays empty.
    closeSlot(slot);
    QWidget* window = procedure(parent, resource);
    if (!window) return nullptr;
    // Closing a modeless window destroys it, which empties its slot.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Stored before show, so that code run by the showing already finds the window in its slot.
    slotWindows[slot] = window;
    window->show();
    return window;
}

void setSlotProcedure(int slot, SlotProcedure procedure) {
    if (WindowRow* row = mutableRow(slot))
        row->procedure = procedure;
    else if (procedure)
        qWarning("modeless slot %d has no row in the window table", slot);
}

QString slotResource(int slot) {
    const WindowRow* row = windowRow(slot);
    if (!row || !row->dialog) return QString();
    return row->oneTemplate ? QLatin1String(row->dialog) : localResource(row->dialog);
}

QWidget* openSlot(QWidget* parent, int slot) {
    const WindowRow* row = windowRow(slot);
    return openInSlot(parent, slot, slotResource(slot), row ? row->procedure : nullptr);
}

void setSlotHost(SlotHost* newHost) {
    host = newHost;
}

SlotHost* slotHost() {
    return host;
}

QWidget* openWindow(int slot) {
    QWidget* window = openSlot(host ? host->slotParent(slot) : nullptr, slot);
    // The host is told even when nothing opened, so slotOpened has to cope with an empty slot.
    if (host) host->slotOpened(slot);
    return window;
}

QWidget* dialogOwner() {
    return host ? host->ownerWindow() : nullptr;
}

void centreLeftOfSummaryPanel(QWidget* window, QWidget* owner) {
    QWidget* client = host ? host->slotParent(summarySlot) : owner;
    if (!window || !client) return;
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    const int panelWidth = slotWindow(summarySlot) ? summaryPanelSize.width() : 0;
    // Down to the bottom of the client's window, so that a status bar under the client
    // moves no window: controls stay where users have learnt to find them.
    const int height = client->window()->height() - client->mapTo(client->window(), QPoint()).y();
    // With a client 1024 wide, the panel's 226 and a window 400 wide, the left edge lands (1024 -
    // 226 - 400) / 2 = 199 from the client's.
    window->move(origin.x() + (client->width() - panelWidth - window->width()) / 2,
                 origin.y() + (height - window->height()) / 2);
}
