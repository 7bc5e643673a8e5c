/*
 * Moves a window so that its middle falls on the middle of the client area the summary panel
 * leaves free; without a window, host or client area it stays where it is.
 */
#include "climate/window_placement.h"

#include <QWidget>

#include "shell/modeless_slots.h"

void centreLeftOfSummaryPanel(QWidget* window) {
    SlotHost* host = slotHost();
    if (!window || !host) return;
    QWidget* client = host->slotParent(summarySlot);
    if (!client) return;
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    const int panelWidth = slotWindow(summarySlot) ? summaryPanelSize.width() : 0;
    window->move(origin.x() + (client->width() - panelWidth - window->width()) / 2,
                 origin.y() + (client->height() - window->height()) / 2);
}
