// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "helpview/help_viewer.h"
#include "shell/edit_history.h"
#include "shell/graphics.h"
#include "shell/main_picture.h"
#include "shell/picture_surface.h"
#include "shell/splash_window.h"
#include "shell/user_settings.h"
#include "shell_test_support.h"

namespace {

// The splash's stages, seen through the start-up hooks.
std::vector<int> hookCalls;
// The hooks are built before the splash exists, as they are an argument of its constructor, so the
// one that needs the splash reaches it through this pointer. It must be set before the first tick.
SplashWindow* runningSplash = nullptr;

// Each hook records the index of the stage it belongs to, so hookCalls shows both the order and
// any repeat. The cursor hook records its 7 before it ticks again: a stage that was entered twice
// would leave a second 7.
StartupHooks recordingHooks() {
    StartupHooks hooks;
    hooks.createFonts = [] { hookCalls.push_back(0); };
    // A stage that lets events through may meet another tick: it must not run again.
    hooks.loadCursors = [] {
        hookCalls.push_back(7);
        runningSplash->tick();
    };
    hooks.loadGraphics = [] { hookCalls.push_back(8); };
    hooks.createBuffer = [] { hookCalls.push_back(9); };
    return hooks;
}

// Calculations seen by a hook that takes no arguments.
int* calculationCounter() {
    // Being static, the count can be reached from a lambda without captures. It also outlives the
    // test, so a user sets it to zero before counting.
    static int count = 0;
    return &count;
}

class SplashTest : public ShellFixture {};

// Ticks the splash by hand through its whole life. The language file says Spanish, yet the
// expected progress lines are English: they do not follow Language.
TEST_F(SplashTest, StagesRunInOrderWithTheirEnglishProgressLines) {
    writeLanguage(languageSpanish);
    // The list is shared by the whole file, so calls left by an earlier run would spoil the
    // comparison below.
    hookCalls.clear();
    loadBitmapSlot(0, "INIT");
    SplashWindow splash(nullptr, recordingHooks(), 1000000, 1000000);
    runningSplash = &splash;
    EXPECT_EQ(Language, languageSpanish) << "read from the language file";
    EXPECT_EQ(splash.size(), QSize(400, 350));
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 350) / 2));
    splash.show();

    const char* expected[splashTickCount] = {
        "creating fonts...",       "examining paths",       "generating fourier tables",
        "loading climate maps",    "generating climate DB", "initializing environment map",
        "loading default project", "loading cursors",       "loading graphics",
        "allocating memory",       "allocating memory",     "allocating memory",
        "allocating memory",       "allocating memory",
    };
    ::testing::internal::CaptureStderr();  // no zone map or climate file in the scratch folder
    // stage() counts the ticks done, so it is one ahead of the index. The nested tick from the
    // cursor hook must not count: after tick 7 the stage has to be 8, not 9.
    for (int tick = 0; tick < splashTickCount; ++tick) {
        splash.tick();
        EXPECT_EQ(splash.stage(), tick + 1);
        EXPECT_EQ(splash.progressText().toStdString(), expected[tick]) << "tick " << tick;
        // Tick 6 is the one that loads the default project, so the global project can be checked
        // from here on.
        if (tick == 6) {
            EXPECT_STREQ(project.projectName, "NEW") << "the default project";
        }
    }
    ::testing::internal::GetCapturedStderr();
    // The buffer hook ran once, although the ticks from 9 to 13 all show "allocating memory".
    EXPECT_EQ(hookCalls, (std::vector<int>{0, 7, 8, 9}));
    // The last tick accepts and hides the splash by itself, with no input from the user.
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    EXPECT_FALSE(splash.isVisible());
    // The splash is about to leave scope, and the pointer must not outlive it.
    runningSplash = nullptr;
    freeBitmapSlot(0);
}

// Once the stages have run the splash only shows the last line: a click or a key anywhere
// closes it and still reaches the window it was meant for.
TEST_F(SplashTest, AfterTheStagesAClickOrAKeyClosesTheSplash) {
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "key");
        loadBitmapSlot(0, "INIT");
        SplashWindow splash(nullptr, StartupHooks{}, 1000000, 1000000);
        splash.show();
        // The input goes to this second window, so the splash can close on it only by noticing
        // events that are not addressed to it.
        QWidget other;
        other.show();
        ::testing::internal::CaptureStderr();
        // This stops at the last stage. Going on to splashTickCount ticks would close the splash
        // without any input, as the test above shows, and the click or key would prove nothing.
        for (int tick = 0; tick < startupStageCount; ++tick)
            splash.tick();
        ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(splash.isVisible()) << "the last line stays after the stages";
        splash.closeOnInput();
        if (click)
            QTest::mouseClick(&other, Qt::LeftButton);
        else
            QTest::keyClick(&other, Qt::Key_A);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(splash.result(), QDialog::Accepted);
        freeBitmapSlot(0);
    }
}

class MainWindowTest : public ShellFixture {};

