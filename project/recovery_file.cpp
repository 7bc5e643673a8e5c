#include "project/recovery_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/regular_file.h"

namespace {

// The saved snapshot while the recovery file is loaded through loadProjectImage, which
// takes it; fixed storage, as the record's size is too large for the stack.
ProjectRecord keptSaved;

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            if (error) *error = "Cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = "Cannot write " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The whole file, read only when it is a regular file (never blocking on a FIFO).
bool readWhole(const std::string& path, std::vector<char>* bytes, std::string* error) {
    RegularFile opened = openRegularFile(path, error);
    if (!opened.file) return false;
    bytes->resize(static_cast<std::size_t>(opened.size));
    bool ok = std::fread(bytes->data(), 1, bytes->size(), opened.file) == bytes->size();
    std::fclose(opened.file);
    if (!ok && error) *error = "Cannot read " + path;
    return ok;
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
           writeText(recoveryPathFilePath(), projectPath, error);
}

bool recoveryFileExists() {
    return isRegularFile(recoveryFilePath());
}

bool loadRecoveryFile(std::string* projectPath, std::string* error) {
    const std::string path = recoveryFilePath();
    std::vector<char> bytes;
    if (!readWhole(path, &bytes, error)) return false;
    keptSaved = savedSnapshot;
    if (!loadProjectImage(bytes.data(), bytes.size(), path, "recovery", error)) return false;
    // The project's own name, not the recovery file's.
    std::memcpy(project.projectName, bytes.data() + offsetof(ProjectRecord, projectName),
                sizeof project.projectName);
    project.projectName[sizeof project.projectName - 1] = '\0';
    savedSnapshot = keptSaved;
    if (projectPath) {
        std::vector<char> text;
        // Without its path the project is recovered as a new one.
        if (readWhole(recoveryPathFilePath(), &text, nullptr))
            projectPath->assign(text.begin(), text.end());
        else
            projectPath->clear();
    }
    return true;
}

void removeRecoveryFile() {
    unlink(recoveryFilePath().c_str());
    unlink(recoveryPathFilePath().c_str());
}
