// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/sweep_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGXCPU};

volatile sig_atomic_t firstSignal = 0;
// The pipe a handler writes to, so that a poll wakes; -1 while no SweepSignals lives.
int wakePipe[2] = {-1, -1};

void noteSignal(int signal) {
    const int saved = errno;
    if (firstSignal == 0) firstSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

SweepSignals::SweepSignals() {
    firstSignal = 0;
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction caught {};
    caught.sa_handler = noteSignal;
    sigemptyset(&caught.sa_mask);
    // No SA_RESTART: a wait for the workers returns at once to look at the signal.
    caught.sa_flags = 0;
    for (int i = 0; i < 4; ++i)
        sigaction(stopSignals[i], &caught, &former_[i]);
}

SweepSignals::~SweepSignals() {
    for (int i = 0; i < 4; ++i)
        sigaction(stopSignals[i], &former_[i], nullptr);
    for (int& end : wakePipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

int SweepSignals::received() const {
    return firstSignal;
}

int SweepSignals::wakeDescriptor() const {
    return wakePipe[0];
}

void SweepSignals::becomeWorker() {
    for (int i = 0; i < 4; ++i) {
        const int signal = stopSignals[i];
        std::signal(signal, signal == SIGINT || signal == SIGHUP ? SIG_IGN : SIG_DFL);
    }
    for (int& end : wakePipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

std::string signalName(int signal) {
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal);
    // A signal whose default is to go on (none of those caught) still ends the program.
    std::_Exit(128 + signal);
}
