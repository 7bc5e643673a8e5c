/*
 * Moves a dialog to the middle of the space left of the docked summary panel, in global
 * coordinates, taking the client area from the slot host when there is one.
 */
#include "services/dialog_placement.h"

#include <QPoint>
#include <QWidget>

#include "shell/modeless_slots.h"

void centreLeftOfSummaryPanel(QWidget* dialog, QWidget* owner) {
    if (!dialog || !owner) return;
    QWidget* client = slotHost() ? slotHost()->slotParent(summarySlot) : owner;
    if (!client) client = owner;
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    // A client 1000 wide, a panel of 200 and a dialog of 400 give a left offset of (1000 - 200 -
    // 400) / 2 = 200.
    const int panelWidth = slotWindow(summarySlot) ? summaryPanelSize.width() : 0;
    dialog->move(origin.x() + (client->width() - panelWidth - dialog->width()) / 2,
                 origin.y() + (client->height() - dialog->height()) / 2);
}
