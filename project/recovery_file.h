// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recovery file: while a project has unsaved changes the program writes it now and
// then to the per-user folder, with the path of the file it came from beside it, so that
// killing the program loses at most the last few minutes of work.

#include <string>

// recovery.znt and recovery.path in the application folder.
std::string recoveryFilePath();
std::string recoveryPathFilePath();

// Writes the live record and the project's file path (empty for a new project), each
// through a temporary file created beside it; the snapshots are not touched, so the
// project still counts as unsaved. False with a message in *error.
bool writeRecoveryFile(const std::string& projectPath, std::string* error = nullptr);

// True when a recovery file is there (a regular file).
bool recoveryFileExists();

// Loads the recovery file into the live record. The project keeps its own name and
// counts as changed: the saved snapshot stays what it was. *projectPath receives the path
// kept beside it. False with a message, and nothing changed, when it cannot be used: a
// file that is not exactly a project's size is refused before it is read. A path file
// that is there but unusable (larger than 4 KiB, not a regular file) leaves the project
// recovered as a new one, with the reason in *warning.
bool loadRecoveryFile(std::string* projectPath, std::string* error = nullptr,
                      std::string* warning = nullptr);

// Removes both files; nothing happens when they are not there.
void removeRecoveryFile();
