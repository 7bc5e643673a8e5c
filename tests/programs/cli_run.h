// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// What one run of zenthara-cli gave.
struct CliRun {
    int status;  // the exit status; 124 when the time limit ended it, -1 on a signal
    std::string out;
    std::string err;
};

// Runs zenthara-cli with arguments (a shell word list) under a time limit, so that a
// hang fails its test instead of holding the suite.
inline CliRun runCli(const std::string& arguments) {
    const std::string errFile =
        std::filesystem::temp_directory_path() / ("zenthara-cli-err-" + std::to_string(getpid()));
    std::string command =
        "timeout 60 " + std::string(ZENTHARA_CLI) + " " + arguments + " 2>" + errFile;
    CliRun run{};
    std::FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(errFile);
    return run;
}
