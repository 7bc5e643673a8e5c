// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "project/project_fixture.h"
#include "project/regular_file.h"
#include "shell/ui_text.h"

namespace {

// Checks that openRegularFile opens a plain file and turns away a FIFO, a device, a folder and a
// missing path with a message. regularFileProblem must give the same answer without opening. The
// last test shows the same rule at work when the language is read at start-up.
class RegularFileTest : public ProjectFixture {};

// A FIFO, device or folder is refused at once: opening a FIFO for reading would wait
// for a writer for ever.
TEST_F(RegularFileTest, OnlyRegularFilesOpen) {
    const std::string fifo = path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string plain = writeFile("plain", "abc", 3);
    struct Case {
        std::string path;
        const char* message;  // nullptr: opens
    };
    const Case cases[] = {
        {plain, nullptr},
        {fifo, "is a pipe (FIFO), not a regular file"},
        {"/dev/zero", "is a device, not a regular file"},
        {folder.string(), "is a folder, not a file"},
        {path("missing"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        RegularFile opened = openRegularFile(c.path, &error);
        // A case without a message must open, and its size is the three bytes written above. The
        // caller owns the open file and closes it.
        if (!c.message) {
            ASSERT_NE(opened.file, nullptr) << c.path << ": " << error;
            EXPECT_EQ(regularFileProblem(c.path), "");
            EXPECT_EQ(opened.size, 3);
            std::fclose(opened.file);
            continue;
        }
        EXPECT_EQ(opened.file, nullptr) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
        // rfind from position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << "the message names the path: " << error;
        EXPECT_EQ(regularFileProblem(c.path), error) << "looking says what opening would";
    }
}

TEST_F(RegularFileTest, LanguageFileThatIsAFifoMeansEnglish) {
    dataPaths.applicationFolder = folder.string();
    // No writer ever opens this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(path("zenthara.lan").c_str(), 0600), 0);
    EXPECT_EQ(readLanguageFile(), languageEnglish);
}

}  // namespace
