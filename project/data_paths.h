// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the program finds its data and writes its own small files.
struct DataPaths {
    std::string applicationFolder;  // writable per-user folder: language and help caller files
    std::string dataFolder;         // holds the climate database, zone map, default project, help/
    std::string zoneMap;
    std::string climateDatabase;
    std::string defaultProject;
};

extern DataPaths dataPaths;

// What the program entry knows before the paths are set.
struct PathOptions {
    std::string startFolder;       // current directory at start-up; empty: read it
    std::string executableFolder;  // folder of the running program; empty: read /proc/self/exe
    std::string dataDirOption;     // --data-dir, empty when not given
};

extern PathOptions pathOptions;

inline constexpr const char* climateDatabaseFileName = "ZENTHARA.DB0";
inline constexpr const char* zoneMapFileName = "MAPZONES.MZO";
inline constexpr const char* defaultProjectFileName = "DEFAULT";

// The data folder: --data-dir, else ZENTHARA_DATA, else the start folder when it holds
// the climate database, else the installed folder next to the program
// (../share/zenthara), else the source tree's data/ of a development build, else the
// start folder.
std::string chooseDataFolder(const PathOptions& options, const char* environmentValue);

// The per-user configuration folder: $XDG_CONFIG_HOME/zenthara or ~/.config/zenthara.
std::string userConfigFolder();

// Fills dataPaths from pathOptions and the environment.
void examinePaths();

// Creates the application folder when it does not exist; false when that fails.
bool createApplicationFolder();
