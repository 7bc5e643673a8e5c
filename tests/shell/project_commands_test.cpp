// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <QFileDialog>
#include <QFileInfo>
#include <QTest>

#include "project/recovery_file.h"
#include "shell/edit_history.h"
#include "shell/picture_surface.h"
#include "shell/yes_no_dialog.h"
#include "shell_test_support.h"

namespace {

// A view in a slot that counts its redraws and notes their order.
std::vector<int> redrawLog;

struct CountingView : TemplateDialog, RedrawnView {
    CountingView(QWidget* parent, int slot)
        : TemplateDialog(parent, QStringLiteral("DLG_PRUEBA_ENG")), slot(slot) {}
    void redrawView() override {
        ++redraws;
        redrawLog.push_back(slot);
    }
    int slot;
    int redraws = 0;
};

// An opener handed to setSlotProcedure receives just a parent and a string, so the slot number
// travels as a template argument: each instantiation opens a view that knows its own slot. The
// string is not used.
template <int slot>
QWidget* openCountingView(QWidget* parent, const QString&) {
    return new CountingView(parent, slot);
}

// Gives null when the slot has no window or holds a window of another type, so callers check the
// result before reading its count.
CountingView* viewIn(int slot) {
    return dynamic_cast<CountingView*>(slotWindow(slot));
}

// Limits the size of the files this process writes, for as long as it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write goes past the limit. With the signal
        // ignored the write fails with an error instead, which the save code can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

  private:
    rlimit previous_;
};

class LifecycleTest : public ShellFixture {
  protected:
    // A project file next to the scratch folder's start, holding the current record.
    std::string writeProjectFile(const std::string& name, float volume) {
        // saveProject is given only a path and writes the global project, so the wanted volume is
        // put there for the call and taken out afterwards. The caller's building volume is the
        // same before and after.
        float kept = project.buildingVolume;
        project.buildingVolume = volume;
        std::string file = path(name);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the path.
        EXPECT_TRUE(saveProject(file));
        project.buildingVolume = kept;
        return file;
    }
};

TEST_F(LifecycleTest, FirstTicksOpenThePanelThenDrawAndForgetStartUpEdits) {
    start();
    // Each row is the state expected after one more tick. The counter stops at 5, which is why
    // that row appears twice: a further tick must leave everything as it is.
    const struct {
        int counter;
        bool panel, help, picture;
    } ticks[] = {
        {2, true, false, false}, {3, true, false, false}, {4, true, true, true},
        {5, true, true, true},   {5, true, true, true},
    };
    for (const auto& t : ticks) {
        // An edit made before the third tick is part of the start-up, not a change.
        if (t.counter == 3) project.occupants = 7.0f;
        // The edit above falls between counter 2 and counter 3, so this tick is the first one to
        // see it.
        onTick(window);
        EXPECT_EQ(window->tickCounter, t.counter);
        EXPECT_EQ(slotWindow(summarySlot) != nullptr, t.panel) << "tick to " << t.counter;
        EXPECT_EQ(slotWindow(helpSlot) != nullptr, t.help) << "tick to " << t.counter;
        // A black top left pixel serves as the sign that the picture has been drawn. It is
        // expected from counter 4 on, together with the help window.
        EXPECT_EQ(window->clientArea()->grab().toImage().pixel(0, 0) == qRgb(0, 0, 0), t.picture)
            << "tick to " << t.counter;
    }
    // Both checks are needed: the project counts as unchanged although occupants still holds 7, so
    // the edit was taken into the saved state and not undone.
    EXPECT_FALSE(differsFromSaved());
    EXPECT_EQ(project.occupants, 7.0f);
    project.occupants = 8.0f;
    EXPECT_TRUE(differsFromSaved()) << "after the start-up every edit counts";
}

