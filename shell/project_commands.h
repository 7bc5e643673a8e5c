#pragma once

// The commands that replace, load and save the project in the windowed program, the
// question before unsaved changes are lost, and the window title that names the project.
// Each takes the window that owns its dialogs and carries the title.

class QWidget;

// Command New: the default project under the name NEW. Unsaved changes are offered for
// saving first; a cancelled save keeps the current project.
void newProject(QWidget* window);
// Command Load: a project file chosen by the user, after the same offer.
void openProject(QWidget* window);
// Command Save: always asks for the file; the project takes the file's name.
void saveProjectAs(QWidget* window);

// The save question, owned by window; false without asking when the project is unchanged.
bool askSaveChanges(QWidget* window);

// Command Exit and the closing of the main window: offers to save a changed project and
// ends the program. Returns false (the program goes on) only when the save failed.
bool endProgram(QWidget* window);

// The window's title: "zenthara 3.0 - " and the project's name.
void setTitle(QWidget* window);
