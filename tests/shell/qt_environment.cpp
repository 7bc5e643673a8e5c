/*
 * Creates the QApplication before the first test and deletes it after the last, through an
 * environment registered while the globals are initialised; gtest owns and deletes that
 * environment.
 */
#include <gtest/gtest.h>

#include <QApplication>

namespace {

// One QApplication for the whole test program (the widgets need it).
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // QApplication keeps referring to argc and argv for as long as it lives, so they are
        // static rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "shell_window_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

  private:
    QApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
