#pragma once

#include <string>
#include <string_view>

// Loads a project file into the live record. fileName is the name the project is to
// bear (the file's name with extension, UTF-8); the project takes it up to its first
// ".". A file that cannot be read, or whose size is not that of the record, changes
// nothing and returns false with a message in *error. Runs the calculation.
bool loadProject(const std::string& path, std::string_view fileName, std::string* error = nullptr);

// Writes the live record to path through a temporary file in the same folder, so a
// failed save never destroys the previous file. Takes both snapshots only on success.
bool saveProject(const std::string& path, std::string* error = nullptr);

// Loads the default project of the data folder under the name "NEW", without the
// detailed skin surfaces the file may carry.
bool loadDefaultProject(std::string* error = nullptr);

// Values of the conventional systems written into a project saved without them.
void repairConventionalSystems();