TEST_F(LifecycleTest, AnEditIsComputedOnceAndAnEditUndoneWithinAPeriodNotAtAll) {
    // The procedure is replaced before anything opens the slot, so that command 400 brings up the
    // counting view there.
    setSlotProcedure(shapeSlot, openCountingView<shapeSlot>);
    start();
    tickUntilRunning();
    window->command(400);
    CountingView* view = viewIn(shapeSlot);
    ASSERT_NE(view, nullptr);

    // Two fields change before a single tick, and one redraw is expected: the tick looks at the
    // state it finds, not at the number of edits.
    project.buildingVolume += 100.0f;
    project.occupants += 1.0f;
    onTick(window);
    EXPECT_EQ(view->redraws, 1);
    EXPECT_FALSE(differsFromComputed());
    onTick(window);
    EXPECT_EQ(view->redraws, 1) << "nothing changed since";

    float volume = project.buildingVolume;
    // The old value is kept and written back rather than subtracting 1 again, since float
    // arithmetic could round and leave a slightly different number, which would be a real change.
    project.buildingVolume = volume + 1.0f;
    project.buildingVolume = volume;
    onTick(window);
    EXPECT_EQ(view->redraws, 1) << "a value written back is no change";

    // Results and names count as changes too.
    project.projectName[0] = 'X';
    // The count goes from 1 to 2 although no number was edited, just one character of the name.
    onTick(window);
    EXPECT_EQ(view->redraws, 2);
}

TEST_F(LifecycleTest, ViewsRedrawInTheirOrderAndThePanelEvenWhenItAsks) {
    setSlotProcedure(shapeSlot, openCountingView<shapeSlot>);
    setSlotProcedure(skinSlot, openCountingView<skinSlot>);
    setSlotProcedure(interiorSlot, openCountingView<interiorSlot>);
    setSlotProcedure(detailedDataSlot, openCountingView<detailedDataSlot>);
    setSlotProcedure(summarySlot, openCountingView<summarySlot>);
    setSlotProcedure(seasonGraphSlot, openCountingView<seasonGraphSlot>);
    start();
    // The season graph (11) is opened first and the shape view (4) last, while the expected redraw
    // has 4 first and 11 last. The order therefore cannot come from the order of opening.
    for (int slot :
         {seasonGraphSlot, summarySlot, detailedDataSlot, interiorSlot, skinSlot, shapeSlot})
        window->openWindow(slot);

    // Opening the windows may have caused redraws of its own; the log is emptied so that it shows
    // just the call that follows.
    redrawLog.clear();
    redrawAllViews(nullptr);
    EXPECT_EQ(redrawLog, (std::vector<int>{4, 5, 6, 10, 1, 11}));

    // The window passed to redrawAllViews is the one that asks, and it is normally left out: 4 is
    // missing for shapeSlot, 5 for skinSlot, 11 for seasonGraphSlot. The summarySlot row is the
    // exception and lists all six.
    const struct {
        int except;
        std::vector<int> redrawn;
    } cases[] = {
        {shapeSlot, {5, 6, 10, 1, 11}},
        {skinSlot, {4, 6, 10, 1, 11}},
        {summarySlot, {4, 5, 6, 10, 1, 11}},
        {seasonGraphSlot, {4, 5, 6, 10, 1}},
    };
    for (const auto& c : cases) {
        redrawLog.clear();
        redrawAllViews(slotWindow(c.except));
        EXPECT_EQ(redrawLog, c.redrawn) << "except slot " << c.except;
    }
    // With slot 5 closed the remaining views must keep their relative order, so the full list
    // merely loses its 5.
    closeSlot(skinSlot);
    redrawLog.clear();
    redrawAllViews(nullptr);
    EXPECT_EQ(redrawLog, (std::vector<int>{4, 6, 10, 1, 11})) << "closed views are skipped";
}

TEST_F(LifecycleTest, TitleFollowsSaveLoadAndNew) {
    start();
    tickUntilRunning();
    project.buildingVolume = 750.0f;

    // A name typed without extension gets .znt; the project takes the name with it.
    script.expect(chooseInFileDialog(path("house")));
    // Command 102 saves. This project has no file yet, so it opens the file dialog that the
    // scripted choice answers.
    window->command(102);
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house.znt");
    EXPECT_TRUE(std::filesystem::exists(path("house.znt")));
    EXPECT_FALSE(differsFromSaved());

    // A name with two dots shows where a loaded title is cut: "a.b.znt" becomes "a", at the first
    // dot. After a save, by contrast, the title shows the full file name, as in "house.znt" above.
    std::filesystem::copy_file(path("house.znt"), path("a.b.znt"));
    script.expect(chooseInFileDialog(path("a.b.znt")));
    window->command(101);
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - a");
    EXPECT_EQ(project.buildingVolume, 750.0f);

    // Command 100 starts a new project. No answer is queued for it, because the project just
    // loaded has no changes to ask about; the volume goes from 750 back to the default 500.
    window->command(100);
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW");
    EXPECT_EQ(project.buildingVolume, 500.0f);
    EXPECT_EQ(script.pending(), 0) << "saved and loaded projects ask nothing";
}