// The language is written to its file before start(), because the window picks its menu while it
// is being created. No tick has run when the checks are made, which is why the counter is 0 and
// the summary slot is still empty.
TEST_F(MainWindowTest, StartsWithTheMenuOfTheSavedLanguageAndTheProjectInTheTitle) {
    writeLanguage(languageSpanish);
    start();
    EXPECT_EQ(window->menuBar()->objectName().toStdString(), "MENUZENTHARACAS");
    QList<QAction*> popups = window->menuBar()->actions();
    ASSERT_EQ(popups.size(), 5);
    EXPECT_EQ(popups[0]->text().toStdString(), "&archivo");
    // Pop-up 3 is the language menu, and its item 2 is Spanish, named in Spanish.
    EXPECT_EQ(popups[3]->menu()->actions()[2]->text().toStdString(), "c&astellano");
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW");
    EXPECT_FALSE(offscreenBuffer(0).isNull());
    EXPECT_EQ(window->tickCounter, 0);
    EXPECT_EQ(slotWindow(summarySlot), nullptr) << "the panel opens on the first tick";
}

// A slider's step is calculated once the events already queued are handled, without
// waiting for the poll (which the fixture never runs here), and the steps of one pass of
// the event loop make one calculation, which the undo history hears of as of a tick.
TEST_F(MainWindowTest, ACommitIsCalculatedAtOnceWithoutThePoll) {
    start();
    tickUntilRunning();
    auto* shape = dynamic_cast<TemplateDialog*>(window->openWindow(shapeSlot));
    ASSERT_NE(shape, nullptr);
    // Work still queued from the start and from opening the dialog is finished first. Otherwise it
    // could be counted as a calculation caused by the slider.
    QApplication::processEvents();
    ASSERT_FALSE(differsFromComputed());
    const float before = project.totalConsumption;
    // This replaces the hook that normally tells the undo history, so it has to pass the call on
    // itself. Without that the last check, on the history, would fail.
    setBeforeCalculation([] {
        ++*calculationCounter();
        editHistoryCalculationStarts();
    });
    *calculationCounter() = 0;
    QSlider* compactness = shape->slider(105);
    // Both steps change the project at once, but the calculation waits for the event loop. If each
    // step queued its own, the counter would reach 2.
    compactness->setValue(compactness->value() - 40);
    compactness->setValue(compactness->value() - 40);
    EXPECT_TRUE(differsFromComputed()) << "stored, not yet calculated";
    QApplication::processEvents();
    const int calculations = *calculationCounter();
    // The usual hook is put back before the checks, so that later tests do not run with the
    // counting one.
    setBeforeCalculation(&editHistoryCalculationStarts);
    EXPECT_FALSE(differsFromComputed()) << "calculated without a tick of the poll";
    EXPECT_EQ(calculations, 1) << "two steps, one calculation";
    EXPECT_NE(project.totalConsumption, before);
    EXPECT_TRUE(canUndoEdit() || !projectUnchanged()) << "the history heard of the change";
}

