#pragma once

// The project's life in the windowed program: New, Load, Save, the question before
// unsaved changes are lost, the window title, and the poll that recomputes the project
// whenever the record has changed and redraws the open views.

#include <string>

class QWidget;
class MainWindow;

enum class FileKind { projectLoad, projectSave, report };

struct ChosenFile {
    bool ok = false;
    std::string path;      // the full path (UTF-8)
    std::string fileName;  // the part after the folder, with its extension
    std::string folder;    // the part up to and including the last "/"
};

// The file dialogs of the three kinds, owned by owner. Each remembers its folder: the
// dialog start folder at first, afterwards the folder of the file last chosen in it.
ChosenFile chooseFile(QWidget* owner, FileKind kind);

// The folder the dialog of the kind opens in next (empty before its first use).
const std::string& rememberedFolder(FileKind kind);
void forgetRememberedFolders();

// Command New: the default project under the name NEW. Unsaved changes are offered for
// saving first; a cancelled save keeps the current project.
void newProject();
// Command Load: a project file chosen by the user, after the same offer.
void openProject(QWidget* window);
// Command Save: always asks for the file; the project takes the file's name.
void saveProjectAs(QWidget* window);

// The save question; false without asking when the project is unchanged.
bool askSaveChanges();

// Command Exit and the closing of the main window: offers to save a changed project and
// ends the program. Returns false (the program goes on) only when the save failed.
bool endProgram(QWidget* window);

// The main window's poll, every 50 ms: the start-up steps of its first ticks, then a
// calculation whenever the record differs from the computed snapshot.
void onTick(MainWindow* window);

// The calculation with 113 harmonics, then the redraw of every open view.
void recomputeAndRedraw();

// Redraws the open views in their fixed order (shape, skin, interior, detailed data,
// summary panel, season graph), all but except; the summary panel always.
void redrawAllViews(QWidget* except);

// The main window's title: "zenthara 3.0 - " and the project's name.
void setTitle(QWidget* window);