// The commands that may lose changes, and how the save question goes for each.
enum class Question { none, yes, no, closeBox, escape };
// What happens in the file dialog that follows a "yes": it does not appear, it is closed without a
// choice, or saved.znt is chosen.
enum class SaveDialog { none, cancel, save };

TEST_F(LifecycleTest, CommandsThatReplaceOrEndTheProjectOfferToSaveItFirst) {
    // Each row gives the command (100 New, 101 Load, 104 Exit), whether there are changes, the
    // answers given, and whether the command is then carried out. A row without changes expects no
    // question at all.
    const struct {
        const char* name;
        int command;
        bool changed;
        Question question;
        SaveDialog save;
        bool replaced;  // New and Load went ahead (Exit: the program ended)
    } cases[] = {
        {"new unchanged", 100, false, Question::none, SaveDialog::none, true},
        {"new, no", 100, true, Question::no, SaveDialog::none, true},
        // Closing the question backs out of the command: the changes stay.
        {"new, close box", 100, true, Question::closeBox, SaveDialog::none, false},
        {"load, close box", 101, true, Question::closeBox, SaveDialog::none, false},
        {"exit, close box", 104, true, Question::closeBox, SaveDialog::none, false},
        {"exit, Escape", 104, true, Question::escape, SaveDialog::none, false},
        {"new, yes, cancel", 100, true, Question::yes, SaveDialog::cancel, false},
        {"new, yes, save", 100, true, Question::yes, SaveDialog::save, true},
        {"load, yes, cancel", 101, true, Question::yes, SaveDialog::cancel, false},
        {"load, no", 101, true, Question::no, SaveDialog::none, true},
        {"exit unchanged", 104, false, Question::none, SaveDialog::none, true},
        {"exit, no", 104, true, Question::no, SaveDialog::none, true},
        // A cancelled file choice backs out of the end as well: nothing is lost.
        {"exit, yes, cancel", 104, true, Question::yes, SaveDialog::cancel, false},
        {"exit, yes, save", 104, true, Question::yes, SaveDialog::save, true},
    };
    // No window exists yet at this point, so the default project is loaded directly. That gives
    // writeProjectFile a complete record to save, with the volume set to 300 for the Load rows.
    ASSERT_TRUE(loadProject((folder / "data" / "DEFAULT").string(), "DEFAULT"));
    std::string other = writeProjectFile("other.znt", 300.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        tickUntilRunning();
        // Removed before each row, so that finding saved.znt afterwards proves that this row wrote
        // it.
        std::filesystem::remove(path("saved.znt"));
        // 600 differs both from the 500 of a new project and from the 300 in other.znt, so the
        // volume alone tells later which project is in place.
        if (c.changed) project.buildingVolume = 600.0f;
        ASSERT_EQ(differsFromSaved(), c.changed);

        // Answers are queued in the order in which the dialogs open: the save question, then the
        // file dialog for saving, then the one for loading.
        if (c.question != Question::none)
            script.expect([c](QWidget* dialog) {
                auto* asked = qobject_cast<YesNoDialog*>(dialog);
                ASSERT_NE(asked, nullptr);
                EXPECT_TRUE(asked->text().startsWith(QStringLiteral("The project has changed")));
                if (c.question == Question::closeBox)
                    closeDialog()(dialog);
                else if (c.question == Question::escape)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    pressButton(c.question == Question::yes ? 100 : 101)(dialog);
            });
        if (c.save == SaveDialog::cancel) script.expect(closeDialog());
        if (c.save == SaveDialog::save) script.expect(chooseInFileDialog(path("saved.znt")));
        // Load's own file dialog comes up only when the save question did not back out of the
        // command, so its answer is queued for those rows alone. A leftover answer would fail the
        // pending() check.
        if (c.command == 101 && c.replaced) script.expect(chooseInFileDialog(other));

        float before = project.buildingVolume;
        // Exit goes through endProgram to get its result. For the other commands the comma
        // expression runs the command and yields false, since they do not end the program.
        bool ended = c.command == 104 ? endProgram(window) : (window->command(c.command), false);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(std::filesystem::exists(path("saved.znt")), c.save == SaveDialog::save);
        if (c.command == 104) {
            EXPECT_EQ(ended, c.replaced);
        } else if (c.replaced) {
            // After New the default volume 500 is expected, after Load the 300 from other.znt.
            EXPECT_EQ(project.buildingVolume, c.command == 100 ? 500.0f : 300.0f);
        } else {
            EXPECT_EQ(project.buildingVolume, before) << "nothing lost";
            EXPECT_TRUE(differsFromSaved());
        }
        // Each row starts its own main window, so the old one is deleted and the pointer cleared
        // before the next start().
        delete window;
        window = nullptr;
    }
}