// The file is removed before start(), so the title's "NEW" comes from the project the program
// carries itself.
TEST_F(MainWindowTest, WithoutADefaultProjectItSaysSoAndShowsItsOwn) {
    std::filesystem::remove(folder / "data" / "DEFAULT");
    start();
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW");
    QString message;
    // The answer is queued before the ticks because the message appears during them. That
    // pending() is 0 afterwards proves that it was shown.
    script.expect(readMessage(&message));
    tickUntilRunning();
    EXPECT_TRUE(message.contains(QStringLiteral("DEFAULT"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("own default project"))) << message.toStdString();
    EXPECT_EQ(script.pending(), 0);
    // No answer is queued for this tick, as the message must not come a second time.
    onTick(window);  // told once
}

// The files of the per-user folder are the user's to break: a FIFO in the place of one is
// never opened (reading or writing it would hold the program for ever) and is named once
// at the start; a link there is replaced, not written through to its target.
TEST_F(MainWindowTest, UserFilesInTheWayAreNamedOnceAndReplacedNotWrittenThrough) {
    const std::filesystem::path config = folder / "config" / "zenthara";
    enum class File { settings, language, helpCaller };
    enum class Standing { fifo, link };
    const struct {
        const char* name;
        File file;
        Standing standing;
        bool replaced;  // a regular file stands there afterwards
    } cases[] = {
        {"zenthara.conf", File::settings, Standing::fifo, true},
        {"zenthara.lan", File::language, Standing::fifo, true},
        {"helpcall.html", File::helpCaller, Standing::fifo, true},
        {"zenthara.conf", File::settings, Standing::link, true},
        {"zenthara.lan", File::language, Standing::link, true},
        {"helpcall.html", File::helpCaller, Standing::link, true},
        // QSettings would read a lock file in the way: the settings are written around it.
        {"zenthara.conf.lock", File::settings, Standing::fifo, false},
    };
    const std::filesystem::path outside = folder / "outside";
    // Each case starts from an empty configuration folder with one object in the way. The program
    // is started, the feature that uses the file is exercised, and then both the file's place and
    // the link's target are examined.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.standing == Standing::fifo ? " FIFO" : " link"));
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        const std::filesystem::path file = config / c.name;
        // The target holds text in the form of a settings file. A write that followed the link
        // would alter it, and the comparison at the end of the case would show that.
        std::ofstream(outside, std::ios::binary) << "[General]\nkeep=1\n";
        if (c.standing == Standing::fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(outside, file);
        }
        QString message;
        // A message is expected just for a FIFO in the place of a file that gets replaced. Links
        // are replaced without a word, and the FIFO at the lock file's name is neither reported
        // nor removed.
        const bool named = c.standing == Standing::fifo && c.replaced;
        if (named) script.expect(readMessage(&message));
        start();
        tickUntilRunning();
        EXPECT_EQ(script.pending(), 0);
        if (named) {
            EXPECT_TRUE(message.contains(QString::fromStdString(file.string()) +
                                         QStringLiteral(" is a pipe (FIFO), not a regular file")))
                << message.toStdString();
        }
        // Each file is used by a different feature, so every case calls the one that writes its
        // own file: saving the geometry, saving the language or opening the glossary.
        switch (c.file) {
            case File::settings:
                saveWindowGeometry(QByteArray("kept"));
                EXPECT_EQ(savedWindowGeometry(), QByteArray("kept"));
                break;
            case File::language:
                Language = languageCatalan;
                EXPECT_TRUE(writeLanguageFile());
                // Language is changed between writing and reading, so the Catalan that comes back
                // can only have come from the file.
                Language = languageEnglish;
                EXPECT_EQ(readLanguageFile(), languageCatalan);
                break;
            case File::helpCaller: {
                showGlossary();
                auto* area = qobject_cast<HelpArea*>(slotWindow(helpSlot));
                // The browser is tested together with the area because a help area may stand
                // without one, and the next check goes through it.
                ASSERT_TRUE(area && area->browser());
                EXPECT_TRUE(area->browser()->source().path().endsWith(
                    QStringLiteral("zenthara_help_glossary_eng.html")));
                break;
            }
        }
        // symlink_status looks at the link itself. Plain status would follow it to the regular
        // file outside and pass even if the link were still there. For the lock file the expected
        // answer is false, as the FIFO stays.
        EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)),
                  c.replaced)
            << "a regular file in its place";
        // The target is read in full and compared byte for byte, so text appended to it would be
        // noticed as well as text replaced.
        std::ifstream kept(outside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "[General]\nkeep=1\n")
            << "the link's target is untouched";
        delete window;
        // The pointer is cleared along with the window, so that it does not dangle until the next
        // case creates another one.
        window = nullptr;
        closeSlot(helpSlot);
    }
}

// A glossary page that is missing or no regular file is named with the other data faults
// at the start, and help says it cannot be shown rather than wait on it for ever.
TEST_F(MainWindowTest, HelpPagesThatCannotBeShownAreNamedAndNeverRead) {
    const std::filesystem::path help = folder / "data" / "help";
    const std::filesystem::path english = help / "zenthara_help_glossary_eng.html";
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"missing", ": No such file or directory"},
        {"FIFO", " is a pipe (FIFO), not a regular file"},
        {"folder", " is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The help folder is rebuilt for each case, with the English page as the one at fault. The
        // "missing" case needs no step of its own: neither branch below creates the page.
        std::filesystem::remove_all(help);
        std::filesystem::create_directories(help);
        for (const char* language : {"cat", "spa"}) {
            const std::string page = std::string("zenthara_help_glossary_") + language + ".html";
            // The other two pages are links into the source tree. A link to a regular page counts
            // as sound, which the check for "_cat.html" confirms for the Catalan one.
            std::filesystem::create_symlink(ZENTHARA_SOURCE_DIR "/data/help/" + page, help / page);
        }
        if (std::strcmp(c.name, "FIFO") == 0) {
            // The FIFO has no writer, so a program that opened it for reading would block here
            // instead of failing a check.
            ASSERT_EQ(mkfifo(english.c_str(), 0600), 0);
        }
        if (std::strcmp(c.name, "folder") == 0) std::filesystem::create_directories(english);
        QString message;
        script.expect(readMessage(&message));
        start();
        tickUntilRunning();
        EXPECT_EQ(script.pending(), 0);
        // One string serves for both places: the message at the start and the text in the help
        // area must give the same path and the same reason.
        const QString named = QStringLiteral("The help page cannot be shown: ") +
                              QString::fromStdString(english.string() + c.problem);
        EXPECT_TRUE(message.contains(named)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("_cat.html"))) << "the others are sound";

        showGlossary();
        auto* area = qobject_cast<HelpArea*>(slotWindow(helpSlot));
        ASSERT_TRUE(area && area->browser());
        EXPECT_TRUE(area->browser()->toPlainText().contains(named)) << "said in the help area";
        delete window;
        window = nullptr;
        closeSlot(helpSlot);
    }
}

