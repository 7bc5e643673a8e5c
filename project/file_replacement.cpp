// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string folderOfPath(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int createTemporaryFile(const std::string& folder, std::string* path, std::string* error) {
    // Another writer's clean-up may take a temporary in the moment between its creation and
    // its lock, as one it thinks abandoned: the clean-up removes only what it holds locked,
    // so a temporary that is still there once this write holds its lock stays this write's.
    // One that went is replaced by a new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            (folder == "/" ? std::string() : folder) + "/" + saveTemporaryPrefix + "XXXXXX";
        // mkostemp opens with O_CREAT | O_EXCL: a name someone planted is never reused.
        int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            if (error) *error = std::strerror(errno);
            return -1;
        }
        // Waits for a clean-up that holds the lock just now; it gives it back at once. On a
        // file system without locks no clean-up can take the file either.
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat file;
        if (fstat(fd, &file) != 0 || file.st_nlink == 0) {
            close(fd);
            continue;
        }
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        if (path) *path = name;
        return fd;
    }
    if (error) *error = "another program keeps removing the temporary files in the folder";
    return -1;
}

void removeAbandonedTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::size_t prefixLength = std::strlen(saveTemporaryPrefix);
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, saveTemporaryPrefix, prefixLength) != 0) continue;
        int fd = openat(dirfd(dir), entry->d_name,
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat file;
        if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(dir), entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

FileReplacement::FileReplacement(const std::string& target) : target_(target) {
    int fd = createTemporaryFile(folderOfPath(target), &temporary_, &error_);
    if (fd < 0) return;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error_ = std::strerror(errno);
        close(fd);
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

FileReplacement::~FileReplacement() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool FileReplacement::commit() {
    if (!file_) return false;
    errno = 0;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok) error_ = std::strerror(errno != 0 ? errno : EIO);
    // Renamed while still open, so the lock holds until the file has its final name.
    if (ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error_ = std::strerror(errno);
    }
    if (ok) temporary_.clear();
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (ok && closed != 0) {
        ok = false;
        error_ = std::strerror(errno);
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    return ok;
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string* error) {
    FileReplacement replacement(path);
    std::string reason = replacement.error();
    bool ok = replacement.file() != nullptr;
    if (ok && std::fwrite(bytes.data(), 1, bytes.size(), replacement.file()) != bytes.size()) {
        // Not committed: the temporary goes, the file that was there stays.
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && !replacement.commit()) {
        ok = false;
        reason = replacement.error();
    }
    if (!ok && error) *error = "cannot write " + path + ": " + reason;
    return ok;
}
