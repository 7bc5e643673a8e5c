// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files the program writes besides a project (the configuration, language and help
// caller files, the recovery path, the report and its pictures) are written so that a
// failed or killed write harms nothing and nothing planted beside them is followed: the
// bytes go to a temporary file created exclusively (O_CREAT | O_EXCL) in the target's
// folder, which is then renamed over the target. Whatever stood at the target (an older
// file, a link, a FIFO) is replaced, never opened or written through.

#include <cstdio>
#include <string>
#include <string_view>

// The names of the temporary files start with this.
inline constexpr const char* saveTemporaryPrefix = ".zenthara-save-";

// Creates a temporary file in folder for writing, with the permissions of a new file
// (0666 less the umask) and locked for as long as its descriptor stays open; a temporary
// that another writer's clean-up removed before the lock held is replaced by a new one. Returns the
// descriptor and its path in *path, or -1 with the system's reason in *error.
int createTemporaryFile(const std::string& folder, std::string* path, std::string* error);

// Removes the temporary files that writes into folder left when they were killed: this
// user's regular files with the prefix that no running write holds locked.
void removeAbandonedTemporaries(const std::string& folder);

// The folder of a path ("." for a bare name, "/" for a file at the root).
std::string folderOfPath(const std::string& path);

// One replacement of the file at target: write to file(), then commit().
class FileReplacement {
  public:
    explicit FileReplacement(const std::string& target);
    // A temporary that was not committed is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The temporary, open for writing; nullptr when it could not be created.
    std::FILE* file() const { return file_; }
    // Flushes the temporary and renames it over the target. False when creating,
    // writing or renaming failed; error() then gives the system's reason.
    bool commit();
    const std::string& error() const { return error_; }

  private:
    std::string target_;
    std::string temporary_;
    std::string error_;
    std::FILE* file_ = nullptr;
};

// Replaces the file at path by one holding bytes. False with "cannot write PATH: reason"
// in *error; the file that was there is then untouched.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
