#include "project/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/data_paths.h"
#include "project/project_record.h"
#include "project/text_encoding.h"

namespace {

bool loadingDefaultProject = false;

// The file is read here first, so that a file of the wrong size leaves the live
// record untouched. Static: nothing is allocated while the program runs.
ProjectRecord loadBuffer;

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

std::string systemMessage() {
    return std::strerror(errno);
}

}  // namespace

void repairConventionalSystems() {
    project.fProtThreshold = 23.0f;
    project.heatingKind = 0;
    project.heatingSystemAbsent = 0;
    project.heatingEfficiency = 0.7f;
    project.heatingCustomEfficiency = 0.7f;
    project.coolingKind = 0;
    project.coolingSystemAbsent = 0;
    project.coolingEfficiency = 2.0f;
    project.coolingCustomEfficiency = 2.0f;
    project.hotWaterKind = 0;
    project.hotWaterSystemAbsent = 0;
    project.hotWaterEfficiency = 0.7f;
    project.hotWaterCustomEfficiency = 0.7f;
}

bool loadProject(const std::string& path, std::string_view fileName, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        setError(error, "Cannot open the project file " + path + ": " + systemMessage());
        return false;
    }
    // One byte more than the record tells a longer file from an exact one.
    static unsigned char extra;
    std::size_t got = std::fread(&loadBuffer, 1, sizeof(ProjectRecord), file);
    bool longer = got == sizeof(ProjectRecord) && std::fread(&extra, 1, 1, file) == 1;
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        setError(error, "Cannot read the project file " + path);
        return false;
    }
    if (got != sizeof(ProjectRecord) || longer) {
        setError(error, "The file " + path + " is not a Zenthara project (a project file holds " +
                            std::to_string(sizeof(ProjectRecord)) + " bytes)");
        return false;
    }
    std::memcpy(&project, &loadBuffer, sizeof(ProjectRecord));

    std::string_view name = fileName.substr(0, fileName.find('.'));
    writeFixedText(project.projectName, sizeof project.projectName, name);

    if (loadingDefaultProject) {
        project.detailedSkinDefined = 0;
        project.detailedSkinEdited = 0;
    }
    // A project saved before the conventional systems existed holds 0 there. A NaN
    // compares false and is kept, as stored.
    if (project.fProtThreshold <= 0.0f) repairConventionalSystems();

    takeSavedSnapshot();
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    takeSavedSnapshot();
    takeComputedSnapshot();
    return true;
}

bool saveProject(const std::string& path, std::string* error) {
    std::string folder = ".";
    if (auto slash = path.rfind('/'); slash != std::string::npos)
        folder = slash == 0 ? "/" : path.substr(0, slash);
    std::string temporary = (folder == "/" ? std::string() : folder) + "/.zenthara-save-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        setError(error, "Cannot write the project file " + path + ": " + systemMessage());
        return false;
    }
    // A new file gets the usual permissions; a replaced file keeps its own.
    struct stat existing;
    mode_t mode;
    if (stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);

    const auto* bytes = reinterpret_cast<const unsigned char*>(&project);
    std::size_t left = sizeof(ProjectRecord);
    bool ok = true;
    while (left > 0) {
        ssize_t written = write(fd, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    std::string message = ok ? std::string() : systemMessage();
    if (ok && fsync(fd) != 0) {
        ok = false;
        message = systemMessage();
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        message = systemMessage();
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        message = systemMessage();
    }
    if (!ok) {
        unlink(temporary.c_str());
        setError(error, "Cannot write the project file " + path + ": " + message);
        return false;
    }
    takeSavedSnapshot();
    takeComputedSnapshot();
    return true;
}

bool loadDefaultProject(std::string* error) {
    loadingDefaultProject = true;
    bool ok = loadProject(dataPaths.defaultProject, "NEW.ZNT", error);
    loadingDefaultProject = false;
    return ok;
}
