#pragma once

// The main window: the menus, the picture of the five buttons, the docked summary panel
// and help area, the commands and the 50 ms poll that keeps the results current.

#include <QMainWindow>
#include <QSize>
#include <QTimer>
#include <string>

class PictureView;

// What the program entry may change before the main window is created.
struct ShellSettings {
    int splashPeriod = 400;  // milliseconds between the splash's ticks
    int pollPeriod = 50;     // the poll's period; 0 leaves the poll to the caller (tests)
    QSize screenSize;        // empty: the primary screen's size
};

extern ShellSettings shellSettings;

// What the help viewer, the about box and the report provide to the shell; unset hooks do nothing
// (the report says so in a message).
struct ShellHooks {
    // Opens the help area in slot 16 with the target ("IGNORE": the empty frame).
    void (*openHelpArea)(const char* target) = nullptr;
    void (*showGlossary)() = nullptr;  // command 700
    void (*showAbout)() = nullptr;     // command 701
    // Writes the HTML report and its pictures; false with a message in *error.
    bool (*writeReport)(const std::string& path, const std::string& folder,
                        const std::string& fileName, std::string* error) = nullptr;
};

extern ShellHooks shellHooks;

// The screen check's message in the language, and the check itself.
const char* screenCheckMessage(int language);
bool screenLargeEnough(QSize screen);

class MainWindow : public QMainWindow {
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
    // Opens the slot's window: the docked slots 1 and 16 inside the client area, the
    // others as dialogs owned by the main window.
    QWidget* openWindow(int slot);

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
    void writeReport();
    void pictureExtent(int* width, int* height) const;

    PictureView* client_;
    QTimer poll_;
};

// The one main window, from its construction to its destruction.
extern MainWindow* mainWindow;

// After Language has been set: the menu, a new summary panel, slots 2 to 19 closed, the
// language file written, the picture drawn with the new labels.
void switchLanguage(MainWindow* window);

// Opens the help area with its target through the help viewer, or as an empty panel.
void openHelpArea(const char* target);
