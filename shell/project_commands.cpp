#include "project/project_lifecycle.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "calc/time_base.h"
#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "shell/main_window.h"
#include "shell/modeless_slots.h"
#include "shell/record_text.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"

namespace {

struct FileDialogKind {
    bool open;
    const char* title;
    const char* filters[2];
    const char* suffix;
};

// English in every language. "All files" shows every file, with or without a dot.
constexpr FileDialogKind fileDialogs[3] = {
    {true, "Load Zenthara project", {"ZNT Files (*.znt)", "All files (*)"}, "znt"},
    {false, "Save Zenthara project", {"ZNT files (*.znt)", "All the files (*)"}, "znt"},
    {false, "Save Zenthara report", {"HTML files (*.html)", "All the files (*)"}, "html"},
};

std::string rememberedFolders[3];

constexpr const char* saveQuestions[3] = {
    "The project has been changed\n\r do you wish to save the changes?\n\r",
    "El projecte ha cambiat\n\r¿desitja guardar els camvis?\n\r",
    "El proyecto ha cambiado\n\r ¿desea guardar los cambios?\n\r",
};

// The views that show the project, in the order they are redrawn.
constexpr int redrawOrder[] = {shapeSlot,        skinSlot,    interiorSlot,
                               detailedDataSlot, summarySlot, seasonGraphSlot};

QWidget* owner(QWidget* window) {
    return window ? window : mainWindow;
}

void showFailure(QWidget* window, const QString& what, const std::string& error) {
    QMessageBox::warning(owner(window), QStringLiteral("Zenthara"),
                         what + QLatin1Char('\n') + QString::fromStdString(error));
}

// Saves under the chosen file, the project taking the file's name. A failed save keeps
// the old name, so the project still counts as unsaved.
bool saveAs(QWidget* window, const ChosenFile& chosen) {
    char previousName[sizeof project.projectName];
    std::copy(std::begin(project.projectName), std::end(project.projectName), previousName);
    setRecordText(project.projectName, sizeof project.projectName,
                  QString::fromStdString(chosen.fileName));
    std::string error;
    if (!saveProject(chosen.path, &error)) {
        std::copy(std::begin(previousName), std::end(previousName), project.projectName);
        showFailure(window, QStringLiteral("The project could not be saved."), error);
        return false;
    }
    setTitle(window);
    return true;
}

// Before the project is replaced: true when the program may go on, that is the user
// wanted no save, or chose a file and the save succeeded.
bool offerToSave(QWidget* window) {
    if (!askSaveChanges()) return true;
    ChosenFile chosen = chooseFile(window, FileKind::projectSave);
    return chosen.ok && saveAs(window, chosen);
}

}  // namespace

const std::string& rememberedFolder(FileKind kind) {
    return rememberedFolders[static_cast<int>(kind)];
}

void forgetRememberedFolders() {
    for (std::string& folder : rememberedFolders)
        folder.clear();
}

ChosenFile chooseFile(QWidget* window, FileKind kind) {
    const FileDialogKind& wording = fileDialogs[static_cast<int>(kind)];
    std::string& folder = rememberedFolders[static_cast<int>(kind)];
    if (folder.empty()) folder = dataPaths.dialogStartFolder;

    QFileDialog dialog(owner(window), QString::fromLatin1(wording.title),
                       QString::fromStdString(folder));
    // Qt's own dialog everywhere, so that the default extension and the filters behave
    // the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (wording.open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setNameFilters(
        {QString::fromLatin1(wording.filters[0]), QString::fromLatin1(wording.filters[1])});
    dialog.selectNameFilter(QString::fromLatin1(wording.filters[0]));
    dialog.setDefaultSuffix(QString::fromLatin1(wording.suffix));

    ChosenFile chosen;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return chosen;
    QFileInfo file(dialog.selectedFiles().constFirst());
    chosen.ok = true;
    chosen.path = file.absoluteFilePath().toStdString();
    chosen.fileName = file.fileName().toStdString();
    chosen.folder = file.absolutePath().toStdString();
    if (chosen.folder.empty() || chosen.folder.back() != '/') chosen.folder.push_back('/');
    folder = chosen.folder;
    return chosen;
}

void newProject() {
    if (!offerToSave(mainWindow)) return;
    std::string error;
    if (!loadDefaultProject(&error))
        showFailure(mainWindow, QStringLiteral("The default project could not be loaded."), error);
    setTitle(mainWindow);
    // The poll sees no change after a load; the open views are shown the new project now.
    redrawAllViews(nullptr);
}

void openProject(QWidget* window) {
    if (!offerToSave(window)) return;
    ChosenFile chosen = chooseFile(window, FileKind::projectLoad);
    if (!chosen.ok) return;
    std::string error;
    if (!loadProject(chosen.path, chosen.fileName, &error))
        showFailure(window, QStringLiteral("The project could not be loaded."), error);
    else
        redrawAllViews(nullptr);
    setTitle(window);
}

void saveProjectAs(QWidget* window) {
    ChosenFile chosen = chooseFile(window, FileKind::projectSave);
    if (chosen.ok) saveAs(window, chosen);
}

bool askSaveChanges() {
    if (!differsFromSaved()) return false;
    int language = Language >= 0 && Language < 3 ? Language : 0;
    return askYesNo(mainWindow, QString::fromUtf8(saveQuestions[language]));
}

bool endProgram(QWidget* window) {
    if (askSaveChanges()) {
        ChosenFile chosen = chooseFile(window, FileKind::projectSave);
        // A failed save would lose the changes: the program stays open instead.
        if (chosen.ok && !saveAs(window, chosen)) return false;
    }
    QCoreApplication::quit();
    return true;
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
    }
    if (window->tickCounter > 5) window->tickCounter = 5;
    if (differsFromComputed()) {
        recomputeAndRedraw();
        takeComputedSnapshot();
    }
}

void recomputeAndRedraw() {
    harmonicCount = maxHarmonics;
    runCalculation();
    harmonicCount = restingHarmonicCount;
    redrawAllViews(nullptr);
}

void redrawAllViews(QWidget* except) {
    for (int slot : redrawOrder) {
        QWidget* window = slotWindow(slot);
        if (!window || (window == except && slot != summarySlot)) continue;
        if (auto* view = dynamic_cast<RedrawnView*>(window)) view->redrawView();
    }
}

void setTitle(QWidget* window) {
    QWidget* target = owner(window);
    if (!target) return;
    target->setWindowTitle(QStringLiteral("zenthara 3.0 - %1")
                               .arg(recordText(project.projectName, sizeof project.projectName)));
}