// Answers a yes/no question as the user may: a button, the close box or Escape.
ModalScript::Answer answerQuestion(Question question) {
    // The question is captured by value because the answer runs later, when the dialog opens.
    // Anything other than closeBox, escape and yes presses button 101, "no"; Question::none would
    // do so too, so it should not be passed here.
    return [question](QWidget* dialog) {
        ASSERT_NE(qobject_cast<YesNoDialog*>(dialog), nullptr);
        if (question == Question::closeBox)
            closeDialog()(dialog);
        else if (question == Question::escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            pressButton(question == Question::yes ? 100 : 101)(dialog);
    };
}

// Ending the program through the menu or the close box, in the event loop, where quitting
// closes the windows: the save question comes once, and a file choice cancelled after
// "yes" keeps the program open with the changes and their recovery file.
TEST_F(LifecycleTest, EndingAsksOnceAndACancelledFileChoiceKeepsEverything) {
    enum class Way { menu, closeBox };
    const struct {
        const char* name;
        Way way;
        Question question;
        SaveDialog save;
        bool ended;
    } cases[] = {
        {"menu, no", Way::menu, Question::no, SaveDialog::none, true},
        {"menu, yes, cancel", Way::menu, Question::yes, SaveDialog::cancel, false},
        {"menu, yes, save", Way::menu, Question::yes, SaveDialog::save, true},
        {"close box, no", Way::closeBox, Question::no, SaveDialog::none, true},
        {"close box, yes, cancel", Way::closeBox, Question::yes, SaveDialog::cancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        tickUntilRunning();
        project.buildingVolume = 600.0f;
        // The recovery file has to exist before the program is ended; otherwise its absence
        // afterwards would prove nothing.
        ASSERT_TRUE(autosaveIfChanged());
        // The script's list of dialogs grows over all rows, so each row counts from where the
        // previous one stopped.
        const std::size_t seenBefore = script.seen().size();
        script.expect(answerQuestion(c.question));
        if (c.save == SaveDialog::cancel) script.expect(closeDialog());
        if (c.save == SaveDialog::save) script.expect(chooseInFileDialog(path("saved.znt")));

        // Two ways out of the event loop besides a real quit: stop ends it when the program
        // rightly stays open, and guard fails the test after 20 seconds instead of letting it
        // hang.
        QTimer stop, guard;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(); });
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the event loop did not end";
            QCoreApplication::exit();
        });
        // The zero timer runs the ending from inside exec(), as a click of the user would. The
        // scripted dialogs are answered while command() or close() is still running, so the
        // outcome is known on the line after it.
        QTimer::singleShot(0, window, [&] {
            if (c.way == Way::menu)
                window->command(104);
            else
                window->close();
            // A program that goes on leaves the loop here.
            if (window->isVisible()) stop.start(0);
        });
        guard.start(20000);
        QApplication::exec();

        EXPECT_EQ(script.pending(), 0);
        // One dialog, the question, when no file choice follows, and two when it does. A question
        // repeated while the windows close would raise the number.
        EXPECT_EQ(script.seen().size() - seenBefore, c.save == SaveDialog::none ? 1u : 2u)
            << "the save question comes once";
        EXPECT_EQ(window->isVisible(), !c.ended);
        // Both ways of really ending, discarding and saving, remove the recovery file; it stays
        // just when the program goes on.
        EXPECT_EQ(recoveryFileExists(), !c.ended);
        if (!c.ended) {
            EXPECT_EQ(project.buildingVolume, 600.0f);
            EXPECT_TRUE(differsFromSaved());
        }
        // The cancelled rows leave a recovery file behind. Without this the next start() would
        // offer to recover it, and no answer is queued for that.
        removeRecoveryFile();
        std::filesystem::remove(path("saved.znt"));
        delete window;
        window = nullptr;
    }
}

