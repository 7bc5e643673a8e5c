// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

// A data or project file opened for reading, with its size.
struct RegularFile {
    std::FILE* file = nullptr;  // nullptr when the path is no readable regular file
    long long size = 0;         // bytes, as the file system reports them
};

// Opens path for reading only when it is a regular file. A FIFO, device, socket or
// folder is refused with a message in *error and never blocks the program: the path
// is examined before it is opened, and opened without blocking and examined again, so
// one swapped in between is refused as well. The caller closes the file.
RegularFile openRegularFile(const std::string& path, std::string* error = nullptr);

// Why path is no regular file to read, in the words of openRegularFile ("PATH is a pipe
// (FIFO), not a regular file", "PATH: No such file or directory"); empty for a regular
// file. Looks at the path without opening it.
std::string regularFileProblem(const std::string& path);

// True when both paths lead to one existing file (the same path, another path to it, a
// link or a hard link): a command never writes its output over a file it reads.
bool isSameFile(const std::string& first, const std::string& second);
