// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

class QApplication;

// The one QApplication of a widget-test program, made before its first test and deleted
// after its last (widgets need it, and Qt allows only one). With startupGraphics it also
// makes the fonts, cursors, bitmaps and buffer 0 that the program's start-up makes, for
// tests of windows and pictures that draw with them.
//
// A test program links one of the two object libraries that register it:
// zenthara_qt_test_application (the application alone) or
// zenthara_qt_graphics_test_application (with the start-up graphics).
class QtTestApplication : public ::testing::Environment {
  public:
    enum Graphics { noGraphics, startupGraphics };
    explicit QtTestApplication(Graphics graphics) : graphics_(graphics) {}

    void SetUp() override;
    void TearDown() override;

  private:
    Graphics graphics_;
    QApplication* application_ = nullptr;
};
