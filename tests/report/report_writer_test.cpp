#include "report/report_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <filesystem>

#include "calc/fourier.h"
#include "decoded_jpeg.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "report/view_capture.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "views/season_graph_state.h"

namespace {

class ReportWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-report-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Language = languageEnglish;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(ReportWriterTest, CaptureReadsTheTopLeftOfBufferZeroInRgbTopRowFirst) {
    QImage& buffer = offscreenBuffer(0);
    buffer.fill(QColor(0, 0, 255));
    buffer.setPixelColor(0, 0, QColor(255, 0, 0));
    buffer.setPixelColor(1, 0, QColor(0, 255, 0));
    buffer.setPixelColor(0, 1, QColor(10, 20, 30));
    int width = 3, height = 2;
    std::vector<unsigned char> rgb = captureBufferRegion(&width, &height);
    const std::vector<unsigned char> expected = {255, 0,  0,  0, 255, 0,   0, 0, 255,
                                                 10,  20, 30, 0, 0,   255, 0, 0, 255};
    EXPECT_EQ(rgb, expected);
    width = bufferWidth + 10;
    height = 5;
    EXPECT_EQ(captureBufferRegion(&width, &height).size(), std::size_t(bufferWidth) * 5 * 3);
    EXPECT_EQ(width, bufferWidth) << "a region beyond the buffer is cut to it";
}

TEST_F(ReportWriterTest, SavedViewIsTheTopLeftRegionAndRedStaysRed) {
    QImage& buffer = offscreenBuffer(0);
    buffer.fill(QColor(255, 255, 255));
    {
        QPainter painter(&buffer);
        painter.fillRect(0, 0, 16, 16, QColor(255, 0, 0));
        painter.fillRect(184, 184, 16, 16, QColor(0, 0, 255));
        // Outside the saved region: must not show.
        painter.fillRect(200, 0, 100, 300, QColor(0, 255, 0));
    }
    const std::string path = (folder / "view.jpg").string();
    std::string error;
    ASSERT_TRUE(saveViewAsJpeg(200, 200, path, &error)) << error;
    DecodedJpeg picture = decode(path);
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 200);
    auto pixel = [&](int x, int y) { return &picture.rgb[(y * 200 + x) * 3]; };
    EXPECT_GT(pixel(0, 0)[0], 200);
    EXPECT_LT(pixel(0, 0)[1], 60);
    EXPECT_LT(pixel(0, 0)[2], 60);
    EXPECT_LT(pixel(199, 199)[0], 60);
    EXPECT_GT(pixel(199, 199)[2], 200);
    EXPECT_GT(pixel(199, 100)[0], 200) << "the green beyond column 199 is not in the file";
}

TEST_F(ReportWriterTest, WritesThePicturesBesideTheFileThenTheHtml) {
    buildFourierTables();
    std::string error;
    ASSERT_TRUE(loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) << error;
    resetCurveTable();
    curveTable[1].on = true;  // the user's choice, which a report does not keep
    selectedSeason = summer;
    const std::string fileName = "r.html";
    const std::string folderName = folder.string() + "/";
    ASSERT_TRUE(writeReport(folderName + fileName, folderName, fileName, &error)) << error;

    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "r.html"));
    ASSERT_EQ(reportPictureCount(), 13);
    for (int i = 0; i < reportPictureCount(); ++i) {
        const std::filesystem::path picture = folder / "r.html.graphs" / reportPictureName(i);
        DecodedJpeg decoded = decode(picture.string());
        EXPECT_GT(decoded.width, 0) << picture;
    }
    DecodedJpeg winterPicture = decode((folder / "r.html.graphs" / "winter.jpg").string());
    EXPECT_EQ(winterPicture.width, 747);
    EXPECT_EQ(winterPicture.height, 490);

    EXPECT_FALSE(curveTable[1].on) << "the curve table holds its defaults after a report";
    EXPECT_TRUE(curveTable[0].on);
    EXPECT_EQ(selectedSeason, summer) << "an open season graph keeps its season";

    // A second report into the same folder overwrites its pictures.
    EXPECT_TRUE(writeReport(folderName + fileName, folderName, fileName, &error)) << error;
}

TEST_F(ReportWriterTest, PictureFolderThatCannotBeMadeGivesAnErrorAndNoHtml) {
    // A file stands where the picture folder would go.
    std::FILE* blocker = std::fopen((folder / "r.html.graphs").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    const std::string folderName = folder.string() + "/";
    std::string error;
    EXPECT_FALSE(writeReport(folderName + "r.html", folderName, "r.html", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "r.html"));
}

}  // namespace
