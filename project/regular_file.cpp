// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Why a file of this kind cannot be read as data, or nullptr for a regular file.
const char* kindProblem(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

}  // namespace

RegularFile openRegularFile(const std::string& path, std::string* error) {
    RegularFile result;
    struct stat before;
    if (stat(path.c_str(), &before) != 0) {
        setError(error, path + ": " + std::strerror(errno));
        return result;
    }
    if (const char* problem = kindProblem(before.st_mode)) {
        setError(error, path + " " + problem);
        return result;
    }
    // O_NONBLOCK: a FIFO put in the file's place since the stat opens at once instead
    // of waiting for a writer; the fstat below then refuses it.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setError(error, path + ": " + std::strerror(errno));
        return result;
    }
    struct stat opened;
    if (fstat(fd, &opened) != 0) {
        setError(error, path + ": " + std::strerror(errno));
        close(fd);
        return result;
    }
    if (const char* problem = kindProblem(opened.st_mode)) {
        setError(error, path + " " + problem);
        close(fd);
        return result;
    }
    // Reads of a regular file never wait anyway; the flag is cleared for clarity.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    result.file = fdopen(fd, "rb");
    if (!result.file) {
        setError(error, path + ": " + std::strerror(errno));
        close(fd);
        return result;
    }
    result.size = static_cast<long long>(opened.st_size);
    return result;
}

std::string regularFileProblem(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return path + ": " + std::strerror(errno);
    if (const char* problem = kindProblem(status.st_mode)) return path + " " + problem;
    return {};
}

bool isSameFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
