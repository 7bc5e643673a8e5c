// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/site_windows.h"

#include <QWidget>

#include "shell/modeless_slots.h"

// Helpers for the site windows: one styles tool buttons so that the checked one stands out, the
// other cuts a window's signal links before it is destroyed.
void markCheckedToolButtons(QWidget* window) {
    if (!window) return;
    window->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #9a9a9a; border-radius: 3px; background: #f4f4f4; }"
        "QToolButton:hover { background: #e6eef8; }"
        "QToolButton:checked { border: 2px solid #2a6ebb; background: #c4dbf5; }"));
}

void disconnectControls(QObject* window) {
    if (!window) return;
    // Covers nested children too, and removes only connections that end at the window.
    for (QObject* control : window->findChildren<QObject*>())
        QObject::disconnect(control, nullptr, window, nullptr);
}