// The limits are tested one pixel short on one side at a time: 1024 x 767 fails by its height and
// 1023 x 768 by its width, while exactly 1024 x 768 is accepted.
TEST_F(MainWindowTest, ScreenCheckRefusesScreensBelow1024x768InTheUsersLanguage) {
    const struct {
        QSize screen;
        int language;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {QSize(1024, 767), languageSpanish,
         "Zenthara necesita una pantalla de al menos 1024 x 768 píxeles."},
        {QSize(1023, 768), languageCatalan,
         "Zenthara necessita una pantalla d'almenys 1024 x 768 píxels."},
        {QSize(800, 600), languageEnglish,
         "Zenthara needs a screen of at least 1024 x 768 pixels."},
        {QSize(1024, 768), languageEnglish, nullptr},
    };
    for (const auto& c : cases) {
        // The language goes through its file, since the refusal must already be in the user's
        // language while the window is being created.
        writeLanguage(c.language);
        // The size is given through the settings, so the result does not depend on the screen the
        // test runs on.
        shellSettings.screenSize = c.screen;
        QString text, title;
        // A refused size raises one message, so an answer is queued for those cases alone. The
        // accepted one must pass without any dialog.
        if (c.message) script.expect(readMessage(&text, &title));
        MainWindow candidate;
        // create() returns false after a refusal. The candidate is local, so every case gets a
        // window of its own.
        EXPECT_EQ(candidate.create(), c.message == nullptr)
            << c.screen.width() << "x" << c.screen.height();
        if (!c.message) continue;
        EXPECT_EQ(text.toStdString(), c.message);
        EXPECT_EQ(title.toStdString(), "Zenthara error");
    }
    EXPECT_EQ(script.pending(), 0);
}

// A dialog of a slot that counts how many of its kind exist.
int openDialogs = 0;
// The count follows the lifetime of the objects rather than the number of openings, so a dialog
// that was replaced but not destroyed would show up as one too many.
struct CountedDialog : TemplateDialog {
    CountedDialog(QWidget* parent, const QString& resource) : TemplateDialog(parent, resource) {
        ++openDialogs;
    }
    ~CountedDialog() override { --openDialogs; }
};

// Has the form that setSlotProcedure takes. The new dialog gets the parent it is handed, which the
// test below expects to be the main window.
QWidget* openCounted(QWidget* parent, const QString& resource) {
    return new CountedDialog(parent, resource);
}

TEST_F(MainWindowTest, CommandsAndPictureButtonsOpenSlotsTwoToSix) {
    openDialogs = 0;
    // The counting procedure is put in place before the window starts, so the dialogs opened in
    // these slots from here on are counted.
    for (int slot = locationSlot; slot <= interiorSlot; ++slot)
        setSlotProcedure(slot, openCounted);
    start();
    // For these commands the slot is the number divided by 100: command 300 opens slot 3.
    const struct {
        int command, slot;
        const char* resource;
    } commands[] = {
        {200, 2, "DLG_UBICACION_ENG"}, {300, 3, "DLG_ENTORNO_ENG"},  {400, 4, "DLG_FORMA_ENG"},
        {500, 5, "DLG_PIEL_ENG"},      {600, 6, "DLG_INTERIOR_ENG"},
    };
    for (const auto& c : commands) {
        window->command(c.command);
        // The cast gives nullptr for an empty slot as well as for a window of another class, so
        // the assertion covers both.
        auto* dialog = qobject_cast<TemplateDialog*>(slotWindow(c.slot));
        ASSERT_NE(dialog, nullptr) << c.command;
        EXPECT_EQ(dialog->resource().toStdString(), c.resource);
        EXPECT_EQ(dialog->parentWidget(), window) << "owned by the main window";
    }
    EXPECT_EQ(openDialogs, 5);

    // Opening a slot again replaces its window.
    QPointer<QWidget> first = slotWindow(environmentSlot);
    window->command(300);
    EXPECT_TRUE(first.isNull()) << "the old one is destroyed";
    EXPECT_NE(slotWindow(environmentSlot), nullptr);
    // One dialog went and one came, so the count is still five.
    EXPECT_EQ(openDialogs, 5);

    // The buttons work before the picture shows: the extent is known from the resize.
    for (int slot = locationSlot; slot <= interiorSlot; ++slot)
        closeSlot(slot);
    ASSERT_EQ(window->tickCounter, 0);
    MainButtonGeometry g = mainButtonGeometry(mainPicture.width, mainPicture.height);
    for (int button = 0; button < mainButtonCount; ++button) {
        // Aims at the middle of the button, well away from the edges, which do not count as hits.
        // Button 0 belongs to locationSlot, and the others follow in slot order.
        QPoint centre(g.margin + button * g.section + g.bw / 2, g.top + g.bh / 2);
        QTest::mouseClick(window->clientArea(), Qt::LeftButton, {}, centre);
        EXPECT_NE(slotWindow(locationSlot + button), nullptr) << "button " << button;
    }
    window->command(999);  // ignored
    // All five were closed before the clicks, so five means one dialog for each button and none
    // for the unknown command.
    EXPECT_EQ(openDialogs, 5);
}

