#include "shell/project_commands.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <string>

#include "project/project_file.h"
#include "project/project_record.h"
#include "shell/change_poll.h"
#include "shell/file_dialogs.h"
#include "shell/record_text.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"

namespace {

constexpr const char* saveQuestions[3] = {
    "The project has been changed\n\r do you wish to save the changes?\n\r",
    "El projecte ha cambiat\n\r¿desitja guardar els camvis?\n\r",
    "El proyecto ha cambiado\n\r ¿desea guardar los cambios?\n\r",
};

void showFailure(QWidget* window, const QString& what, const std::string& error) {
    QMessageBox::warning(window, QStringLiteral("Zenthara"),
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
    if (!askSaveChanges(window)) return true;
    ChosenFile chosen = chooseFile(window, FileKind::projectSave);
    return chosen.ok && saveAs(window, chosen);
}

}  // namespace

void newProject(QWidget* window) {
    if (!offerToSave(window)) return;
    std::string error;
    if (!loadDefaultProject(&error))
        showFailure(window, QStringLiteral("The default project could not be loaded."), error);
    setTitle(window);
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

bool askSaveChanges(QWidget* window) {
    if (!differsFromSaved()) return false;
    return askYesNo(window, QString::fromUtf8(localized(saveQuestions)));
}

bool endProgram(QWidget* window) {
    if (askSaveChanges(window)) {
        ChosenFile chosen = chooseFile(window, FileKind::projectSave);
        // A failed save would lose the changes: the program stays open instead.
        if (chosen.ok && !saveAs(window, chosen)) return false;
    }
    QCoreApplication::quit();
    return true;
}

void setTitle(QWidget* window) {
    if (!window) return;
    window->setWindowTitle(QStringLiteral("zenthara 3.0 - %1")
                               .arg(recordText(project.projectName, sizeof project.projectName)));
}
