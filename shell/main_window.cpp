// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include "climate/epw_import_window.h"
#include "helpview/about_dialog.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/data_paths.h"
#include "project/project_record.h"
#include "project/startup_stages.h"
#include "shell/bound_edits.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/edit_history.h"
#include "shell/file_dialogs.h"
#include "shell/graphics.h"
#include "shell/main_picture.h"
#include "shell/menu_table.h"
#include "shell/modeless_slots.h"
#include "shell/picture_surface.h"
#include "shell/project_commands.h"
#include "shell/splash_window.h"
#include "shell/ui_text.h"
#include "shell/user_settings.h"

ShellSettings shellSettings;

namespace {

constexpr const char* screenMessages[3] = {
    "Zenthara needs a screen of at least 1024 x 768 pixels.",
    "Zenthara necessita una pantalla d'almenys 1024 x 768 píxels.",
    "Zenthara necesita una pantalla de al menos 1024 x 768 píxeles.",
};

constexpr const char* reportWrittenTexts[3] = {
    "Report written to %1",
    "Informe escrit a %1",
    "Informe guardado en %1",
};
constexpr const char* reportFailedTexts[3] = {
    "The report could not be written.\n%1",
    "No s'ha pogut escriure l'informe.\n%1",
    "No se ha podido escribir el informe.\n%1",
};
constexpr const char* reportWriterMissing[3] = {
    "This program was built without the report writer.",
    "Aquest programa s'ha compilat sense el generador d'informes.",
    "Este programa se ha compilado sin el generador de informes.",
};
// Long enough to read a long path; the report opens meanwhile.
constexpr int reportMessageTime = 30000;

// What the data stages found wrong (a damaged climate database, zone map or DEFAULT),
// the help pages that cannot be shown and the user's files that cannot be used, told
// once the window shows, so no fault passes in silence.
void showStartupProblems(QWidget* window) {
    QStringList lines;
    for (const std::string& problem : startupReport().problems)
        lines << QString::fromStdString(problem);
    for (const std::string& problem : helpPageProblems())
        lines << QString::fromStdString(problem);
    lines << userFileProblems();
    if (lines.isEmpty()) return;
    QMessageBox::warning(window, QStringLiteral("Zenthara"),
                         QStringLiteral("Some files could not be used as they are:\n\n") +
                             lines.join(QLatin1Char('\n')));
}

// A command given by its keys from another window finds the box being typed in still
// holding the focus: it commits first, as it does when a click on the menu takes the
// focus away, so that saving or replacing the project acts on what was typed.
void commitFocusedBox() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box) return;
    for (QWidget* holder = box->parentWidget(); holder; holder = holder->parentWidget())
        if (auto* dialog = qobject_cast<TemplateDialog*>(holder)) {
            dialog->edits().commit(box);
            return;
        }
}

// The graphics stage of the start-up that can fail.
void createBufferZero() {
    if (!createBuffer(0, bufferWidth, bufferHeight))
        QMessageBox::warning(dialogOwner(), QStringLiteral("error"),
                             QStringLiteral("not enough memory!!"));
}

}  // namespace

const char* screenCheckMessage(int language) {
    return screenMessages[language >= 0 && language < 3 ? language : 0];
}

bool screenLargeEnough(QSize screen) {
    return screen.width() >= 1024 && screen.height() >= 768;
}

MainWindow::MainWindow() : client_(new PictureView(this)) {
    setSlotHost(this);
    setWindowTitle(QStringLiteral("zenthara 3.0"));
    setCentralWidget(client_);
    // Where the report went is told here.
    statusBar()->setSizeGripEnabled(false);
    client_->setAutoFillBackground(true);
    client_->installEventFilter(this);
    connect(client_, &PictureView::mouseMoved, this, [this](QPoint at, Qt::MouseButtons) {
        if (tickCounter >= 5 && hitMainButton(at.x(), at.y(), false)) drawMainPicture();
    });
    connect(client_, &PictureView::mousePressed, this, [this](QPoint at, Qt::MouseButton button) {
        if (button != Qt::LeftButton) return;
        int hit = hitMainButton(at.x(), at.y(), true);
        if (hit != noButton) openWindow(locationSlot + hit);
    });
    connect(&poll_, &QTimer::timeout, this, [this] { onTick(this); });
    connect(&autosave_, &QTimer::timeout, this, [] { autosaveIfChanged(); });
    watchInputForEdits();
    setEditHistoryListener([this] { showEditState(); });
    // A commit of a window asks for its calculation at once; the poll stays the net.
    BoundEdits::setAfterEveryCommit(requestCalculation);
    setAfterRequestedCalculation(editHistoryAfterPoll);
}

MainWindow::~MainWindow() {
    stopEditHistory();
    BoundEdits::setAfterEveryCommit(nullptr);
    setAfterRequestedCalculation(nullptr);
    poll_.stop();
    autosave_.stop();
    // The docked and owned windows go with the main window; their slots empty themselves.
    for (int slot = 0; slot < modelessSlotCount; ++slot)
        closeSlot(slot);
    deleteFonts();
    deleteBuffer(0);
    if (slotHost() == this) setSlotHost(nullptr);
}