TEST_F(LifecycleTest, SaveQuestionSpeaksTheUsersLanguage) {
    // Indexed by Language. The third text is split after \xc2\xbf because a hex escape takes in as
    // many hex digits as follow, and the "D" of "Desea" is one.
    const char* expected[3] = {
        "The project has changed.\n\rDo you want to save the changes?\n\r",
        "El projecte ha canviat.\n\rVol guardar els canvis?\n\r",
        "El proyecto ha cambiado.\n\r\xc2\xbf"
        "Desea guardar los cambios?\n\r",
    };
    start();
    tickUntilRunning();
    EXPECT_EQ(askSaveChanges(window), SaveAnswer::unchanged) << "no question";
    // One edit is enough for all three rounds: askSaveChanges just reports the choice and leaves
    // the saving to its caller, so the project still differs after a "save" answer.
    project.occupants = 11.0f;
    for (int language = 0; language < 3; ++language) {
        Language = language;
        QString asked;
        script.expect([&asked, language](QWidget* dialog) {
            auto* question = qobject_cast<YesNoDialog*>(dialog);
            ASSERT_NE(question, nullptr);
            asked = question->text();
            // Language 1 presses "no" and the other two "yes", so both return values are seen.
            pressButton(language == 1 ? 101 : 100)(dialog);
        });
        EXPECT_EQ(askSaveChanges(window), language == 1 ? SaveAnswer::discard : SaveAnswer::save)
            << "language " << language;
        EXPECT_EQ(asked.toStdString(), expected[language]);
    }
}

TEST_F(LifecycleTest, FailedLoadOrSaveSaysSoAndChangesNothing) {
    start();
    tickUntilRunning();
    project.buildingVolume = 640.0f;
    // Makes 640 count as saved, so that the load below goes straight to the file dialog without a
    // save question.
    takeSavedSnapshot();
    std::ofstream(path("short.znt")) << "not a project";

    QString message;
    script.expect(chooseInFileDialog(path("short.znt")));
    // Two dialogs are expected in this order: the file choice, then the message about the 13-byte
    // file. The project, its volume and its title must come through untouched.
    script.expect(readMessage(&message));
    window->command(101);
    EXPECT_TRUE(message.contains(QStringLiteral("not a Zenthara project")))
        << message.toStdString();
    EXPECT_EQ(project.buildingVolume, 640.0f);
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW");

    // A file size limit far below a project's size makes every save fail.
    FileSizeLimit limit(1000);
    // This edit leaves something unsaved; the title must then show it with a star, which the check
    // before the limit did not have.
    project.buildingVolume = 650.0f;
    message.clear();
    script.expect(chooseInFileDialog(path("house.znt")));
    script.expect(readMessage(&message));
    window->command(102);
    EXPECT_TRUE(message.contains(QStringLiteral("could not be saved"))) << message.toStdString();
    // The chosen name house.znt must not reach the project when the write fails: name and title
    // change with a successful save only.
    EXPECT_STREQ(project.projectName, "NEW");
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW*") << "still unsaved";
    EXPECT_TRUE(differsFromSaved()) << "still unsaved";

    // At the end a failed save keeps the program open, so the changes are not lost.
    script.expect(pressButton(100));
    script.expect(chooseInFileDialog(path("house.znt")));
    script.expect(readMessage(&message));
    // Three dialogs come in turn: "yes" to the save question, the file choice, and the failure
    // message. The result false means that the program stays open.
    EXPECT_FALSE(endProgram(window));
    EXPECT_EQ(script.pending(), 0);
}

