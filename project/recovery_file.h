#pragma once

// The recovery file: while a project has unsaved changes the program writes it now and
// then to the per-user folder, with the path of the file it came from beside it, so that
// killing the program loses at most the last few minutes of work.

#include <string>

// recovery.znt and recovery.path in the application folder.
std::string recoveryFilePath();
std::string recoveryPathFilePath();

// Writes the live record and the project's file path (empty for a new project), each
// through a temporary file; the snapshots are not touched, so the project still counts as
// unsaved. False with a message in *error.
bool writeRecoveryFile(const std::string& projectPath, std::string* error = nullptr);

// True when a recovery file is there (a regular file).
bool recoveryFileExists();

// Loads the recovery file into the live record. The project keeps its own name and
// counts as changed: the saved snapshot stays what it was. *projectPath receives the path
// kept beside it. False with a message, and nothing changed, when it cannot be used.
bool loadRecoveryFile(std::string* projectPath, std::string* error = nullptr);

// Removes both files; nothing happens when they are not there.
void removeRecoveryFile();
