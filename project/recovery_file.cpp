// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/recovery_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "project/data_paths.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/file_replacement.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/regular_file.h"

namespace {

// The saved snapshot while the recovery file is loaded through loadProjectImage, which
// takes it; fixed storage, as the record's size is too large for the stack.
ProjectRecord keptSaved;

// The recovery file as read, its record image and any extension of values, checked before
// it reaches the live project.
struct RecoveryImage {
    ProjectRecord record;
    std::uint8_t extension[extraValuesCapacity];
};
static_assert(offsetof(RecoveryImage, extension) == sizeof(ProjectRecord));
RecoveryImage recoveryImage;

// The path file holds one path; anything longer is no path of this program's.
constexpr std::size_t pathFileCapacity = 4096;

bool isRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Reads a regular file of at most capacity bytes into bytes; a larger one is refused
// with tooLarge as the message. The buffer is never sized from the file, so a huge file
// is refused before anything is read.
bool readAtMost(const std::string& path, char* bytes, std::size_t capacity, std::size_t* got,
                const std::string& tooLarge, std::string* error) {
    RegularFile opened = openRegularFile(path, error);
    if (!opened.file) return false;
    if (opened.size > static_cast<long long>(capacity)) {
        std::fclose(opened.file);
        if (error) *error = tooLarge;
        return false;
    }
    *got = std::fread(bytes, 1, capacity, opened.file);
    const bool ok = !std::ferror(opened.file);
    std::fclose(opened.file);
    if (!ok && error) *error = "Cannot read " + path;
    return ok;
}

bool isThere(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace

std::string recoveryFilePath() {
    return dataPaths.applicationFolder + "/recovery.znt";
}

std::string recoveryPathFilePath() {
    return dataPaths.applicationFolder + "/recovery.path";
}

bool writeRecoveryFile(const std::string& projectPath, std::string* error) {
    if (!createApplicationFolder()) {
        if (error) *error = "Cannot create the folder " + dataPaths.applicationFolder;
        return false;
    }
    return writeProjectFile(recoveryFilePath(), error) &&
           replaceFile(recoveryPathFilePath(), projectPath, error);
}

bool recoveryFileExists() {
    return isRegularFile(recoveryFilePath());
}

bool loadRecoveryFile(std::string* projectPath, std::string* error, std::string* warning) {
    if (warning) warning->clear();
    const std::string path = recoveryFilePath();
    std::size_t got = 0;
    // A file larger than a project is no project, as one smaller is.
    const std::string noProject =
        "The file " + path + " is not a Zenthara project (a project file holds " +
        std::to_string(sizeof(ProjectRecord)) + " bytes, followed by at most " +
        std::to_string(extraValuesCapacity) + " bytes of extra values)";
    if (!readAtMost(path, reinterpret_cast<char*>(&recoveryImage), sizeof recoveryImage, &got,
                    noProject, error))
        return false;
    keptSaved = savedSnapshot;
    const ExtraValues keptSavedExtras = savedExtras;
    if (!loadProjectImage(&recoveryImage, got, path, "recovery", error)) return false;
    // The project's own name, not the recovery file's.
    std::memcpy(project.projectName, recoveryImage.record.projectName, sizeof project.projectName);
    project.projectName[sizeof project.projectName - 1] = '\0';
    savedSnapshot = keptSaved;
    savedExtras = keptSavedExtras;
    if (projectPath) {
        projectPath->clear();
        static char text[pathFileCapacity];
        // Without its path the project is recovered as a new one; a path file that is
        // there but cannot be used is said.
        const std::string file = recoveryPathFilePath();
        std::string problem;
        if (readAtMost(file, text, sizeof text, &got,
                       "The file " + file + " is larger than a file path (" +
                           std::to_string(sizeof text) + " bytes)",
                       &problem))
            projectPath->assign(text, got);
        else if (warning && isThere(file))
            *warning = problem + "; the project is recovered as a new one.";
    }
    return true;
}

void removeRecoveryFile() {
    unlink(recoveryFilePath().c_str());
    unlink(recoveryPathFilePath().c_str());
}
