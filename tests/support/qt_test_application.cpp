// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt_test_application.h"

#include <QApplication>

#include "shell/graphics.h"

// Sets up the one QApplication before the start-up graphics that draw with it, and tears down in
// the reverse order, so buffer 0 goes first and the application last.
void QtTestApplication::SetUp() {
    // QApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "zenthara_widget_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
    if (graphics_ == startupGraphics) {
        createFonts();
        loadCursors();
        loadGraphics();
        createBuffer(0, bufferWidth, bufferHeight);
    }
}

void QtTestApplication::TearDown() {
    if (graphics_ == startupGraphics) deleteBuffer(0);
    delete application_;
    application_ = nullptr;
}
