#include <gtest/gtest.h>

#include <QApplication>

#include "shell/graphics.h"

namespace {

// One QApplication for the whole test program, with the fonts, bitmaps, cursors and
// buffer 0 that the start-up would have made.
class QtApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "zenthara_window_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
        createFonts();
        loadCursors();
        loadGraphics();
        createBuffer(0, bufferWidth, bufferHeight);
    }
    void TearDown() override {
        deleteBuffer(0);
        delete application_;
        application_ = nullptr;
    }

  private:
    QApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
