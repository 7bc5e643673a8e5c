// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a sweep on their way to its output. Only whole rows reach it: they are
// written with the descriptor's own writes, a batch of whole rows at a time, so a sweep
// cut short (a signal, a time limit) leaves no row cut in the middle; a write that
// fails part-way through a batch takes the batch back out of a regular file. Nothing is
// written after the first write that fails.

#include <chrono>
#include <string>
#include <string_view>

class SweepRows {
  public:
    // Rows go to the open descriptor fd, which stays open.
    explicit SweepRows(int fd);

    // Adds the header line, or the row of a variant (its number, then rest: the other
    // cells and the newline); writes the waiting lines out once enough have gathered or a
    // second has passed since the last write, so a slow sweep shows its rows as they come.
    // False once a write has failed.
    bool header(std::string_view line);
    bool row(long long variant, std::string_view rest);
    // Writes every waiting line out; false once a write has failed.
    bool flush();

    bool failed() const { return !failure_.empty(); }
    // The system's reason for the failed write.
    const std::string& failure() const { return failure_; }
    // The variants' rows that reached the output whole.
    long long written() const { return written_; }

  private:
    int fd_;
    std::string waiting_;
    long long waitingRows_ = 0;
    long long written_ = 0;
    std::string failure_;
    std::chrono::steady_clock::time_point lastWrite_ = std::chrono::steady_clock::now();
};
