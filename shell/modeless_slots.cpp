// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/modeless_slots.h"

#include <QPointer>
#include <QWidget>

#include "shell/dialog_template.h"

QSize summaryPanelSize{226, 500};

namespace {

// A QPointer empties itself when its window is destroyed, however that happens.
QPointer<QWidget> slotWindows[modelessSlotCount];
SlotProcedure procedures[modelessSlotCount];
SlotHost* host = nullptr;

bool validSlot(int slot) {
    return slot >= 0 && slot < modelessSlotCount;
}

constexpr const char* slotTemplates[modelessSlotCount] = {
    nullptr,        "DLG_RESUM", "DLG_UBICACION", "DLG_ENTORNO", "DLG_FORMA",        "DLG_PIEL",
    "DLG_INTERIOR", nullptr,     nullptr,         nullptr,       "DLG_DETAILEDDATA", "DLG_GRAFICA",
    nullptr,        nullptr,     nullptr,         nullptr,       "DLG_HELP",         nullptr,
    nullptr,        nullptr,
};

}  // namespace

QWidget* slotWindow(int slot) {
    return validSlot(slot) ? slotWindows[slot].data() : nullptr;
}

void closeSlot(int slot) {
    if (!validSlot(slot)) return;
    QWidget* window = slotWindows[slot].data();
    slotWindows[slot] = nullptr;
    delete window;
}

QWidget* openInSlot(QWidget* parent, int slot, const QString& resource, SlotProcedure procedure) {
    if (!validSlot(slot) || !procedure) {
        // Every slot that opens has its window registered: this is a programming error.
        qWarning("modeless slot %d has no window to open", slot);
        return nullptr;
    }
    closeSlot(slot);
    QWidget* window = procedure(parent, resource);
    if (!window) return nullptr;
    // Closing a modeless window destroys it, which empties its slot.
    window->setAttribute(Qt::WA_DeleteOnClose);
    slotWindows[slot] = window;
    window->show();
    return window;
}

void setSlotProcedure(int slot, SlotProcedure procedure) {
    if (validSlot(slot)) procedures[slot] = procedure;
}

SlotProcedure slotProcedure(int slot) {
    return validSlot(slot) ? procedures[slot] : nullptr;
}

QString slotResource(int slot) {
    if (!validSlot(slot) || !slotTemplates[slot]) return QString();
    if (slot == helpSlot) return QLatin1String(slotTemplates[slot]);
    return localResource(slotTemplates[slot]);
}

QWidget* openSlot(QWidget* parent, int slot) {
    return openInSlot(parent, slot, slotResource(slot), slotProcedure(slot));
}

void setSlotHost(SlotHost* newHost) {
    host = newHost;
}

SlotHost* slotHost() {
    return host;
}

QWidget* openWindow(int slot) {
    QWidget* window = openSlot(host ? host->slotParent(slot) : nullptr, slot);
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
    window->move(origin.x() + (client->width() - panelWidth - window->width()) / 2,
                 origin.y() + (client->height() - window->height()) / 2);
}