// A window opens where it opened before the main window had a status bar: the bar under
// the client takes no share of the height windows are centred in, so a control is where
// users have learnt to click it.
TEST_F(MainWindowTest, StatusBarMovesNoWindow) {
    start();
    window->command(500);
    ASSERT_NE(slotWindow(skinSlot), nullptr);
    // The place is noted while the bar still takes its share of the window, to be compared with
    // the place after it is gone.
    const QPoint withBar = slotWindow(skinSlot)->pos();
    window->statusBar()->hide();
    // Hiding the bar changes the layout through posted events. They must be handled before the
    // window is opened again, or it would be placed in a client area of the old height.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Opening the slot again replaces its window, so the position is worked out afresh and not
    // kept from the first one.
    window->command(500);
    ASSERT_NE(slotWindow(skinSlot), nullptr);
    EXPECT_EQ(slotWindow(skinSlot)->pos(), withBar);
}

TEST_F(MainWindowTest, UserClosingASlotWindowEmptiesTheSlot) {
    start();
    window->command(400);
    ASSERT_NE(slotWindow(shapeSlot), nullptr);
    slotWindow(shapeSlot)->close();
    // Closing only schedules the deletion. No event loop runs here to carry it out, so the
    // deferred deletions are sent by hand, and then the slot can be seen to be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(slotWindow(shapeSlot), nullptr);
}

TEST_F(MainWindowTest, PictureLeavesRoomForThePanelAndFollowsTheMouseOnlyWhenRunning) {
    start();
    // The first tick opens the summary panel, whose width the picture has to leave free.
    onTick(window);  // opens the summary panel
    ASSERT_NE(slotWindow(summarySlot), nullptr);
    QWidget* client = window->clientArea();
    window->drawMainPicture();
    // Two pixels more than the panel's own width are kept free; the height is that of the whole
    // client area.
    EXPECT_EQ(mainPicture.width, client->width() - (summaryPanelSize.width() + 2));
    EXPECT_EQ(mainPicture.height, client->height());

    MainButtonGeometry g = mainButtonGeometry(mainPicture.width, mainPicture.height);
    // Ten pixels inside the left and top edges of button 2, so that moving one pixel further still
    // hits it.
    QPoint onShape(g.margin + 2 * g.section + 10, g.top + 10);
    QTest::mouseMove(client, onShape);
    EXPECT_FALSE(mainPicture.highlight[2]) << "not before the fifth tick";
    tickUntilRunning();
    // The point differs by one pixel from the earlier one, so that the pointer really moves and a
    // new event is sent.
    QTest::mouseMove(client, onShape + QPoint(1, 1));
    EXPECT_TRUE(mainPicture.highlight[2]);
    // The pointer leaving for a dialog or beyond leaves no button lit.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(client, &leave);
    EXPECT_FALSE(mainPicture.highlight[2]);
}

TEST_F(MainWindowTest, FileEditAndHelpCommandsHaveTheirShortcutsInEveryLanguage) {
    start();
    // The items are looked up by command id and not by text, as the text changes with the language
    // and the keys must not.
    const struct {
        int id;
        const char* keys;
    } shortcuts[] = {{100, "Ctrl+N"},
                     {101, "Ctrl+O"},
                     {102, "Ctrl+S"},
                     {106, "Ctrl+Shift+S"},
                     {104, "Ctrl+Q"},
                     {150, "Ctrl+Z"},
                     {151, "Ctrl+Shift+Z; Ctrl+Y"},
                     {700, "F1"}};
    for (int language = 0; language < 3; ++language) {
        Language = language;
        // The menu is built from the current Language, so it is attached anew after each change.
        window->attachMenu();
        for (const auto& s : shortcuts) {
            QAction* found = nullptr;
            for (QAction* action : window->menuBar()->findChildren<QAction*>())
                if (action->data().toInt() == s.id) found = action;
            ASSERT_NE(found, nullptr) << s.id;
            // listFromString splits at the semicolon, so redo must have both its sequences and in
            // this order. Comparing whole lists also catches a shortcut too many.
            EXPECT_EQ(found->shortcuts(), QKeySequence::listFromString(QLatin1String(s.keys)))
                << s.id << " language " << language;
        }
    }
    // Language is global and would otherwise stay at the last one tried.
    Language = languageEnglish;
}

