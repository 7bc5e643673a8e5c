// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands that replace, load and save the project in the windowed program, the
// question before unsaved changes are lost, and the window title that names the project.
// Each takes the window that owns its dialogs and carries the title.

#include <string>

class QWidget;

// Command New: the default project under the name NEW. Unsaved changes are offered for
// saving first; a cancelled save keeps the current project.
void newProject(QWidget* window);
// Command Load: a project file chosen by the user, after the same offer.
void openProject(QWidget* window);
// Command Save as: always asks for the file, offering the project's name; the project
// takes the file's name.
void saveProjectAs(QWidget* window);
// Command Save: writes the project over the file it was loaded from or last saved to;
// asks as Save as does when there is none (a new project, a file since removed).
void saveCurrentProject(QWidget* window);
// The names the save dialogs offer: the project's ("project" for a new one), and the
// same with the report's extension (".html", ".pdf") in place of ".znt" for the report.
std::string suggestedProjectFile();
std::string suggestedReportFile(const char* extension = ".html");
// Loads the named file as Load does, with the same offer to save first and the same
// messages (a file given on the command line, a recent project). A file that is gone is
// dropped from the recent projects with a message.
void openProjectFile(QWidget* window, const std::string& path);

// Where the file dialogs open: the folder of the current project; empty for a new one.
std::string currentProjectFolder();

// The save question, owned by window: unchanged without asking when the project is
// unchanged; Escape and the close box cancel whatever asked.
enum class SaveAnswer { unchanged, save, discard, cancel };
SaveAnswer askSaveChanges(QWidget* window);

// Command Exit and the closing of the main window: offers to save a changed project and
// ends the program. Returns false (the program goes on, its recovery file kept) when the
// question was closed without an answer, the file choice was cancelled or the save
// failed. Asked once: the closing of the windows that ending the program brings about
// asks nothing more.
bool endProgram(QWidget* window);

// The file the project was last loaded from or saved to; empty for a new project.
const std::string& currentProjectPath();

// While the project has unsaved changes: writes the recovery file. True when it wrote.
bool autosaveIfChanged();
// At start-up, when a recovery file is there: asks whether to recover it; yes loads it
// (it keeps its name and counts as changed), no removes it, and closing the question
// keeps it for the next start. First removes the temporary files that killed writes
// left in the per-user folder.
void offerRecovery(QWidget* window);

// The window's title: "zenthara 3.0 - " and the project's name.
void setTitle(QWidget* window);