// Save goes back to the project's file without asking; only a project without one, and
// Save as, ask, offering the project's name.
TEST_F(LifecycleTest, SaveWritesOverItsFileAndSaveAsAsksWithTheProjectsName) {
    start();
    tickUntilRunning();
    // Builds an answer that first checks the name the dialog proposes and then makes the choice.
    // The path is copied into the answer, which runs only when the dialog opens.
    const auto offers = [](const char* name, std::string choice) {
        return [name, choice](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            // value(0) yields an empty string when nothing is selected, so a missing proposal
            // fails the comparison instead of reading past the end of the list.
            EXPECT_EQ(QFileInfo(files->selectedFiles().value(0)).fileName().toStdString(), name);
            chooseInFileDialog(choice)(dialog);
        };
    };
    project.buildingVolume = 750.0f;
    script.expect(offers("project.znt", path("house")));
    window->command(102);
    ASSERT_EQ(currentProjectPath(), path("house.znt"));

    project.buildingVolume = 760.0f;
    // No answer is queued for this save, since the project now has the file house.znt and no
    // dialog should open.
    window->command(102);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(differsFromSaved());
    // Reading the file back shows that 760 reached the disk; the value in memory would be 760 even
    // if nothing had been written.
    ASSERT_TRUE(loadProject(path("house.znt"), "house.znt"));
    EXPECT_FLOAT_EQ(project.buildingVolume, 760.0f) << "written over its file";

    script.expect(offers("house.znt", path("copy.znt")));
    // Command 106 is Save as. It offers the present name, and afterwards the copy is the project's
    // file, so later saves go there.
    window->command(106);
    EXPECT_EQ(currentProjectPath(), path("copy.znt"));
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - copy.znt");
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(LifecycleTest, FileDialogsHaveTheirWordingAndRememberTheirFolders) {
    std::filesystem::create_directories(folder / "projects");
    std::filesystem::create_directories(folder / "reports");
    writeProjectFile("projects/old.znt", 200.0f);
    // The dialog for opening accepts existing files only, so this one has to be there; it is
    // chosen but not imported in this test.
    std::ofstream(path("projects/site.epw")) << "LOCATION,Site\n";
    // The choices for saving carry no extension, so the default suffix must complete them:
    // "projects/new" gives new.znt and "reports/r" gives r.html. Those for opening name files that
    // exist.
    const struct {
        FileKind kind;
        const char* title;
        QStringList filters;
        const char* suffix;
        bool open;
        std::string choice;
        std::string fileName;
    } kinds[] = {
        {FileKind::projectLoad,
         "Load Zenthara project",
         {"Zenthara projects (*.znt)", "All files (*)"},
         "znt",
         true,
         path("projects/old.znt"),
         "old.znt"},
        {FileKind::projectSave,
         "Save Zenthara project",
         {"Zenthara projects (*.znt)", "All files (*)"},
         "znt",
         false,
         path("projects/new"),
         "new.znt"},
        {FileKind::report,
         "Save Zenthara report",
         {"HTML files (*.html)", "All files (*)"},
         "html",
         false,
         path("reports/r"),
         "r.html"},
        {FileKind::weatherFile,
         "Import weather file",
         {"EPW weather files (*.epw)", "All files (*)"},
         "epw",
         true,
         path("projects/site.epw"),
         "site.epw"},
    };
    // The order of the rows matters: projectLoad comes first and remembers the projects folder, in
    // which projectSave must then open.
    for (const auto& k : kinds) {
        // The two project dialogs share their folder; the others start in the documents.
        const std::filesystem::path opening = k.kind == FileKind::projectSave
                                                  ? folder / "projects"
                                                  : std::filesystem::path(documentsFolder());
        // By the time projectSave is reached the load has already set the shared folder, so this
        // check leaves it out.
        if (k.kind != FileKind::projectSave) {
            EXPECT_EQ(rememberedFolder(k.kind), "") << k.title;
        }
        // Capturing by reference works here because chooseFile runs the dialog to its end before
        // it returns, within the same turn of the loop.
        script.expect([&k, &opening](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle().toStdString(), k.title);
            EXPECT_EQ(files->nameFilters(), k.filters);
            EXPECT_EQ(files->selectedNameFilter(), k.filters[0]);
            EXPECT_EQ(files->defaultSuffix().toStdString(), k.suffix);
            EXPECT_EQ(files->acceptMode(),
                      k.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
            EXPECT_EQ(files->fileMode(), k.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
            EXPECT_EQ(files->testOption(QFileDialog::DontConfirmOverwrite), !k.open);
            EXPECT_EQ(std::filesystem::path(files->directory().absolutePath().toStdString()),
                      opening)
                << k.title;
            chooseInFileDialog(k.choice)(dialog);
        });
        ChosenFile chosen = chooseFile(nullptr, k.kind);
        ASSERT_TRUE(chosen.ok) << k.title;
        EXPECT_EQ(chosen.fileName, k.fileName);
        // The folder ends in a slash, so that folder and file name joined without a separator give
        // the path.
        EXPECT_EQ(chosen.folder + chosen.fileName, chosen.path);
        EXPECT_EQ(chosen.folder, std::filesystem::path(chosen.path).parent_path().string() + "/");
        EXPECT_EQ(rememberedFolder(k.kind), chosen.folder);
    }
    // The next opening of a dialog starts where its last choice was made.
    script.expect([this](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        EXPECT_EQ(std::filesystem::path(files->directory().absolutePath().toStdString()),
                  folder / "reports");
        files->reject();
    });
    // A cancelled dialog must report ok as false and leave the remembered folder alone.
    ChosenFile cancelled = chooseFile(nullptr, FileKind::report);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(rememberedFolder(FileKind::report), (folder / "reports").string() + "/");
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(LifecycleTest, ChangedWorkIsKeptForRecoveryUntilSavedOrDiscarded) {
    start();
    tickUntilRunning();
    std::string saved = writeProjectFile("house.znt", 450.0f);
    // The current state becomes the saved one, so the autosave that follows has nothing to write.
    takeSavedSnapshot();
    EXPECT_FALSE(autosaveIfChanged()) << "nothing unsaved, nothing written";
    EXPECT_FALSE(recoveryFileExists());

    script.expect(chooseInFileDialog(saved));
    window->command(101);
    ASSERT_EQ(currentProjectPath(), saved);
    project.buildingVolume = 777.0f;
    ASSERT_TRUE(autosaveIfChanged());
    EXPECT_TRUE(recoveryFileExists());
    EXPECT_TRUE(differsFromSaved()) << "writing the recovery file is no save";

    // The program is killed here; the next start offers the work back.
    delete window;
    window = nullptr;
    // A new process would begin with empty globals, so the project is zeroed. Both snapshots are
    // then taken anew, or the difference from the previous run would look like an edit.
    std::memset(&project, 0, sizeof project);
    takeSavedSnapshot();
    takeComputedSnapshot();
    QString asked;
    script.expect([&asked](QWidget* dialog) {
        asked = qobject_cast<YesNoDialog*>(dialog)->text();
        pressButton(100)(dialog);
    });
    // Deleting the window did not go through endProgram, so the recovery file survived it, and
    // this start finds it and asks.
    start();
    tickUntilRunning();
    EXPECT_TRUE(asked.contains(QStringLiteral("recover"))) << asked.toStdString();
    EXPECT_FLOAT_EQ(project.buildingVolume, 777.0f);
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house*")
        << "a recovered project still needs saving";
    // The recovered project also gets its path back, which lets command 102 below save over
    // house.znt without a file dialog.
    EXPECT_EQ(currentProjectPath(), saved);
    EXPECT_TRUE(differsFromSaved()) << "a recovered project still needs saving";
    EXPECT_FALSE(canUndoEdit()) << "its history starts at the recovered state";

    // Saving, over the file the project came from, ends the need for the recovery file.
    window->command(102);
    EXPECT_FALSE(recoveryFileExists());

    // Declining the offer removes the file; a normal exit removes it too.
    project.buildingVolume = 778.0f;
    ASSERT_TRUE(autosaveIfChanged());
    delete window;
    window = nullptr;
    script.expect(pressButton(101));
    start();
    tickUntilRunning();
    EXPECT_FALSE(recoveryFileExists());
    project.buildingVolume = 779.0f;
    ASSERT_TRUE(autosaveIfChanged());
    // The answer "no" to the save question discards 779, and the recovery file must go with it;
    // otherwise the next start would offer work the user gave up.
    script.expect(pressButton(101));
    EXPECT_TRUE(endProgram(window));
    EXPECT_FALSE(recoveryFileExists());
    EXPECT_EQ(script.pending(), 0);
}

// Only "no" discards the work offered back at start-up: a question closed without an
// answer keeps it, and the next start offers it again.
TEST_F(LifecycleTest, RecoveryQuestionClosedWithoutAnswerKeepsTheWork) {
    // kept tells whether the recovery file outlives the answer. In all three rows the program
    // itself goes on with the default project.
    const struct {
        const char* name;
        Question question;
        bool kept;
    } cases[] = {
        {"close box", Question::closeBox, true},
        {"Escape", Question::escape, true},
        {"no", Question::no, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        tickUntilRunning();
        project.buildingVolume = 777.0f;
        ASSERT_TRUE(autosaveIfChanged());
        // The program is killed here.
        delete window;
        window = nullptr;
        script.expect(answerQuestion(c.question));
        start();
        tickUntilRunning();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(project.buildingVolume, 500.0f) << "the default project, nothing recovered";
        EXPECT_EQ(recoveryFileExists(), c.kept);
        // The file that holds the project's path stays or goes together with the recovery file.
        EXPECT_EQ(std::filesystem::exists(recoveryPathFilePath()), c.kept);
        // Where the work was kept, a second start must ask again, and "yes" then brings back the
        // 777 that the first start left alone.
        if (c.kept) {
            delete window;
            window = nullptr;
            script.expect(answerQuestion(Question::yes));
            start();
            tickUntilRunning();
            EXPECT_EQ(script.pending(), 0) << "asked again";
            EXPECT_FLOAT_EQ(project.buildingVolume, 777.0f);
        }
        removeRecoveryFile();
        delete window;
        window = nullptr;
    }
}

// A recovery file that cannot be used is said and kept (only "no" discards it); one whose
// path file cannot be used is recovered as a new project, and that is said. The start
// also removes what a killed autosave left in the per-user folder.
TEST_F(LifecycleTest, RecoveryFileThatCannotBeUsedIsSaidAndKept) {
    // One kind of damage for each of the two files: an oversized project, which cannot be
    // recovered, and an oversized path, which costs the project only its link to its file.
    enum class Damage { hugeProject, hugePath };
    const struct {
        const char* name;
        Damage damage;
        const char* message;
        bool recovered;
    } cases[] = {
        {"recovery.znt of a terabyte", Damage::hugeProject,
         "is not a Zenthara project (a project file holds 660100 bytes, followed by at most 65536 "
         "bytes of extra values)",
         false},
        {"recovery.path of 5000 bytes", Damage::hugePath,
         "is larger than a file path (4096 bytes); the project is recovered as a new one", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        tickUntilRunning();
        project.buildingVolume = 777.0f;
        ASSERT_TRUE(autosaveIfChanged());
        delete window;
        window = nullptr;
        if (c.damage == Damage::hugeProject) {
            // truncate makes the file 2^40 bytes long without writing data, so the test needs no
            // terabyte of disk where sparse files are supported. The shift is done in off_t
            // because 40 places do not fit an int.
            ASSERT_EQ(truncate(recoveryFilePath().c_str(), off_t{1} << 40), 0);
        } else {
            // 5000 bytes exceed the 4096 allowed for a path, while recovery.znt itself stays
            // intact.
            std::ofstream(recoveryPathFilePath()) << std::string(5000, '/');
        }
        // Built from the application folder and the prefix for temporary save files, the name
        // looks like one an interrupted autosave leaves behind.
        const std::string abandoned =
            dataPaths.applicationFolder + "/" + saveTemporaryPrefix + "k1ll3d";
        std::ofstream(abandoned) << "half";
        QString message;
        // The offer is made before the files turn out to be unusable: first the question, answered
        // "yes", then the message.
        script.expect(answerQuestion(Question::yes));
        script.expect(readMessage(&message));
        start();
        tickUntilRunning();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(message.contains(QLatin1String(c.message))) << message.toStdString();
        // With a damaged path file the work itself returns, 777; with a damaged project file the
        // default 500 remains.
        EXPECT_EQ(project.buildingVolume, c.recovered ? 777.0f : 500.0f);
        if (c.recovered) {
            EXPECT_EQ(currentProjectPath(), "") << "a new project";
        }
        EXPECT_TRUE(recoveryFileExists()) << "kept until saved or declined";
        EXPECT_FALSE(std::filesystem::exists(abandoned));
        removeRecoveryFile();
        delete window;
        window = nullptr;
    }
}

TEST_F(LifecycleTest, ValuesNoWindowAllowsAreKeptAndNamedOnLoad) {
    start();
    tickUntilRunning();
    ASSERT_TRUE(loadProject((folder / "data" / "DEFAULT").string(), "DEFAULT"));
    // A latitude outside what the windows accept. It is set in memory and written with the file,
    // since loading must report it but not correct it.
    project.latitude = 80.0f;
    std::string odd = writeProjectFile("odd.znt", 450.0f);
    // The project still holds the latitude 80 here; the snapshot makes that count as saved, so
    // opening the file asks nothing first.
    takeSavedSnapshot();
    QString message;
    script.expect(readMessage(&message));
    // The path is passed in directly, so no file dialog opens and the message about the latitude
    // is the one dialog expected.
    openProjectFile(window, odd);
    EXPECT_TRUE(message.contains(QStringLiteral("latitude 80"))) << message.toStdString();
    EXPECT_FLOAT_EQ(project.latitude, 80.0f) << "kept as it is";
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - odd");
    EXPECT_EQ(script.pending(), 0);
}

}  // namespace
