// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// Answers the modal dialogs a test expects, in order, from inside their own event loops.
// A modal dialog that nobody expected is a failure; it is rejected so the test goes on.
class ModalScript {
  public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalScript() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    ~ModalScript() { timer_.stop(); }

    void expect(Answer answer) { answers_.push_back(std::move(answer)); }
    int pending() const { return static_cast<int>(answers_.size()); }
    // Titles of the dialogs seen, in order.
    const std::vector<QString>& seen() const { return seen_; }

  private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        // The splash runs modally by design; it answers itself.
        if (!modal || modal->windowType() == Qt::SplashScreen) return;
        if (modal == handled_) {
            // An answer that failed left its dialog open: fail, close it and go on, rather
            // than wait for ever.
            if (++stuckTicks_ == 400) {
                ADD_FAILURE() << "dialog \"" << modal->windowTitle().toStdString()
                              << "\" stayed open after its answer";
                modal->close();
            }
            return;
        }
        stuckTicks_ = 0;
        handled_ = modal;
        seen_.push_back(modal->windowTitle());
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected modal dialog \"" << modal->windowTitle().toStdString()
                          << "\"";
            modal->close();
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(modal);
    }

    QTimer timer_;
    QPointer<QWidget> handled_;
    int stuckTicks_ = 0;
    std::deque<Answer> answers_;
    std::vector<QString> seen_;
};

// A window's title as the window system shows it: "*" after it while the project has
// unsaved changes.
inline std::string shownTitle(QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->title().toStdString() : std::string();
}

// A scratch folder per test.
inline std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::temp_directory_path() /
                  ("zenthara-shell-" + std::to_string(getpid()) + "-" + info->test_suite_name() +
                   "-" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>

#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "shell/modeless_slots.h"
#include "shell/project_commands.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"

// Answers for the dialogs of the shell.
inline ModalScript::Answer pressButton(int id) {
    return [id](QWidget* dialog) {
        auto* built = qobject_cast<TemplateDialog*>(dialog);
        ASSERT_TRUE(built && built->button(id)) << dialog->windowTitle().toStdString();
        built->button(id)->click();
    };
}

inline ModalScript::Answer closeDialog() {
    return [](QWidget* dialog) { dialog->close(); };
}

// Types name into the file dialog and confirms it.
inline ModalScript::Answer chooseInFileDialog(const std::string& name) {
    return [name](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr) << dialog->windowTitle().toStdString();
        // selectFile leaves the name box alone while it has the focus (it may hold what
        // the user types), and on a slow machine the box has it by now.
        if (QWidget* focused = files->focusWidget()) focused->clearFocus();
        files->selectFile(QString::fromStdString(name));
        static_cast<QDialog*>(files)->accept();  // QFileDialog checks the name first
    };
}

// Keeps the text of a message box and closes it.
inline ModalScript::Answer readMessage(QString* text, QString* title = nullptr) {
    return [text, title](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << dialog->windowTitle().toStdString();
        *text = box->text();
        if (title) *title = box->windowTitle();
        box->close();
    };
}

// A scratch data folder with a default project, the configuration folder inside it,
// and the main window's timers shortened. start() creates the main window.
class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = scratchFolder();
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "config");
        // The real climate files and help pages, so that start-up finds nothing to
        // complain about.
        for (const char* name : {"ZENTHARA.DB0", "MAPZONES.MZO", "help"})
            std::filesystem::create_symlink(ZENTHARA_SOURCE_DIR "/data/" + std::string(name),
                                            folder / "data" / name);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        pathOptions = PathOptions{folder.string(), "", (folder / "data").string()};
        examinePaths();
        // The program's own default project, told apart by its volume: a sound project,
        // so that loading it warns of nothing.
        {
            std::ifstream real(ZENTHARA_SOURCE_DIR "/data/DEFAULT", std::ios::binary);
            ASSERT_TRUE(real.read(reinterpret_cast<char*>(&project), sizeof project));
        }
        project.buildingVolume = 500.0f;
        project.occupants = 4.0f;
        ASSERT_TRUE(saveProject((folder / "data" / "DEFAULT").string()));
        std::memset(&project, 0, sizeof project);
        takeSavedSnapshot();
        takeComputedSnapshot();
        shellSettings = ShellSettings{};
        shellSettings.splashPeriod = 1;
        shellSettings.pollPeriod = 0;
        shellSettings.screenSize = QSize(1280, 1024);
        Language = languageEnglish;
        forgetRememberedFolders();
        // The program's own windows; a test may put one of its own in a slot.
        installSlotWindows();
    }

    void TearDown() override {
        delete window;
        window = nullptr;
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            closeSlot(slot);
        installWindowTable({});
        Language = languageEnglish;
        pathOptions = PathOptions{};
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Creates and shows the main window with a client area of about 1200 x 900.
    void start() {
        window = new MainWindow;
        ASSERT_TRUE(window->create());
        window->resize(1200, 940);
        window->show();
        QApplication::processEvents();
    }

    // Runs the poll until the start-up ticks are done.
    void tickUntilRunning() {
        while (window->tickCounter < 5)
            onTick(window);
    }

    void writeLanguage(int language) {
        Language = language;
        ASSERT_TRUE(writeLanguageFile());
        Language = languageEnglish;
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    MainWindow* window = nullptr;
    ModalScript script;
};
