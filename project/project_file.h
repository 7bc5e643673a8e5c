// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "project/file_replacement.h"  // saveTemporaryPrefix

// Loads a project file into the live record. fileName is the name the project is to
// bear (the file's name with extension, UTF-8); the project takes it up to its first
// ".". A path that is no regular file, a file that cannot be read, whose size is not
// that of the record or whose inputs hold a value that is no number changes nothing
// and returns false with a message in *error. Inputs outside the ranges the windows
// allow are kept and listed in *warning (empty when there are none). The file's own
// results are not used: the calculation runs and writes them. The stored results it
// reads before writing (the shape's dimensions, the skin table, the solar efficiencies
// and the seasons' facade openings) are inputs of the file, kept and checked as such.
bool loadProject(const std::string& path, std::string_view fileName, std::string* error = nullptr,
                 std::string* warning = nullptr);

// The same for the bytes of a project file already in memory; path names it in the
// messages.
bool loadProjectImage(const void* bytes, std::size_t size, const std::string& path,
                      std::string_view fileName, std::string* error = nullptr,
                      std::string* warning = nullptr);

// Names the live project after the file it is saved as: the file's name with its
// extension (house.znt), fitted into the record's field. Every save names it so, from the
// window or the command line; a load names it without the extension.
void nameProjectAfterSavedFile(std::string_view fileName);

// Writes the live record to path through a temporary file in the same folder, so a
// failed save never destroys the previous file. A symbolic link is followed: its
// target is written; a link that leads round in a circle is reported and kept. A file
// the user may not write, or one marked read-only, is not replaced. The folder is synced
// after the rename, and temporary files that a killed save left in it are removed.
// Takes both snapshots only on success.
bool saveProject(const std::string& path, std::string* error = nullptr);
// The same write without the snapshots: a copy that is no save (the recovery file).
bool writeProjectFile(const std::string& path, std::string* error = nullptr);

// Loads the default project of the data folder under the name "NEW", without the
// detailed skin surfaces the file may carry. When DEFAULT is missing or cannot be
// used, the program's own default project (buildDefaultProject) stands in, and false
// is returned with the reason in *error; the record holds a default project either way.
bool loadDefaultProject(std::string* error = nullptr);