bool MainWindow::create() {
    tickCounter = 0;
    // The paths are needed before the stages: the splash reads the language file.
    examinePaths();
    StartupHooks hooks;
    hooks.createFonts = createFonts;
    hooks.loadCursors = loadCursors;
    hooks.loadGraphics = loadGraphics;
    hooks.createBuffer = createBufferZero;
    runSplash(this, hooks, shellSettings.splashPeriod);
    client_->setCursor(cursorTable[0]);
    attachMenu();

    QSize screen = shellSettings.screenSize;
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->size();
    if (!screenLargeEnough(screen)) {
        QMessageBox::critical(this, QStringLiteral("Zenthara error"),
                              QString::fromUtf8(screenCheckMessage(currentLanguage())));
        return false;
    }
    setTitle(this);
    restoreNormalGeometry();
    if (shellSettings.pollPeriod > 0) poll_.start(shellSettings.pollPeriod);
    if (shellSettings.autosavePeriod > 0) autosave_.start(shellSettings.autosavePeriod);
    return true;
}

void MainWindow::attachMenu() {
    int language = currentLanguage();
    auto* bar = new QMenuBar(this);
    undo_ = nullptr;
    redo_ = nullptr;
    bar->setObjectName(QLatin1String(menuNames[language]));
    for (const MenuPopup& popup : menuTable) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(popup.text[language]));
        for (const MenuItem& item : popupItems(popup)) {
            QAction* action = menu->addAction(QString::fromUtf8(item.text[language]));
            action->setData(item.id);
            if (item.shortcut) {
                action->setShortcuts(QKeySequence::listFromString(QLatin1String(item.shortcut)));
                // The keys work from every window of the program, not only from the main
                // window; a modal dialog still blocks them, as it blocks the menu.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] {
                commitFocusedBox();
                command(id);
            });
            if (id == undoCommand) undo_ = action;
            if (id == redoCommand) redo_ = action;
            if (id == 101) {
                QMenu* recent = menu->addMenu(localString(recentProjectsTexts));
                recent->setObjectName(QStringLiteral("recentProjects"));
                // Filled as the file menu opens: a submenu left disabled while the list
                // was empty would never open to fill itself.
                connect(menu, &QMenu::aboutToShow, this,
                        [this, recent] { fillRecentProjects(recent); });
                fillRecentProjects(recent);
            }
        }
    }
    // The edit menu names what it would undo as it opens: the click that opened it ended
    // what was being edited, though the box loses the focus only once the menu shows.
    if (undo_)
        if (auto* edit = qobject_cast<QMenu*>(undo_->parent()))
            connect(edit, &QMenu::aboutToShow, this, [] {
                commitFocusedBox();
                commitEdit();
            });
    // The main window deletes the menu bar it replaces.
    setMenuBar(bar);
    showEditState();
}

void MainWindow::showEditState() {
    if (undo_) {
        undo_->setText(undoItemText());
        undo_->setEnabled(canUndoEdit());
    }
    if (redo_) {
        redo_->setText(redoItemText());
        redo_->setEnabled(canRedoEdit());
    }
    setWindowModified(!projectUnchanged());
}

void MainWindow::command(int id) {
    switch (id) {
        case 100:
            newProject(this);
            break;
        case 101:
            openProject(this);
            break;
        case 102:
            saveCurrentProject(this);
            break;
        case 106:
            saveProjectAs(this);
            break;
        case 103:
            writeReport();
            break;
        case 107:
            writeReport(FileKind::reportPdf);
            break;
        case 104:
            endProgram(this);
            break;
        case 105:
            // The change poll computes the project and redraws the views.
            importWeatherFile(this);
            break;
        case undoCommand:
            undoEdit();
            break;
        case redoCommand:
            redoEdit();
            break;
        case 700:
            showGlossary();
            break;
        case 701:
            showAbout(this);
            break;
        case 800:
        case 801:
        case 802:
            Language = id - 800;
            switchLanguage(this);
            break;
        default:
            // The commands of the window table open their windows.
            if (const WindowRow* row = commandWindow(id)) openWindow(row->slot);
            break;
    }
}

QWidget* MainWindow::openWindow(int slot) {
    // The main window is the slot host: the shell's openWindow places the window in it.
    return ::openWindow(slot);
}

QWidget* MainWindow::slotParent(int slot) {
    return isDockedSlot(slot) ? static_cast<QWidget*>(client_) : this;
}

void MainWindow::slotOpened(int slot) {
    if (isDockedSlot(slot)) placeDockedWindows();
}

void MainWindow::pictureExtent(int* width, int* height) const {
    *width = client_->width();
    // The window system's border around the panel: one pixel each side.
    if (QWidget* panel = slotWindow(summarySlot)) *width -= panel->width() + 2;
    *height = client_->height();
}

