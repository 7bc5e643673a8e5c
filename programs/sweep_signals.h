// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The signals that cut a sweep short: SIGTERM (kill, timeout, a batch system's time
// limit or cancel), SIGINT (Ctrl-C), SIGHUP (the terminal closed) and SIGXCPU (a CPU-time
// limit). While a SweepSignals lives they are caught and noted, so that the sweep can
// end its workers and write out its whole rows before it ends; the program then ends by
// the same signal, and its exit status says the sweep was cut.

#include <signal.h>

#include <string>

class SweepSignals {
  public:
    SweepSignals();
    // The former handlers come back.
    ~SweepSignals();
    SweepSignals(const SweepSignals&) = delete;
    SweepSignals& operator=(const SweepSignals&) = delete;

    // The first of the signals that came, or 0.
    int received() const;
    // Readable once one of the signals came: a poll on it wakes as it comes.
    int wakeDescriptor() const;

    // In a worker process just forked: the handlers and the descriptors are the parent's.
    // The signals a terminal sends the whole process group are left to the parent, which
    // ends its workers itself; the others end a worker as usual.
    void becomeWorker();

  private:
    struct sigaction former_[4];
};

// The name of a signal as a message gives it ("SIGTERM"), or its number.
std::string signalName(int signal);

// Ends the program by the signal, as the signal would have ended it without a handler.
[[noreturn]] void endBySignal(int signal);
