// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/sweep_rows.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

// Lines gather up to this before they are written: few writes, and little held back when
// the sweep is cut short.
constexpr std::size_t batchBytes = 1 << 16;

}  // namespace

SweepRows::SweepRows(int fd) : fd_(fd) {}

bool SweepRows::header(std::string_view line) {
    if (failed()) return false;
    waiting_.append(line);
    return waiting_.size() < batchBytes || flush();
}

bool SweepRows::row(long long variant, std::string_view rest) {
    if (failed()) return false;
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, variant).ptr;
    waiting_.append(digits, static_cast<std::size_t>(end - digits));
    waiting_.append(rest);
    ++waitingRows_;
    const bool due = waiting_.size() >= batchBytes ||
                     std::chrono::steady_clock::now() - lastWrite_ >= std::chrono::seconds(1);
    return !due || flush();
}

bool SweepRows::flush() {
    if (failed()) return false;
    // Where the batch begins in a regular file, so that a batch written in part can be
    // taken back out; -1 for a pipe or a terminal, whose reader has what it got.
    struct stat file;
    const off_t start = fstat(fd_, &file) == 0 && S_ISREG(file.st_mode) ? lseek(fd_, 0, SEEK_CUR)
                                                                        : static_cast<off_t>(-1);
    std::size_t done = 0;
    while (done < waiting_.size()) {
        // A signal that comes during a write ends it early; the rest follows, so the rows
        // stay whole.
        const ssize_t n = write(fd_, waiting_.data() + done, waiting_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = std::strerror(n < 0 ? errno : EIO);
            if (done > 0 && start >= 0 && ftruncate(fd_, start) == 0) lseek(fd_, start, SEEK_SET);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += waitingRows_;
    lastWrite_ = std::chrono::steady_clock::now();
    waiting_.clear();
    waitingRows_ = 0;
    return true;
}
