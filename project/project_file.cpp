// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/conventional_systems.h"
#include "project/data_paths.h"
#include "project/default_project.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/file_replacement.h"
#include "project/project_record.h"
#include "project/record_check.h"
#include "project/regular_file.h"
#include "project/text_encoding.h"

namespace {

bool loadingDefaultProject = false;

// The file is read here first, so that a file of the wrong size leaves the live
// record untouched: the record image, then room for the largest extension of values and
// one byte more, which tells a longer file from one that fits. Static: nothing this large
// is allocated while the program runs.
struct LoadBuffer {
    ProjectRecord record;
    std::uint8_t extension[extraValuesCapacity + 1];
};
static_assert(offsetof(LoadBuffer, extension) == sizeof(ProjectRecord));
LoadBuffer loadBuffer;
constexpr std::size_t largestProjectFile = sizeof(ProjectRecord) + extraValuesCapacity;

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

std::string systemMessage() {
    return std::strerror(errno);
}

}  // namespace

bool loadProject(const std::string& path, std::string_view fileName, std::string* error,
                 std::string* warning) {
    std::string problem;
    RegularFile opened = openRegularFile(path, &problem);
    if (!opened.file) {
        setError(error, "The project file cannot be opened: " + problem);
        return false;
    }
    // A file far larger than a project is refused before anything is read.
    const bool tooLarge = opened.size > static_cast<long long>(largestProjectFile);
    std::size_t got = 0;
    if (!tooLarge) got = std::fread(&loadBuffer, 1, sizeof loadBuffer, opened.file);
    bool failed = std::ferror(opened.file) != 0;
    std::fclose(opened.file);
    if (failed) {
        setError(error, "Cannot read the project file " + path);
        return false;
    }
    return loadProjectImage(&loadBuffer, tooLarge ? sizeof loadBuffer : got, path, fileName, error,
                            warning);
}

bool loadProjectImage(const void* bytes, std::size_t size, const std::string& path,
                      std::string_view fileName, std::string* error, std::string* warning) {
    if (warning) warning->clear();
    if (size < sizeof(ProjectRecord) || size > largestProjectFile) {
        setError(error, "The file " + path + " is not a Zenthara project (a project file holds " +
                            std::to_string(sizeof(ProjectRecord)) + " bytes, followed by at most " +
                            std::to_string(extraValuesCapacity) + " bytes of extra values)");
        return false;
    }
    if (bytes != &loadBuffer) std::memcpy(&loadBuffer, bytes, size);
    ProjectRecord& image = loadBuffer.record;
    // A value that is no number would run through the whole calculation; such a file
    // is damaged, and the record is left as it was.
    if (std::string field = firstNonFiniteInput(image); !field.empty()) {
        setError(error,
                 "The file " + path + " is damaged: its field " + field + " holds no number");
        return false;
    }
    clearRecomputedResults(image);
    std::memcpy(&project, &image, sizeof(ProjectRecord));
    // The extension's faults never refuse the file: its image is whole.
    const std::vector<std::string> extensionFaults =
        takeProjectExtension(std::span(loadBuffer.extension, size - sizeof(ProjectRecord)));

    std::string_view name = fileName.substr(0, fileName.find('.'));
    writeFixedText(project.projectName, sizeof project.projectName, name);

    if (loadingDefaultProject) {
        project.detailedSkinDefined = 0;
        project.detailedSkinEdited = 0;
    }
    // A project saved before the conventional systems existed holds 0 there.
    if (project.fProtThreshold <= 0.0f) repairConventionalSystems();

    // Out-of-range values stay as they are (the user sees and corrects them in the
    // windows); the calculation's guards keep the results finite.
    if (warning) {
        std::vector<std::string> outside = inputsOutsideRanges(project);
        if (!outside.empty()) {
            *warning = "The project " + path +
                       " holds values outside the ranges the windows allow or that no building has "
                       "(kept as they are): ";
            for (std::size_t i = 0; i < outside.size(); ++i)
                *warning += (i ? "; " : "") + outside[i];
        }
        if (!extensionFaults.empty()) {
            if (!warning->empty()) *warning += ". ";
            *warning +=
                "The project " + path + " was read whole, but not all of its extra values: ";
            for (std::size_t i = 0; i < extensionFaults.size(); ++i)
                *warning += (i ? "; " : "") + extensionFaults[i];
        }
    }

    takeSavedSnapshot();
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    // The total the summary panel shows, stored now: left to the panel's first redraw it
    // would make a project just loaded count as changed.
    storeTotalConsumption();
    takeSavedSnapshot();
    takeComputedSnapshot();
    return true;
}

