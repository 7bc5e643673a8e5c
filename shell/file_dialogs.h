// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five file dialogs of the program (project load, project save, report, report as PDF,
// the import of a weather file), each of which remembers the folder of the file last chosen in it.

#include <string>

class QWidget;

enum class FileKind { projectLoad, projectSave, report, weatherFile, reportPdf };

struct ChosenFile {
    bool ok = false;
    std::string path;      // the full path (UTF-8)
    std::string fileName;  // the part after the folder, with its extension
    std::string folder;    // the part up to and including the last "/"
};

// The file dialog of the kind, owned by owner. It opens in startFolder when one is given
// (the current project's), else in the dialog start folder at first and afterwards in the
// folder of the file last chosen in it.
ChosenFile chooseFile(QWidget* owner, FileKind kind, const std::string& startFolder = {});

// The folder the dialog of the kind opens in next (empty before its first use).
const std::string& rememberedFolder(FileKind kind);
void forgetRememberedFolders();
