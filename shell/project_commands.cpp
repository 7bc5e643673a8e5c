// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/project_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <string>

#include "project/data_paths.h"
#include "project/file_replacement.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/recovery_file.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/edit_history.h"
#include "shell/file_dialogs.h"
#include "shell/record_text.h"
#include "shell/ui_text.h"
#include "shell/user_settings.h"
#include "shell/yes_no_dialog.h"

namespace {

constexpr const char* saveQuestions[3] = {
    "The project has changed.\n\rDo you want to save the changes?\n\r",
    "El projecte ha canviat.\n\rVol guardar els canvis?\n\r",
    "El proyecto ha cambiado.\n\r¿Desea guardar los cambios?\n\r",
};

constexpr const char* recoveryQuestions[3] = {
    "Zenthara stopped without saving\n\ra changed project.\n\rDo you want to recover it?\n\r",
    "Zenthara es va aturar sense guardar\n\run projecte canviat.\n\rVol recuperar-lo?\n\r",
    "Zenthara se detuvo sin guardar\n\run proyecto cambiado.\n\r¿Desea recuperarlo?\n\r",
};

// What went wrong, before the reason the file layer gives.
constexpr const char* saveFailedTexts[3] = {"The project could not be saved.",
                                            "No s'ha pogut guardar el projecte.",
                                            "No se ha podido guardar el proyecto."};
constexpr const char* loadFailedTexts[3] = {"The project could not be loaded.",
                                            "No s'ha pogut carregar el projecte.",
                                            "No se ha podido cargar el proyecto."};
constexpr const char* defaultFailedTexts[3] = {"The default project could not be loaded.",
                                               "No s'ha pogut carregar el projecte per defecte.",
                                               "No se ha podido cargar el proyecto por defecto."};
constexpr const char* recoveryFailedTexts[3] = {"The project could not be recovered.",
                                                "No s'ha pogut recuperar el projecte.",
                                                "No se ha podido recuperar el proyecto."};

std::string projectPath;

void showFailure(QWidget* window, const QString& what, const std::string& error) {
    QMessageBox::warning(window, QStringLiteral("Zenthara"),
                         what + QLatin1Char('\n') + QString::fromStdString(error));
}

// Saves under the chosen file, the project taking the file's name. A failed save keeps
// the old name, so the project still counts as unsaved.
bool saveAs(QWidget* window, const ChosenFile& chosen) {
    // What was committed last goes into the file computed, and the history's saved state
    // is the file's.
    commitEdit();
    char previousName[sizeof project.projectName];
    std::copy(std::begin(project.projectName), std::end(project.projectName), previousName);
    nameProjectAfterSavedFile(chosen.fileName);
    std::string error;
    if (!saveProject(chosen.path, &error)) {
        std::copy(std::begin(previousName), std::end(previousName), project.projectName);
        showFailure(window, localString(saveFailedTexts), error);
        return false;
    }
    projectPath = chosen.path;
    rememberRecentProject(QString::fromStdString(chosen.path));
    removeRecoveryFile();
    markEditHistorySaved();
    setTitle(window);
    return true;
}

// Loads the file after the offer to save has been made.
void loadChosen(QWidget* window, const std::string& path, const std::string& fileName) {
    std::string error, warning;
    if (!loadProject(path, fileName, &error, &warning)) {
        showFailure(window, localString(loadFailedTexts), error);
    } else {
        // Values no window would allow are kept; the user is told which they are.
        if (!warning.empty())
            QMessageBox::warning(window, QStringLiteral("Zenthara"),
                                 QString::fromStdString(warning));
        projectPath = path;
        rememberRecentProject(QString::fromStdString(path));
        removeRecoveryFile();
        redrawAllViews(nullptr);
        startEditHistory(true);
    }
    setTitle(window);
}

// Before the project is replaced: true when the program may go on, that is the user
// wanted no save, or chose a file and the save succeeded.
bool offerToSave(QWidget* window) {
    switch (askSaveChanges(window)) {
        case SaveAnswer::unchanged:
        case SaveAnswer::discard:
            return true;
        case SaveAnswer::cancel:
            return false;
        case SaveAnswer::save:
            break;
    }
    ChosenFile chosen =
        chooseFile(window, FileKind::projectSave, currentProjectFolder(), suggestedProjectFile());
    return chosen.ok && saveAs(window, chosen);
}

}  // namespace

void newProject(QWidget* window) {
    if (!offerToSave(window)) return;
    std::string error;
    if (!loadDefaultProject(&error)) showFailure(window, localString(defaultFailedTexts), error);
    projectPath.clear();
    removeRecoveryFile();
    // The poll sees no change after a load; the open views are shown the new project now.
    redrawAllViews(nullptr);
    startEditHistory(true);
    setTitle(window);
}

void openProject(QWidget* window) {
    if (!offerToSave(window)) return;
    ChosenFile chosen = chooseFile(window, FileKind::projectLoad, currentProjectFolder());
    if (chosen.ok) loadChosen(window, chosen.path, chosen.fileName);
}

