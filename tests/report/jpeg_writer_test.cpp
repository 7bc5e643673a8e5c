// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/jpeg_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "decoded_jpeg.h"

namespace {

// Gives each test a scratch folder of its own under the system's temporary directory. SetUp makes
// it before the test body and TearDown removes it with all it holds, also when a failed ASSERT
// ended the body early. The process id in the name keeps test processes that run at the same time
// out of each other's files.
class JpegWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("zenthara-jpeg-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(JpegWriterTest, KeepsSizeRowOrderAndColours) {
    // Red at the top left, blue beneath it, green to the right: a swapped byte order or
    // an upside-down picture shows in the corners.
    const int width = 200, height = 120;
    // Three bytes to a pixel, rows packed without padding and the top row first: pixel (x, y)
    // starts at (y * 200 + x) * 3, so (0, 1) is at byte 600.
    std::vector<unsigned char> rgb(width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &rgb[(y * width + x) * 3];
            bool top = y < height / 2, left = x < width / 2;
            pixel[0] = top && left ? 255 : 0;
            pixel[1] = top && !left ? 255 : 0;
            pixel[2] = !top ? 255 : 0;
        }
    const std::string path = (folder / "corners.jpg").string();
    std::string error;
    // An ASSERT rather than an EXPECT, since the decoding below needs the file.
    ASSERT_TRUE(writeJpeg(path, reportJpegQuality, rgb.data(), width, height, &error)) << error;
    DecodedJpeg picture = decode(path);
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    ASSERT_EQ(picture.components, 3);
    const struct {
        int x, y;
        int red, green, blue;
    } corners[] = {{0, 0, 255, 0, 0}, {width - 1, 0, 0, 255, 0}, {0, height - 1, 0, 0, 255}};
    for (const auto& c : corners) {
        const unsigned char* pixel = &picture.rgb[(c.y * width + c.x) * 3];
        // JPEG is lossy, so the colours are only near the drawn ones. The tolerance of 40 accepts
        // 215 to 255 for a full channel and 0 to 40 for an empty one, while a swapped channel is
        // off by about 255.
        EXPECT_NEAR(pixel[0], c.red, 40) << "red at " << c.x << "," << c.y;
        EXPECT_NEAR(pixel[1], c.green, 40) << "green at " << c.x << "," << c.y;
        EXPECT_NEAR(pixel[2], c.blue, 40) << "blue at " << c.x << "," << c.y;
    }
}

TEST_F(JpegWriterTest, FileThatCannotBeCreatedIsAnErrorNotTheEnd) {
    std::vector<unsigned char> rgb(8 * 8 * 3, 128);
    std::string error;
    // The folder "missing" is never made, so the file cannot be opened; the message has to carry
    // the path.
    const std::string path = (folder / "missing" / "picture.jpg").string();
    EXPECT_FALSE(writeJpeg(path, reportJpegQuality, rgb.data(), 8, 8, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // A picture of zero width has to be refused without leaving a file at its name.
    EXPECT_FALSE(
        writeJpeg((folder / "empty.jpg").string(), reportJpegQuality, rgb.data(), 0, 8, &error));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.jpg"));
}

// A write killed half-way (here by the signal of the file size limit) leaves the earlier
// picture at its name whole: the new one grows in a temporary beside it.
TEST_F(JpegWriterTest, KilledWriteLeavesTheEarlierPictureWhole) {
    const std::string path = (folder / "picture.jpg").string();
    std::vector<unsigned char> grey(8 * 8 * 3, 128);
    ASSERT_TRUE(writeJpeg(path, reportJpegQuality, grey.data(), 8, 8));
    std::ifstream in(path, std::ios::binary);
    // The bytes are kept in memory, because the second write aims at the same name.
    const std::string earlier(std::istreambuf_iterator<char>(in), {});

    // Noise compresses badly: far more than the limit.
    std::vector<unsigned char> noise(400 * 400 * 3);
    // A fixed seed gives the same noise on every run, and unsigned arithmetic wraps without
    // undefined behaviour. Bits 16 to 23 are taken because the low bits of such a generator repeat
    // quickly: the first state is 1103527590, which gives the byte 198.
    unsigned state = 1;
    for (unsigned char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    // The limit and the signal must strike a child only; in the test process they would end the
    // whole run.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across fork, and the write would then fail with an error
        // instead of killing the child.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        writeJpeg(path, reportJpegQuality, noise.data(), 400, 400);
        // Reached only if the signal did not come. _exit leaves without running the test program's
        // own exit handlers in the child, and the normal exit makes the WIFSIGNALED check fail.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was killed";
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), earlier);
}

}  // namespace