// Every pop-up and item of the three menus, in order, with its command id (the recent
// projects' list, after "load project", has none).
TEST_F(MainWindowTest, MenusHoldTheirItemsInOrderInEveryLanguage) {
    using Items = std::vector<std::pair<int, std::string>>;
    // The texts hold the & that marks each entry's access key, so a lost or moved one fails as
    // well as a wrong word.
    const struct {
        int language;
        std::vector<std::pair<std::string, Items>> popups;
    } menus[] = {
        {languageEnglish,
         {{"&file",
           {{100, "&new project"},
            {101, "&load project..."},
            {0, "recent &projects"},
            {102, "&save project"},
            {106, "save &as..."},
            {103, "&report..."},
            {107, "e&xport report as PDF..."},
            {105, "&import weather file..."},
            {104, "&exit"}}},
          {"&edit", {{150, "&undo"}, {151, "&redo"}}},
          {"&options",
           {{200, "&location"},
            {300, "s&urroundings"},
            {400, "&shape"},
            {500, "s&kin"},
            {600, "&interior"}}},
          {"&language", {{800, "&english"}, {801, "&catalan"}, {802, "&spanish"}}},
          {"&help", {{700, "&help"}, {701, "&about zenthara..."}}}}},
        {languageCatalan,
         {{"&arxiu",
           {{100, "&nou projecte"},
            {101, "&carregar projecte..."},
            {0, "projectes &recents"},
            {102, "&guardar projecte"},
            {106, "guardar &com..."},
            {103, "&informe..."},
            {107, "e&xportar l'informe en PDF..."},
            {105, "im&portar fitxer meteorològic..."},
            {104, "&sortir"}}},
          {"&edició", {{150, "&desfés"}, {151, "&refés"}}},
          {"&opcions",
           {{200, "&ubicació"},
            {300, "&entorn"},
            {400, "&forma"},
            {500, "&pell"},
            {600, "&interior"}}},
          {"&idioma", {{800, "&anglès"}, {801, "&català"}, {802, "ca&stellà"}}},
          {"a&juda", {{700, "&ajuda"}, {701, "&sobre zenthara..."}}}}},
        {languageSpanish,
         {{"&archivo",
           {{100, "&nuevo proyecto"},
            {101, "&cargar proyecto..."},
            {0, "proyectos &recientes"},
            {102, "&guardar proyecto"},
            {106, "guardar c&omo..."},
            {103, "&informe..."},
            {107, "e&xportar el informe en PDF..."},
            {105, "im&portar archivo meteorológico..."},
            {104, "&salir"}}},
          {"&edición", {{150, "&deshacer"}, {151, "&rehacer"}}},
          {"&opciones",
           {{200, "&ubicación"},
            {300, "&entorno"},
            {400, "&forma"},
            {500, "&piel"},
            {600, "&interior"}}},
          {"&idioma", {{800, "&inglés"}, {801, "&catalán"}, {802, "c&astellano"}}},
          {"&ayuda", {{700, "&ayuda"}, {701, "a&cerca de zenthara..."}}}}},
    };
    start();
    for (const auto& menu : menus) {
        Language = menu.language;
        window->attachMenu();
        QList<QAction*> popups = window->menuBar()->actions();
        // The number of pop-ups is asserted before the loop, which uses the expected count to
        // index the actual list.
        ASSERT_EQ(popups.size(), static_cast<qsizetype>(menu.popups.size()));
        for (std::size_t p = 0; p < menu.popups.size(); ++p) {
            EXPECT_EQ(popups[p]->text().toStdString(), menu.popups[p].first);
            // Ids and texts are gathered first and compared as one list, which checks the order
            // and finds extra items too. An action without data gives 0, and that is how the
            // recent projects' entry comes to match its 0.
            Items items;
            for (QAction* action : popups[p]->menu()->actions())
                items.emplace_back(action->data().toInt(), action->text().toStdString());
            EXPECT_EQ(items, menu.popups[p].second)
                << menu.popups[p].first << ", language " << menu.language;
        }
    }
    Language = languageEnglish;
}

