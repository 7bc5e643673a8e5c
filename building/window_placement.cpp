/*
 * Positions a window in screen coordinates, measuring against the main window's central widget
 * where there is one and against the direct parent otherwise.
 */
#include "building/window_placement.h"

#include <QMainWindow>
#include <QWidget>

#include "shell/modeless_slots.h"

void placeLeftOfSummaryPanel(QWidget* window) {
    QWidget* owner = window ? window->parentWidget() : nullptr;
    if (!owner) return;
    QWidget* client = owner;
    if (auto* main = qobject_cast<QMainWindow*>(owner->window()))
        if (main->centralWidget()) client = main->centralWidget();
    QPoint origin = client->mapToGlobal(QPoint(0, 0));
    int x = origin.x() + (client->width() - summaryPanelSize.width() - window->width()) / 2;
    int y = origin.y() + (client->height() - window->height()) / 2;
    // A window too large for the space starts at the client's edge: an offset of -50 becomes 0.
    window->move(x < origin.x() ? origin.x() : x, y < origin.y() ? origin.y() : y);
}