void saveProjectAs(QWidget* window) {
    ChosenFile chosen =
        chooseFile(window, FileKind::projectSave, currentProjectFolder(), suggestedProjectFile());
    if (chosen.ok) saveAs(window, chosen);
}

void saveCurrentProject(QWidget* window) {
    // Only a project that came from a file has one to go back to.
    if (projectPath.empty() || !QFileInfo(QString::fromStdString(projectPath)).isFile()) {
        saveProjectAs(window);
        return;
    }
    ChosenFile same;
    const QFileInfo file(QString::fromStdString(projectPath));
    same.ok = true;
    same.path = projectPath;
    same.fileName = file.fileName().toStdString();
    same.folder = file.absolutePath().toStdString() + "/";
    saveAs(window, same);
}

std::string suggestedProjectFile() {
    QString name = recordText(project.projectName, sizeof project.projectName).trimmed();
    // The name of a project never saved says nothing about its file.
    if (name.isEmpty() || name == QLatin1String("NEW")) name = QStringLiteral("project");
    return name.toStdString();
}

std::string suggestedReportFile(const char* extension) {
    QString name = QString::fromStdString(suggestedProjectFile());
    if (name.endsWith(QLatin1String(".znt"), Qt::CaseInsensitive)) name.chop(4);
    return (name + QLatin1String(extension)).toStdString();
}

void openProjectFile(QWidget* window, const std::string& path) {
    QFileInfo file(QString::fromStdString(path));
    if (!file.exists()) {
        forgetRecentProject(QString::fromStdString(path));
        QMessageBox::warning(window, QStringLiteral("Zenthara"),
                             QStringLiteral("The project file %1 does not exist (any more); it "
                                            "has been removed from the recent projects.")
                                 .arg(file.filePath()));
        return;
    }
    if (!offerToSave(window)) return;
    loadChosen(window, file.absoluteFilePath().toStdString(), file.fileName().toStdString());
}

std::string currentProjectFolder() {
    if (projectPath.empty()) return std::string();
    return QFileInfo(QString::fromStdString(projectPath)).absolutePath().toStdString() + "/";
}

SaveAnswer askSaveChanges(QWidget* window) {
    if (projectUnchanged()) return SaveAnswer::unchanged;
    switch (askYesNoOrCancel(window, QString::fromUtf8(localized(saveQuestions)))) {
        case YesNoAnswer::yes:
            return SaveAnswer::save;
        case YesNoAnswer::no:
            return SaveAnswer::discard;
        case YesNoAnswer::cancelled:
            break;
    }
    return SaveAnswer::cancel;
}

bool endProgram(QWidget* window) {
    // Quitting closes the windows, and closing the main window asks to end the program:
    // the end already decided is not asked about again.
    static bool ending = false;
    if (ending) return true;
    // A cancelled file choice, like a failed save, would lose the changes: the program
    // stays open instead, with its recovery file.
    if (!offerToSave(window)) return false;
    // A normal end: what the user chose not to save is not offered back next time.
    removeRecoveryFile();
    ending = true;
    QCoreApplication::quit();
    ending = false;
    return true;
}

const std::string& currentProjectPath() {
    return projectPath;
}

bool autosaveIfChanged() {
    if (projectUnchanged()) return false;
    std::string error;
    if (!writeRecoveryFile(projectPath, &error)) {
        // Autosave runs in the background; a failure must not interrupt the user's work.
        qWarning("autosave: %s", error.c_str());
        return false;
    }
    return true;
}

void offerRecovery(QWidget* window) {
    // What a write into the user's folder that was killed (an autosave among them) left.
    removeAbandonedTemporaries(dataPaths.applicationFolder);
    if (!recoveryFileExists()) return;
    switch (askYesNoOrCancel(window, QString::fromUtf8(localized(recoveryQuestions)))) {
        case YesNoAnswer::yes:
            break;
        case YesNoAnswer::no:
            removeRecoveryFile();
            return;
        case YesNoAnswer::cancelled:
            // No answer: the work stays in the recovery file, offered again next time.
            return;
    }
    std::string error, warning, path;
    // A file that cannot be used stays too: only "no" discards it.
    if (!loadRecoveryFile(&path, &error, &warning)) {
        showFailure(window, localString(recoveryFailedTexts), error);
        return;
    }
    if (!warning.empty())
        QMessageBox::warning(window, QStringLiteral("Zenthara"), QString::fromStdString(warning));
    projectPath = path;
    redrawAllViews(nullptr);
    // The history starts at the recovered state, which no file holds.
    startEditHistory(false);
    setTitle(window);
}

void setTitle(QWidget* window) {
    if (!window) return;
    // "[*]" shows as "*" while the project has unsaved changes.
    window->setWindowTitle(QStringLiteral("zenthara 3.0 - %1[*]")
                               .arg(recordText(project.projectName, sizeof project.projectName)));
    window->setWindowModified(!projectUnchanged());
}
