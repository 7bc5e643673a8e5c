#include "project/recovery_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"

namespace {

// Copies of the snapshots while the recovery file is written through saveProject, which
// takes both; fixed storage, as the record's size is too large for the stack.
ProjectRecord keptSaved;
ProjectRecord keptComputed;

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
    keptSaved = savedSnapshot;
    keptComputed = computedSnapshot;
    bool ok = saveProject(recoveryFilePath(), error);
    savedSnapshot = keptSaved;
    computedSnapshot = keptComputed;
    return ok && writeText(recoveryPathFilePath(), projectPath, error);
}

bool recoveryFileExists() {
    return isRegularFile(recoveryFilePath());
}

bool loadRecoveryFile(std::string* projectPath, std::string* error) {
    const std::string path = recoveryFilePath();
    if (!isRegularFile(path)) {
        if (error) *error = "There is no recovery file " + path;
        return false;
    }
    std::vector<char> bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    keptSaved = savedSnapshot;
    if (!loadProjectImage(bytes.data(), bytes.size(), path, "recovery", error)) return false;
    // The project's own name, not the recovery file's.
    std::memcpy(project.projectName, bytes.data() + offsetof(ProjectRecord, projectName),
                sizeof project.projectName);
    project.projectName[sizeof project.projectName - 1] = '\0';
    savedSnapshot = keptSaved;
    if (projectPath) {
        projectPath->clear();
        if (isRegularFile(recoveryPathFilePath())) {
            std::ifstream file(recoveryPathFilePath(), std::ios::binary);
            projectPath->assign(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
        }
    }
    return true;
}

void removeRecoveryFile() {
    unlink(recoveryFilePath().c_str());
    unlink(recoveryPathFilePath().c_str());
}
