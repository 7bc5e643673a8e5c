// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the menus, the picture of the five buttons, the docked summary panel
// and help area, the commands and the 50 ms poll that keeps the results current.

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <functional>
#include <string>

#include "shell/file_dialogs.h"
#include "shell/modeless_slots.h"

class PictureView;

// What the program entry may change before the main window is created.
struct ShellSettings {
    int splashPeriod = 400;  // milliseconds between the splash's ticks
    int pollPeriod = 50;     // the poll's period; 0 leaves the poll to the caller (tests)
    // How often a changed project is written to the recovery file; 0: never (tests).
    int autosavePeriod = 120000;
    // A project file to open once the window shows (the command line's); empty: none.
    std::string projectToOpen;
    QSize screenSize;  // empty: the primary screen's size
};

extern ShellSettings shellSettings;

// Writes the HTML report and its pictures into the chosen file; false with a message in
// *error.
using ReportWriter = std::function<bool(const std::string& path, const std::string& folder,
                                        const std::string& fileName, std::string* error)>;
// Writes the whole report into one PDF file at path.
using PdfReportWriter = std::function<bool(const std::string& path, std::string* error)>;

// The screen check's message in the language, and the check itself.
const char* screenCheckMessage(int language);
bool screenLargeEnough(QSize screen);

// The main window is the host of the modeless slots: it docks the summary panel and the
// help area inside its client area and owns the other windows.
class MainWindow : public QMainWindow, public SlotHost {
    Q_OBJECT
  public:
    MainWindow();
    ~MainWindow() override;

    // The creation steps: paths, menus, the splash with its stages, the menu of the
    // language, the screen check, the title and the poll. False when the screen is too
    // small: the message has been shown and the program ends.
    bool create();

    // Dispatches a menu command by id; unknown ids are ignored.
    void command(int id);
    // Attaches the menu of the current language.
    void attachMenu();
    // The edit menu's items (what they would undo and redo, greyed when nothing) and the
    // title's mark of unsaved changes.
    void showEditState();
    // Opens the slot's window: the docked slots 1 and 16 inside the client area, the
    // others as dialogs owned by the main window.
    QWidget* openWindow(int slot);

    // The slot host.
    QWidget* ownerWindow() override { return this; }
    QWidget* slotParent(int slot) override;
    void slotOpened(int slot) override;

    // The writer of command 103 (without one the command says it cannot write reports).
    void setReportWriter(ReportWriter writer) { reportWriter_ = std::move(writer); }
    void setPdfReportWriter(PdfReportWriter writer) { pdfReportWriter_ = std::move(writer); }

    // The geometry the window takes when it is not maximised: the one it had when the
    // program last ended, else 1024 x 768 (or the screen, when smaller) centred.
    void restoreNormalGeometry();

    // Draws the five buttons into buffer 0 and shows them on the client area.
    void drawMainPicture();
    // Keeps the summary panel at the right edge and the help area under it.
    void placeDockedWindows();

    PictureView* clientArea() const { return client_; }
    QTimer& pollTimer() { return poll_; }

    // 0 at creation, then 2, 3, 4 and 5 over the poll's first ticks; the picture follows
    // the mouse from 5 on.
    int tickCounter = 0;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The report as HTML with its pictures, or as PDF (kind reportPdf).
    void writeReport(FileKind kind = FileKind::report);
    void fillRecentProjects(QMenu* menu);
    void pictureExtent(int* width, int* height) const;

    PictureView* client_;
    QPointer<QAction> undo_;
    QPointer<QAction> redo_;
    QTimer poll_;
    QTimer autosave_;
    ReportWriter reportWriter_;
    PdfReportWriter pdfReportWriter_;
};

// The main window's poll, every 50 ms: the start-up steps of its first ticks, then a
// calculation whenever the record differs from the computed snapshot.
void onTick(MainWindow* window);

// After Language has been set: the menu, a new summary panel, slots 2 to 19 closed, the
// language file written, the picture drawn with the new labels.
void switchLanguage(MainWindow* window);
