// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/file_replacement.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "project/project_fixture.h"

namespace {

class FileReplacementTest : public ProjectFixture {
  protected:
    int entries() const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
};

// Whatever stands at the target is replaced by a new regular file and never opened: a
// FIFO would block the program, a link would send the bytes to its target elsewhere.
TEST_F(FileReplacementTest, WhatStandsAtTheTargetIsReplacedNotWrittenThrough) {
    std::filesystem::create_directories(folder / "elsewhere");
    const std::string outside = writeFile("elsewhere/precious", "keep", 4);
    enum class Standing { nothing, file, link, fifo };
    const struct {
        const char* name;
        Standing standing;
    } cases[] = {
        {"nothing", Standing::nothing},
        {"an older file", Standing::file},
        {"a link to a file elsewhere", Standing::link},
        {"a FIFO", Standing::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = path("target");
        std::filesystem::remove(target);
        if (c.standing == Standing::file) writeFile("target", "older", 5);
        if (c.standing == Standing::link) std::filesystem::create_symlink(outside, target);
        if (c.standing == Standing::fifo) {
            ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        }

        std::string error;
        ASSERT_TRUE(replaceFile(target, "new bytes", &error)) << error;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
        EXPECT_EQ(readAll(target), "new bytes");
        EXPECT_EQ(readAll(outside), "keep") << "the link's target is untouched";
        EXPECT_EQ(entries(), 2) << "no temporary stays beside it";
    }
}

TEST_F(FileReplacementTest, NewFileHasTheUsualPermissions) {
    const mode_t mask = umask(022);
    ASSERT_TRUE(replaceFile(path("target"), "x"));
    umask(mask);
    struct stat status;
    ASSERT_EQ(stat(path("target").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// A write that cannot be made leaves the folder as it was, the file there included.
TEST_F(FileReplacementTest, FailedWriteLeavesNothingAndSaysWhy) {
    std::filesystem::create_directories(folder / "a folder");
    const struct {
        std::string target;
        const char* reason;
    } cases[] = {
        {path("a folder"), "Is a directory"},
        {path("missing/target"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(replaceFile(c.target, "bytes", &error)) << c.target;
        EXPECT_EQ(error, "cannot write " + c.target + ": " + c.reason);
        EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
        EXPECT_EQ(entries(), 1) << c.target;
    }
}

// An uncommitted replacement goes without a trace: the file there stays as it was.
TEST_F(FileReplacementTest, UncommittedReplacementKeepsTheOlderFile) {
    writeFile("target", "older", 5);
    {
        FileReplacement replacement(path("target"));
        ASSERT_NE(replacement.file(), nullptr) << replacement.error();
        std::fputs("half", replacement.file());
    }
    EXPECT_EQ(readAll(path("target")), "older");
    EXPECT_EQ(entries(), 1);
}

}  // namespace