void nameProjectAfterSavedFile(std::string_view fileName) {
    writeFixedText(project.projectName, sizeof project.projectName, fileName);
}

namespace {

// The file a save to path writes: path itself, or the end of its chain of links.
std::string linkTarget(const std::string& path) {
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link;
        if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        char buffer[4096];
        ssize_t length = readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0) break;
        std::string next(buffer, static_cast<std::size_t>(length));
        target = next.front() == '/' ? next : folderOfPath(target) + "/" + next;
    }
    return target;
}

// Makes the rename durable. A file system that cannot sync a folder says EINVAL.
bool syncFolder(const std::string& folder, std::string& message) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        message = systemMessage();
        return false;
    }
    bool ok = fsync(fd) == 0 || errno == EINVAL;
    if (!ok) message = systemMessage();
    close(fd);
    return ok;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t left) {
    while (left > 0) {
        ssize_t written = write(fd, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool writeProjectFile(const std::string& path, std::string* error) {
    const std::string target = linkTarget(path);
    struct stat existing;
    const bool replacing = stat(target.c_str(), &existing) == 0;
    // Only a file that is not there yet may be created; a link that leads round in a
    // circle (ELOOP) or a path that cannot be examined is reported, never replaced.
    if (!replacing && errno != ENOENT) {
        setError(error, "Cannot write the project file " + path + ": " + systemMessage());
        return false;
    }
    if (replacing) {
        if (!S_ISREG(existing.st_mode)) {
            setError(error, "Cannot write the project file " + path + ": it is not a regular file");
            return false;
        }
        // Root may write anything, so a file without any write permission counts as
        // read-only for everyone.
        if (access(target.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0) {
            setError(error, "The project file " + path +
                                " is read-only or you may not write it; it was not replaced");
            return false;
        }
    }
    const std::string folder = folderOfPath(target);
    removeAbandonedTemporaries(folder);
    std::string temporary, reason;
    int fd = createTemporaryFile(folder, &temporary, &reason);
    if (fd < 0) {
        setError(error, "Cannot write the project file " + path + ": " + reason);
        return false;
    }
    // A new file has the usual permissions; a replaced file keeps its own and, where
    // the user may give it, its owner.
    if (replacing) {
        [[maybe_unused]] int owned = fchown(fd, existing.st_uid, existing.st_gid);
        fchmod(fd, existing.st_mode & 07777);
    }

    // The plain image unless the project holds something beyond it.
    const std::vector<std::uint8_t> extension = projectExtension();
    bool ok =
        writeAll(fd, reinterpret_cast<const unsigned char*>(&project), sizeof(ProjectRecord)) &&
        writeAll(fd, extension.data(), extension.size());
    std::string message = ok ? std::string() : systemMessage();
    if (ok && fsync(fd) != 0) {
        ok = false;
        message = systemMessage();
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        message = systemMessage();
    }
    if (!ok) unlink(temporary.c_str());
    // Closed only now, so the lock holds until the file has its final name; the fsync
    // above has already reported any write error.
    close(fd);
    if (ok && !syncFolder(folder, message)) ok = false;
    if (!ok) {
        setError(error, "Cannot write the project file " + path + ": " + message);
        return false;
    }
    return true;
}

bool saveProject(const std::string& path, std::string* error) {
    if (!writeProjectFile(path, error)) return false;
    takeSavedSnapshot();
    takeComputedSnapshot();
    return true;
}

bool loadDefaultProject(std::string* error) {
    loadingDefaultProject = true;
    std::string why;
    bool ok = loadProject(dataPaths.defaultProject, "NEW.ZNT", &why);
    loadingDefaultProject = false;
    if (ok) return true;
    // The program's own default project stands in, so that neither the start-up nor
    // New leaves an empty record behind.
    buildDefaultProject();
    takeSavedSnapshot();
    takeComputedSnapshot();
    setError(error, why + ". The program's own default project is used instead.");
    return false;
}