// Nine projects are saved under new names, one more than the list holds. It then runs from house8
// down to house1, and house0 has dropped out.
TEST_F(MainWindowTest, RecentProjectsKeepTheLastEightAndDropOnesThatAreGone) {
    start();
    tickUntilRunning();
    takeSavedSnapshot();
    for (int i = 0; i < 9; ++i) {
        // The answer is queued before the command, which does not return until its file dialog is
        // closed.
        script.expect(chooseInFileDialog(path("house" + std::to_string(i) + ".znt")));
        window->command(106);
    }
    QStringList recent = recentProjects();
    ASSERT_EQ(recent.size(), 8);
    EXPECT_EQ(recent.first().toStdString(), path("house8.znt")) << "the most recent first";
    EXPECT_EQ(recent.last().toStdString(), path("house1.znt"));

    // The menu is built again so that its list of recent projects reflects the nine saves.
    window->attachMenu();
    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("recentProjects"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 8);
    // Opening one loads it as Load would; one that is gone is dropped with a message.
    menu->actions().at(3)->trigger();
    // The list starts at house8, so index 3 is reached by 8, 7, 6, 5.
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house5");
    // The file goes but its entry stays in the list, which is the state a project deleted outside
    // the program leaves behind.
    std::filesystem::remove(path("house7.znt"));
    QString message;
    script.expect(readMessage(&message));
    openProjectFile(window, path("house7.znt"));
    EXPECT_TRUE(message.contains(QStringLiteral("house7.znt"))) << message.toStdString();
    // Eight less the missing one. Opening house5 added nothing, since it was in the list already.
    EXPECT_EQ(recentProjects().size(), 7);
    EXPECT_FALSE(recentProjects().contains(QString::fromStdString(path("house7.znt"))));
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house5") << "nothing loaded";
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(MainWindowTest, ProjectOnTheCommandLineOpensOnceTheWindowShows) {
    // A copy of the default project under a new name is a valid file to open, and the title can
    // tell it from the default.
    std::filesystem::copy_file(folder / "data" / "DEFAULT", path("house.znt"));
    // The path has to be set before the window starts, and it is cleared once used so that a later
    // tick does not load the project again.
    shellSettings.projectToOpen = path("house.znt");
    start();
    tickUntilRunning();
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house");
    EXPECT_TRUE(shellSettings.projectToOpen.empty()) << "opened once";
    // The file dialogs now start in the project's folder.
    script.expect([this](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        // Both sides are compared as paths. The folder shown is that of the project just opened.
        EXPECT_EQ(std::filesystem::path(files->directory().absolutePath().toStdString()), folder);
        // Rejecting the dialog ends the command without loading anything.
        files->reject();
    });
    window->command(101);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(MainWindowTest, UnmaximisedWindowIsNeverCollapsedAndComesBackWhereItWas) {
    // The window is created without being shown, so that the geometry it chose for itself can be
    // read first.
    window = new MainWindow;
    ASSERT_TRUE(window->create());
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect normal = window->geometry();
    // On a smaller screen the size is cut down to what is available, so the expected value is
    // bounded in the same way.
    EXPECT_EQ(normal.size(), QSize(1024, 768).boundedTo(screen.size()));
    EXPECT_EQ(normal.center(), screen.center());

    window->show();
    window->setGeometry(QRect(40, 50, 700, 500));
    // The new geometry has to take effect before the window closes, because closing is what stores
    // it for the next run.
    QApplication::processEvents();
    window->close();  // unchanged: no question
    delete window;
    window = new MainWindow;
    // The second window has nothing but the stored settings to go by, so the same rectangle shows
    // that it was saved and read back.
    ASSERT_TRUE(window->create());
    EXPECT_EQ(window->geometry(), QRect(40, 50, 700, 500)) << "as the last run left it";
}

TEST_F(MainWindowTest, DockedWindowsKeepToTheRightEdge) {
    start();
    tickUntilRunning();
    QWidget* client = window->clientArea();
    QWidget* panel = slotWindow(summarySlot);
    QWidget* help = slotWindow(helpSlot);
    ASSERT_TRUE(panel && help);
    EXPECT_EQ(panel->parentWidget(), client);
    EXPECT_EQ(help->parentWidget(), client);
    const int width = summaryPanelSize.width();
    // The help area ends two pixels above the client's lower edge: 542 + 156 is 698 for a height
    // of 700, and 570 + 228 is 798 for 800. In the 700 and 731 cases it begins right under the
    // panel, which is 542 high. At 800 it begins at 570 and leaves a gap of 28.
    const struct {
        int clientHeight;
        QRect help;  // x relative to the right edge: client width - panel width - 1
    } cases[] = {
        {700, QRect(0, 542, width, 156)},
        {800, QRect(0, 570, width, 228)},
        {731, QRect(0, 542, width, 187)},
    };
    for (const auto& c : cases) {
        // What the window has beyond its client area is added to the wanted height, so that the
        // client itself ends up at exactly the height of the case.
        window->resize(1100, window->height() - client->height() + c.clientHeight);
        QApplication::processEvents();
        ASSERT_EQ(client->height(), c.clientHeight);
        // One pixel stays free at the right edge. The expected rectangles hold 0 for x and are
        // shifted here, as the client's width is known only after the resize.
        int x = client->width() - width - 1;
        EXPECT_EQ(panel->geometry(), QRect(x, 0, width, 542));
        EXPECT_EQ(help->geometry(), c.help.translated(x, 0)) << "client height " << c.clientHeight;
    }
}

TEST_F(MainWindowTest, LanguageSwitchReopensThePanelClosesTheRestAndRemembersTheChoice) {
    // The second case picks the language already in use. That must still replace the panel and
    // close the other windows, as a real change does.
    const struct {
        int from, command, to;
        const char* menu;
    } cases[] = {
        {languageEnglish, 801, languageCatalan, "MENUZENTHARACAT"},
        {languageEnglish, 800, languageEnglish, "MENUZENTHARAENG"},
        {languageCatalan, 802, languageSpanish, "MENUZENTHARACAS"},
    };
    for (const auto& c : cases) {
        writeLanguage(c.from);
        start();
        tickUntilRunning();
        // Two windows are opened, in slots 3 and 5, so that the switch has something to close.
        window->command(300);
        window->command(500);
        QPointer<QWidget> panel = slotWindow(summarySlot);
        ASSERT_NE(slotWindow(helpSlot), nullptr);
        // The project is changed and the computed record is made to match it. If the switch
        // altered just one of the two, they would differ afterwards.
        project.occupants = 9.0f;
        takeComputedSnapshot();

        window->command(c.command);
        EXPECT_EQ(Language, c.to);
        EXPECT_EQ(window->menuBar()->objectName().toStdString(), c.menu);
        EXPECT_NE(slotWindow(summarySlot), nullptr);
        EXPECT_TRUE(panel.isNull()) << "a new panel replaces the old one";
        for (int slot = 2; slot < modelessSlotCount; ++slot)
            EXPECT_EQ(slotWindow(slot), nullptr) << "slot " << slot;
        EXPECT_FALSE(differsFromComputed()) << "the record is not touched";
        // Language is set to another value before the file is read, so the answer shows what was
        // stored and not what was in memory.
        Language = languageEnglish;
        EXPECT_EQ(readLanguageFile(), c.to);
        delete window;
        window = nullptr;
    }
}

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public slots:
    // QDesktopServices finds this slot by its name at run time. That is why the class needs
    // Q_OBJECT and why the generated moc file is included at the end.
    void open(const QUrl& url) { opened.push_back(url); }

  public:
    std::vector<QUrl> opened;
};

// The arguments of one call to the report writer, copied so that they can be checked after the
// command has returned.
struct ReportCall {
    std::string path, folder, fileName;
};
std::vector<ReportCall> reportCalls;
// Decides the outcome of the next recordReport call. A test sets it before each command that
// depends on it.
bool reportSucceeds = true;

// Takes the place of the real writer: it notes its arguments and creates no file. The error text
// is filled in on failure alone, when the program is expected to show it.
bool recordReport(const std::string& path, const std::string& folder, const std::string& fileName,
                  std::string* error) {
    reportCalls.push_back({path, folder, fileName});
    if (!reportSucceeds) *error = "the disk is full";
    return reportSucceeds;
}

TEST_F(MainWindowTest, ReportCommandWritesToTheChosenFileAndOpensIt) {
    UrlCatcher catcher;
    // Addresses of files go to the catcher from here on, so no outside program starts. The handler
    // must be removed before the catcher leaves scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    reportCalls.clear();
    start();
    window->setReportWriter(recordReport);

    reportSucceeds = true;
    script.expect([this](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        // value(0) gives an empty string when nothing is selected, so a missing suggestion fails
        // the comparison instead of reading past the list.
        EXPECT_EQ(QFileInfo(files->selectedFiles().value(0)).fileName().toStdString(),
                  "project.html")
            << "a new project's report is offered a name";
        // chooseInFileDialog returns a function that answers a dialog. It is called at once here
        // because this dialog is already open and has just been examined.
        chooseInFileDialog(path("house"))(dialog);
    });
    window->command(103);
    ASSERT_EQ(reportCalls.size(), 1u);
    // The name was typed without an extension, and "house" became "house.html" before the writer
    // saw it.
    EXPECT_EQ(reportCalls[0].path, path("house.html"));
    EXPECT_EQ(reportCalls[0].fileName, "house.html");
    // The folder is passed with its closing slash, so folder and file name joined give the whole
    // path.
    EXPECT_EQ(reportCalls[0].folder, folder.string() + "/");
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), path("house.html"));
    EXPECT_TRUE(
        window->statusBar()->currentMessage().contains(QString::fromStdString(path("house.html"))))
        << "says where: " << window->statusBar()->currentMessage().toStdString();

    reportSucceeds = false;
    QString message;
    // The answers are used in the order they were queued: the file dialog first, then the message
    // about the failure.
    script.expect(chooseInFileDialog(path("again.html")));
    script.expect(readMessage(&message));
    window->command(103);
    EXPECT_TRUE(message.contains(QStringLiteral("the disk is full"))) << message.toStdString();
    EXPECT_EQ(catcher.opened.size(), 1u) << "nothing to open";

    script.expect(closeDialog());
    window->command(103);
    // The count stays at the two earlier calls, so a cancelled dialog does not reach the writer.
    EXPECT_EQ(reportCalls.size(), 2u) << "cancelled";
    EXPECT_EQ(script.pending(), 0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// The PDF command offers a .pdf file and hands only its path to the PDF writer, never to
// the HTML report's.
TEST_F(MainWindowTest, PdfReportCommandWritesThePdfFileAndOpensIt) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    reportCalls.clear();
    start();
    // The HTML writer is set as well, so that a PDF command going to the wrong one would leave a
    // trace in reportCalls.
    window->setReportWriter(recordReport);
    std::vector<std::string> pdfPaths;
    // The lambda writes into a local list, so no PDF command may run after this test has ended.
    window->setPdfReportWriter([&pdfPaths](const std::string& written, std::string*) {
        pdfPaths.push_back(written);
        return true;
    });
    script.expect([this](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(QFileInfo(files->selectedFiles().value(0)).fileName().toStdString(),
                  "project.pdf");
        chooseInFileDialog(path("house"))(dialog);
    });
    window->command(107);
    ASSERT_EQ(pdfPaths.size(), 1u);
    // As with the HTML report, the extension is added to a name typed without one, here ".pdf".
    EXPECT_EQ(pdfPaths[0], path("house.pdf"));
    EXPECT_TRUE(reportCalls.empty());
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), path("house.pdf"));
    EXPECT_EQ(script.pending(), 0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace

#include "main_window_test.moc"
