// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/dialog_template.h"
#include "shell/ui_text.h"

namespace {

// Runs the program's file dialogs from one table: a FileKind is cast to an index into fileDialogs,
// whose row gives the wording, filter, suffix and slot in rememberedFolders. chooseFile reads that
// slot to pick the opening folder and writes it back only after an accepted choice, so kinds with
// the same slot number follow each other. The slots live in memory until the process ends or
// forgetRememberedFolders empties them.
struct FileDialogKind {
    bool open;
    const char* title[3];   // English, Catalan, Spanish (UTF-8)
    const char* filter[3];  // the kind's own files; "All files" follows it
    const char* suffix;
    int memory;  // the remembered folder it opens in and updates
};

// Shows every file, with or without a dot.
constexpr const char* allFiles[3] = {"All files (*)", "Tots els fitxers (*)",
                                     "Todos los archivos (*)"};
constexpr const char* projectFiles[3] = {
    "Zenthara projects (*.znt)", "Projectes de Zenthara (*.znt)", "Proyectos de Zenthara (*.znt)"};

// Rows stand in the order of FileKind, as the enum's value is the index: report is 2 and reads the
// third row. The last number must stay within rememberedFolders, 0 to 2.
constexpr FileDialogKind fileDialogs[5] = {
    {true,
     {"Load Zenthara project", "Carregar projecte de Zenthara", "Cargar proyecto de Zenthara"},
     {projectFiles[0], projectFiles[1], projectFiles[2]},
     "znt",
     0},
    {false,
     {"Save Zenthara project", "Guardar projecte de Zenthara", "Guardar proyecto de Zenthara"},
     {projectFiles[0], projectFiles[1], projectFiles[2]},
     "znt",
     0},
    {false,
     {"Save Zenthara report", "Guardar informe de Zenthara", "Guardar informe de Zenthara"},
     {"HTML files (*.html)", "Fitxers HTML (*.html)", "Archivos HTML (*.html)"},
     "html",
     1},
    {true,
     {"Import weather file", "Importar fitxer meteorològic", "Importar archivo meteorológico"},
     {"EPW weather files (*.epw)", "Fitxers meteorològics EPW (*.epw)",
      "Archivos meteorológicos EPW (*.epw)"},
     "epw",
     2},
    // The PDF report opens where the HTML report last went.
    {false,
     {"Save Zenthara report as PDF", "Guardar informe de Zenthara en PDF",
      "Guardar informe de Zenthara en PDF"},
     {"PDF files (*.pdf)", "Fitxers PDF (*.pdf)", "Archivos PDF (*.pdf)"},
     "pdf",
     1},
};

std::string rememberedFolders[3];

}  // namespace

// The reference is to the live slot, so a later chooseFile or forgetRememberedFolders changes what
// a caller still holds.
const std::string& rememberedFolder(FileKind kind) {
    return rememberedFolders[fileDialogs[static_cast<int>(kind)].memory];
}

void forgetRememberedFolders() {
    for (std::string& folder : rememberedFolders)
        folder.clear();
}

std::string documentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a folder that does not exist, hence the check on disk as well.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return folder.toStdString();
}

ChosenFile chooseFile(QWidget* owner, FileKind kind, const std::string& startFolder,
                      const std::string& suggestedName) {
    const FileDialogKind& wording = fileDialogs[static_cast<int>(kind)];
    std::string& folder = rememberedFolders[wording.memory];
    // startFolder counts only while the slot is empty: after a project loaded from /a/, a save
    // given /b/ still opens in /a/.
    const std::string opening = !folder.empty()        ? folder
                                : !startFolder.empty() ? startFolder
                                                       : documentsFolder();

    QFileDialog dialog(owner, localString(wording.title), QString::fromStdString(opening));
    // Qt's own dialog everywhere, so that the default extension and the filters behave
    // the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (wording.open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The name of an existing file is accepted without a question, so a caller that wants one
        // asks before writing.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QString filter = localString(wording.filter);
    dialog.setNameFilters({filter, localString(allFiles)});
    dialog.selectNameFilter(filter);
    // Completes a name typed without a dot: "house" becomes "house.znt".
    dialog.setDefaultSuffix(QString::fromLatin1(wording.suffix));
    if (!wording.open && !suggestedName.empty())
        dialog.selectFile(QString::fromStdString(suggestedName));

    ChosenFile chosen;
    // Cancelling returns ok false with empty strings and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return chosen;
    QFileInfo file(dialog.selectedFiles().constFirst());
    chosen.ok = true;
    chosen.path = file.absoluteFilePath().toStdString();
    chosen.fileName = file.fileName().toStdString();
    chosen.folder = file.absolutePath().toStdString();
    // absolutePath gives "/home/a" for "/home/a/house.znt", but "/" for a file in the root, which
    // must not get a second slash.
    if (chosen.folder.empty() || chosen.folder.back() != '/') chosen.folder.push_back('/');
    folder = chosen.folder;
    return chosen;
}
