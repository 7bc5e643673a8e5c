#include "climate/site_windows.h"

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

void markCheckedToolButtons(QWidget* window) {
    if (!window) return;
    window->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #9a9a9a; border-radius: 3px; background: #f4f4f4; }"
        "QToolButton:hover { background: #e6eef8; }"
        "QToolButton:checked { border: 2px solid #2a6ebb; background: #c4dbf5; }"));
}

void disconnectControls(QObject* window) {
    if (!window) return;
    for (QObject* control : window->findChildren<QObject*>())
        QObject::disconnect(control, nullptr, window, nullptr);
}
