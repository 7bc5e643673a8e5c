// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "project/data_paths.h"

namespace {

struct FileDialogKind {
    bool open;
    const char* title;
    const char* filters[2];
    const char* suffix;
};

// English in every language. "All files" shows every file, with or without a dot.
constexpr FileDialogKind fileDialogs[5] = {
    {true, "Load Zenthara project", {"ZNT Files (*.znt)", "All files (*)"}, "znt"},
    {false, "Save Zenthara project", {"ZNT files (*.znt)", "All the files (*)"}, "znt"},
    {false, "Save Zenthara report", {"HTML files (*.html)", "All the files (*)"}, "html"},
    {true, "Import weather file", {"EPW weather files (*.epw)", "All files (*)"}, "epw"},
    {false, "Save Zenthara report as PDF", {"PDF files (*.pdf)", "All files (*)"}, "pdf"},
};

std::string rememberedFolders[5];

}  // namespace

const std::string& rememberedFolder(FileKind kind) {
    return rememberedFolders[static_cast<int>(kind)];
}

void forgetRememberedFolders() {
    for (std::string& folder : rememberedFolders)
        folder.clear();
}

ChosenFile chooseFile(QWidget* owner, FileKind kind, const std::string& startFolder) {
    const FileDialogKind& wording = fileDialogs[static_cast<int>(kind)];
    std::string& folder = rememberedFolders[static_cast<int>(kind)];
    if (folder.empty()) folder = dataPaths.dialogStartFolder;

    QFileDialog dialog(owner, QString::fromLatin1(wording.title),
                       QString::fromStdString(startFolder.empty() ? folder : startFolder));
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