void MainWindow::drawMainPicture() {
    int width, height;
    pictureExtent(&width, &height);
    mainPicture.width = width;
    mainPicture.height = height;
    if (fitMainPictureBuffer(width, height))
        drawMainButtons(offscreenBuffer(0), mainPicture, currentLanguage());
    client_->surface().clear();
    client_->surface().copyFromBuffer(0, 0, width, height, 0, 0);
}

void MainWindow::placeDockedWindows() {
    int clientWidth = client_->width(), clientHeight = client_->height();
    int panelWidth = summaryPanelSize.width(), panelHeight = summaryPanelSize.height();
    if (QWidget* panel = slotWindow(summarySlot)) {
        panel->setGeometry(clientWidth - panelWidth - 1, 0, panelWidth, panelHeight);
        panel->show();
    }
    QWidget* help = slotWindow(helpSlot);
    if (!help) return;
    int free = clientHeight - panelHeight;
    if (free <= 0) return;
    if (free > 230)
        help->setGeometry(clientWidth - panelWidth - 1, clientHeight - 230, panelWidth, 228);
    else
        help->setGeometry(clientWidth - panelWidth - 1, panelHeight, panelWidth, free - 2);
}

void MainWindow::fillRecentProjects(QMenu* menu) {
    menu->clear();
    const QStringList paths = recentProjects();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* action = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        connect(action, &QAction::triggered, this,
                [this, path] { openProjectFile(this, path.toStdString()); });
    }
    menu->setEnabled(!paths.isEmpty());
}

void MainWindow::restoreNormalGeometry() {
    if (restoreGeometry(savedWindowGeometry())) return;
    QRect screen = QGuiApplication::primaryScreen()
                       ? QGuiApplication::primaryScreen()->availableGeometry()
                       : QRect(0, 0, 1024, 768);
    QSize size = QSize(1024, 768).boundedTo(screen.size());
    QRect normal(QPoint(0, 0), size);
    normal.moveCenter(screen.center());
    setGeometry(normal);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Kept first: ending the program may quit the event loop before the window goes.
    saveWindowGeometry(saveGeometry());
    if (endProgram(this))
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        placeDockedWindows();
        // The extent serves the buttons' hit-test before the picture first shows.
        int width, height;
        pictureExtent(&width, &height);
        mainPicture.width = width;
        mainPicture.height = height;
        if (tickCounter >= 4) drawMainPicture();
    }
    // The pointer left the buttons for a window or beyond: no button stays lit.
    if (watched == client_ && event->type() == QEvent::Leave && tickCounter >= 5 &&
        hitMainButton(-1, -1, false))
        drawMainPicture();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::writeReport(FileKind kind) {
    const bool pdf = kind == FileKind::reportPdf;
    ChosenFile chosen =
        chooseFile(this, kind, currentProjectFolder(), suggestedReportFile(pdf ? ".pdf" : ".html"));
    if (!chosen.ok) return;
    std::string error;
    if (pdf ? !pdfReportWriter_ : !reportWriter_) {
        error = localized(reportWriterMissing);
    } else if (pdf ? pdfReportWriter_(chosen.path, &error)
                   : reportWriter_(chosen.path, chosen.folder, chosen.fileName, &error)) {
        const QString where = QDir::toNativeSeparators(QString::fromStdString(chosen.path));
        statusBar()->showMessage(localString(reportWrittenTexts).arg(where), reportMessageTime);
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(chosen.path)));
        return;
    }
    QMessageBox::warning(this, QStringLiteral("Zenthara"),
                         localString(reportFailedTexts).arg(QString::fromStdString(error)));
}

void switchLanguage(MainWindow* window) {
    window->attachMenu();
    window->openWindow(summarySlot);
    for (int slot = 2; slot < modelessSlotCount; ++slot)
        closeSlot(slot);
    writeLanguageFile();
    window->drawMainPicture();
}

void onTick(MainWindow* window) {
    if (window->tickCounter == 0) {
        window->openWindow(summarySlot);
        window->tickCounter = 1;
    }
    ++window->tickCounter;
    if (window->tickCounter == 4) {
        window->drawMainPicture();
        openHelpArea("IGNORE");
        // What the windows opened at start-up wrote into the record is no change.
        takeSavedSnapshot();
        startEditHistory(true);
        showStartupProblems(window);
        // Asked once the window shows the project; a recovered project counts as changed.
        offerRecovery(window);
        if (!shellSettings.projectToOpen.empty()) {
            std::string path = shellSettings.projectToOpen;
            shellSettings.projectToOpen.clear();
            openProjectFile(window, path);
        }
    }
    if (window->tickCounter > 5) window->tickCounter = 5;
    // A pointer that went straight from a button into the docked panel or onto a window
    // sends the picture no event; the lit button clears here instead.
    if (window->tickCounter >= 5 &&
        QApplication::widgetAt(QCursor::pos()) != window->clientArea() &&
        hitMainButton(-1, -1, false))
        window->drawMainPicture();
    editHistoryAfterPoll(recomputeIfChanged());
}
