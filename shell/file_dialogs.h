// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five file dialogs of the program (project load, project save, report, the import of
// a weather file, the report as PDF). The two project dialogs share the folder last used;
// the two reports share theirs, and the weather file remembers its own.

#include <string>

class QWidget;

enum class FileKind { projectLoad, projectSave, report, weatherFile, reportPdf };

struct ChosenFile {
    bool ok = false;
    std::string path;      // the full path (UTF-8)
    std::string fileName;  // the part after the folder, with its extension
    std::string folder;    // the part up to and including the last "/"
};

// The file dialog of the kind, owned by owner, titled in the current language. It opens
// in the folder of the file last chosen in a dialog of its kind; before the first choice in
// startFolder when one is given (the current project's), else in the user's documents
// folder. A save dialog offers suggestedName (UTF-8) as the file's name.
ChosenFile chooseFile(QWidget* owner, FileKind kind, const std::string& startFolder = {},
                      const std::string& suggestedName = {});

// The folder the dialog of the kind opens in next (empty before its first use).
const std::string& rememberedFolder(FileKind kind);
void forgetRememberedFolders();
// The folder the dialogs open in before any choice: the user's documents folder, or the
// home folder where the desktop names none.
std::string documentsFolder();
