// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/data_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Works out where the program reads its data and keeps its per-user files. examinePaths copies
// pathOptions, fills in empty folders, lets chooseDataFolder pick the data folder and leaves the
// resulting paths in dataPaths. pathOptions must be set before that call, and
// createApplicationFolder needs it to have run, since it reads applicationFolder.
DataPaths dataPaths;
PathOptions pathOptions;

namespace {

bool holdsClimateDatabase(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_regular_file(
                                  std::filesystem::path(folder) / climateDatabaseFileName, ec);
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string currentFolder() {
    std::error_code ec;
    auto folder = std::filesystem::current_path(ec);
    return ec ? std::string(".") : folder.string();
}

// An unreadable link gives an empty string, which makes chooseDataFolder skip the installed
// folder.
std::string runningProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string chooseDataFolder(const PathOptions& options, const char* environmentValue) {
    // The option and the environment value are taken without looking for the database, so a
    // mistaken folder does not fall through to the next candidate.
    if (!options.dataDirOption.empty()) return options.dataDirOption;
    if (environmentValue && *environmentValue) return environmentValue;
    if (holdsClimateDatabase(options.startFolder)) return options.startFolder;
    if (!options.executableFolder.empty()) {
        // A program in /usr/bin gives /usr/bin/../share/zenthara, normalized to
        // /usr/share/zenthara.
        std::string installed =
            (std::filesystem::path(options.executableFolder) / ".." / "share" / "zenthara")
                .lexically_normal()
                .string();
        if (holdsClimateDatabase(installed)) return installed;
    }
#ifdef ZENTHARA_SOURCE_DATA_DIR
    if (holdsClimateDatabase(ZENTHARA_SOURCE_DATA_DIR)) return ZENTHARA_SOURCE_DATA_DIR;
#endif
    return options.startFolder;
}

std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and HOME is tried instead.
    if (xdg && *xdg == '/') return withSlash(xdg) + "zenthara";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".config/zenthara";
    return currentFolder();
}

void examinePaths() {
    PathOptions options = pathOptions;
    if (options.startFolder.empty()) options.startFolder = currentFolder();
    if (options.executableFolder.empty()) options.executableFolder = runningProgramFolder();
    dataPaths.applicationFolder = userConfigFolder();
    // Absolute, because the help caller page in the user's folder points into it.
    std::error_code ec;
    auto folder =
        std::filesystem::absolute(chooseDataFolder(options, std::getenv("ZENTHARA_DATA")), ec)
            .lexically_normal()
            .string();
    // The file names are appended as plain text below, so the slash must be there.
    dataPaths.dataFolder = withSlash(folder);
    dataPaths.zoneMap = dataPaths.dataFolder + zoneMapFileName;
    dataPaths.climateDatabase = dataPaths.dataFolder + climateDatabaseFileName;
    dataPaths.defaultProject = dataPaths.dataFolder + defaultProjectFileName;
}

bool createApplicationFolder() {
    std::error_code ec;
    std::filesystem::create_directories(dataPaths.applicationFolder, ec);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by whether the folder is there afterwards.
    return std::filesystem::is_directory(dataPaths.applicationFolder, ec);
}
