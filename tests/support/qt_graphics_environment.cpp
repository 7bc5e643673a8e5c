// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the test program's QApplication with the start-up graphics.
#include "support/qt_test_application.h"

namespace {

[[maybe_unused]] const auto* environment =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication(QtTestApplication::startupGraphics));

}  // namespace
