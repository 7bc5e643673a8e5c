// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep cut short writes only whole rows: stopped by a signal or a time limit, by a
// worker that dies, or by an output that takes no more, it ends at once, says why and how
// many rows it wrote, and its exit status says it was cut.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/programs/cli_run.h"

namespace {

using namespace std::chrono_literals;

const std::string defaultProject = std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT";
// Far more variants than any test waits for: a sweep that went on computing would not end
// before the test's own limit.
const std::vector<std::string> longSweep = {"sweep",  defaultProject,
                                            "--vary", "buildingVolume=400:1200:1000",
                                            "--vary", "occupants=1:10:1000"};

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The output's lines; each must be whole: it ends in a newline and has the header's
// cells. Its rows must be variants 0, 1, 2, ... in order.
void expectWholeRowsInOrder(const std::string& text, long long& rows) {
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n') << "the last row is cut: ..." << text.substr(text.size() - 60);
    std::size_t start = text.find('\n') + 1;
    const auto columns = std::count(text.begin(), text.begin() + start, ',');
    rows = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        ASSERT_EQ(std::count(line.begin(), line.end(), ','), columns) << "a cut row: " << line;
        ASSERT_EQ(line.substr(0, line.find(',')), std::to_string(rows)) << "out of order";
        ++rows;
    }
}

class CliSweepStopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-sweep-stop-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Starts zenthara-cli with the arguments, its rows to out and its messages to err.
    pid_t start(const std::vector<std::string>& arguments) const {
        const std::string out = (folder / "out.csv").string();
        const std::string err = (folder / "err.txt").string();
        // Nothing of an earlier run is taken for this one's.
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        const pid_t pid = fork();
        if (pid == 0) {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, STDOUT_FILENO);
            dup2(e, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(ZENTHARA_CLI)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(ZENTHARA_CLI, argv.data());
            _exit(127);
        }
        return pid;
    }
    // Waits until the output holds rows, so the sweep is under way (the sanitizers' build
    // computes a row in tens of milliseconds).
    void waitForRows() const {
        auto rows = [this] {
            const std::string text = output();
            return std::count(text.begin(), text.end(), '\n') - 1;
        };
        for (int i = 0; i < 1200 && rows() < 10; ++i)
            std::this_thread::sleep_for(100ms);
        ASSERT_GE(rows(), 10) << "the sweep wrote no rows: " << messages();
    }
    // The status of the process once it ended; fails when it is still running after the
    // time given (it went on with its variants).
    static int waitFor(pid_t pid, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the sweep went on";
                return -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return status;
    }
    // The worker processes of a sweep.
    static std::vector<pid_t> workersOf(pid_t pid) {
        std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                               "/children");
        std::vector<pid_t> workers;
        for (pid_t worker; children >> worker;)
            workers.push_back(worker);
        return workers;
    }
    std::string output() const { return readText(folder / "out.csv"); }
    std::string messages() const { return readText(folder / "err.txt"); }

    // The message names the rows written, which the output holds.
    void expectRowsNamed(long long rows) const {
        const std::string named = "(" + std::to_string(rows) + " of 1000000 rows written";
        EXPECT_NE(messages().find(named), std::string::npos) << named << " in " << messages();
    }

    std::filesystem::path folder;
};

// Stopped by a signal, on one process and on several, the sweep ends its workers, keeps
// whole rows and ends by the same signal, so a shell or a batch system sees it was cut.
TEST_F(CliSweepStopTest, SignalEndsTheSweepWithWholeRowsAndItsOwnStatus) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const char* jobs : {"1", "3"}) {
            std::vector<std::string> arguments = longSweep;
            arguments.insert(arguments.end(), {"--jobs", jobs});
            const pid_t pid = start(arguments);
            waitForRows();
            const std::vector<pid_t> workers = workersOf(pid);
            kill(pid, signal);
            const int status = waitFor(pid, 20s);
            const std::string name = sigabbrev_np(signal);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                << name << " on " << jobs << " jobs: status " << status;
            long long rows = 0;
            expectWholeRowsInOrder(output(), rows);
            EXPECT_NE(messages().find("the sweep was stopped by SIG" + name), std::string::npos)
                << messages();
            expectRowsNamed(rows);
            std::this_thread::sleep_for(200ms);
            for (const pid_t worker : workers)
                EXPECT_NE(kill(worker, 0), 0) << "a worker outlived the sweep";
        }
    }
}

// A time limit (timeout sends SIGTERM to the sweep and its workers) leaves whole rows.
TEST_F(CliSweepStopTest, TimeLimitLeavesWholeRows) {
    std::string command = "timeout 3 " + std::string(ZENTHARA_CLI);
    for (const std::string& argument : longSweep)
        command += " " + argument;
    command += " > " + (folder / "out.csv").string() + " 2> " + (folder / "err.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 124) << "timeout says the sweep was cut";
    long long rows = 0;
    expectWholeRowsInOrder(output(), rows);
    EXPECT_GT(rows, 0);
    expectRowsNamed(rows);
}

// A worker that dies stops the sweep within moments: the others are ended, the rows
// before the dead worker's stay whole, and the sweep fails with the count.
TEST_F(CliSweepStopTest, WorkerThatDiesStopsTheSweep) {
    std::vector<std::string> arguments = longSweep;
    arguments.insert(arguments.end(), {"--jobs", "3"});
    const pid_t pid = start(arguments);
    waitForRows();
    const std::vector<pid_t> workers = workersOf(pid);
    ASSERT_FALSE(workers.empty()) << "the sweep has workers";
    kill(workers.front(), SIGKILL);
    const int status = waitFor(pid, 10s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
    long long rows = 0;
    expectWholeRowsInOrder(output(), rows);
    EXPECT_NE(messages().find("a worker process was killed by SIGKILL"), std::string::npos)
        << messages();
    expectRowsNamed(rows);
}

// An output that takes nothing stops the sweep at its first write; one that fills up
// part-way keeps the whole rows before it, and a row cut by the failed write is taken
// back out of the file.
TEST_F(CliSweepStopTest, FailedWriteStopsTheSweepAtOnce) {
    std::string sweep;
    for (const std::string& argument : longSweep)
        sweep += " " + argument;
    CliRun full = runCli(sweep.substr(1) + " > /dev/full");
    EXPECT_EQ(full.status, 2) << "not every variant computed before the error";
    EXPECT_NE(full.err.find("No space left on device (0 of 1000000 rows written"),
              std::string::npos)
        << full.err;

    // A file size limit of 100 kB: writes past it fail as on a full disk.
    const std::string out = (folder / "out.csv").string();
    const std::string command = "ulimit -f 100; trap '' XFSZ; exec " + std::string(ZENTHARA_CLI) +
                                sweep + " > " + out + " 2> " + (folder / "err.txt").string();
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    long long rows = 0;
    expectWholeRowsInOrder(output(), rows);
    EXPECT_GT(rows, 100);
    EXPECT_NE(messages().find("cannot write the rows to the output: File too large"),
              std::string::npos)
        << messages();
    expectRowsNamed(rows);
}

}  // namespace
