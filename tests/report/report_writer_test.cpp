// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/fourier.h"
#include "climate/map_view.h"
#include "decoded_jpeg.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "report/view_capture.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "surroundings/surroundings_grid.h"
#include "surroundings/surroundings_painting.h"
#include "views/season_graph_state.h"

namespace {

// Gives each test a scratch folder named after the process id and sets the global Language to
// English, whatever an earlier test left there. TearDown removes the folder with all that the
// reports wrote into it.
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
    // Three different values, so that any exchange of channels shows. With a width of 3 this pixel
    // begins the second row, at byte 9 of the result.
    buffer.setPixelColor(0, 1, QColor(10, 20, 30));
    int width = 3, height = 2;
    std::vector<unsigned char> rgb = captureRegion(buffer, &width, &height);
    const std::vector<unsigned char> expected = {255, 0,  0,  0, 255, 0,   0, 0, 255,
                                                 10,  20, 30, 0, 0,   255, 0, 0, 255};
    EXPECT_EQ(rgb, expected);
    // The size goes in and out through the pointers: the width comes back cut to bufferWidth,
    // while the height of 5 fits and stays.
    width = bufferWidth + 10;
    height = 5;
    EXPECT_EQ(captureRegion(buffer, &width, &height).size(), std::size_t(bufferWidth) * 5 * 3);
    EXPECT_EQ(width, bufferWidth) << "a region beyond the buffer is cut to it";
}

TEST_F(ReportWriterTest, SavedViewIsTheTopLeftRegionAndRedStaysRed) {
    QImage& buffer = offscreenBuffer(0);
    // Fills the whole buffer first, so that nothing drawn there earlier reaches the picture.
    buffer.fill(QColor(255, 255, 255));
    {
        // The inner scope ends the painter, and with it the painting, before the buffer is read.
        QPainter painter(&buffer);
        painter.fillRect(0, 0, 16, 16, QColor(255, 0, 0));
        // The square covers columns and rows 184 to 199, so its last pixel is the bottom right
        // corner of the 200 by 200 region.
        painter.fillRect(184, 184, 16, 16, QColor(0, 0, 255));
        // Outside the saved region: must not show.
        painter.fillRect(200, 0, 100, 300, QColor(0, 255, 0));
    }
    const std::string path = (folder / "view.jpg").string();
    std::string error;
    ASSERT_TRUE(saveViewAsJpeg(buffer, 200, 200, path, &error)) << error;
    DecodedJpeg picture = decode(path);
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 200);
    auto pixel = [&](int x, int y) { return &picture.rgb[(y * 200 + x) * 3]; };
    // The limits are wide because JPEG only approximates the colours. Red and blue sit in opposite
    // corners, so swapped channels or a flipped picture fail here.
    EXPECT_GT(pixel(0, 0)[0], 200);
    EXPECT_LT(pixel(0, 0)[1], 60);
    EXPECT_LT(pixel(0, 0)[2], 60);
    EXPECT_LT(pixel(199, 199)[0], 60);
    EXPECT_GT(pixel(199, 199)[2], 200);
    // This pixel is white, with red near 255; had the green area been taken in its place, red
    // would be near 0.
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
    // writeReport takes the full path, the folder with its closing slash and the bare file name.
    // The pictures go into a folder beside the file, named after it with ".graphs" added.
    ASSERT_TRUE(writeReport(folderName + fileName, folderName, fileName, &error)) << error;

    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "r.html"));
    ASSERT_EQ(reportPictureCount(), 13);
    for (int i = 0; i < reportPictureCount(); ++i) {
        const std::filesystem::path picture = folder / "r.html.graphs" / reportPictureName(i);
        // Decoding shows that each picture is a readable JPEG, not just that a file of that name
        // exists.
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

// Reads the whole file unchanged. A file that cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The report draws with a view of its own: what the location, surroundings and season graph
// windows show changes none of its pictures, and the report leaves it as it was.
TEST_F(ReportWriterTest, PicturesDoNotDependOnWhatTheWindowsShow) {
    buildFourierTables();
    std::string error;
    ASSERT_TRUE(loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) << error;
    // These settings are global, so the first report starts from their reset state and not from
    // what an earlier test chose.
    resetMapView();
    resetSurroundingsTool();
    resetCurveTable();
    selectedSeason = winter;
    const std::string folderName = folder.string() + "/";
    ASSERT_TRUE(writeReport(folderName + "a.html", folderName, "a.html", &error)) << error;

    // From here on the settings differ from those of the first report. The second one gets another
    // file name, hence another picture folder, and the first set stays on disk for the comparison.
    MapView.viewWidth = 300.0f;
    MapView.viewHeight = 250.0f;
    MapView.centreX = 300.0f;
    chooseMaterial(materialSolid);
    for (SeasonCurve& curve : curveTable)
        curve.on = false;
    chooseAdaptiveBand(AdaptiveBand::ashrae55Acceptable80);
    selectedSeason = summer;
    ASSERT_TRUE(writeReport(folderName + "b.html", folderName, "b.html", &error)) << error;
    // Compares the files byte for byte, so even a difference too small to see in the decoded
    // picture counts.
    for (int i = 0; i < reportPictureCount(); ++i)
        EXPECT_EQ(fileBytes(folder / "b.html.graphs" / reportPictureName(i)),
                  fileBytes(folder / "a.html.graphs" / reportPictureName(i)))
            << reportPictureName(i);
    EXPECT_EQ(MapView.viewWidth, 300.0f) << "the location window keeps its view";
    EXPECT_EQ(SurroundingsTool.material, materialSolid) << "and the surroundings its tool";
    EXPECT_EQ(selectedSeason, summer) << "and the season graph its season";
    EXPECT_EQ(adaptiveBandChoice(), AdaptiveBand::ashrae55Acceptable80) << "and its adaptive band";
    // The view, the tool and the band outlive this test, so they are set back for those that run
    // later in the same process.
    resetMapView();
    resetSurroundingsTool();
    chooseAdaptiveBand(AdaptiveBand::en16798CategoryII);
}

TEST_F(ReportWriterTest, PictureFolderThatCannotBeMadeGivesAnErrorAndNoHtml) {
    // A file stands where the picture folder would go.
    std::FILE* blocker = std::fopen((folder / "r.html.graphs").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    const std::string folderName = folder.string() + "/";
    std::string error;
    // The picture folder has to be in place before the HTML, so a failure there must leave no
    // r.html behind.
    EXPECT_FALSE(writeReport(folderName + "r.html", folderName, "r.html", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "r.html"));
}

// Limits the size of the files this process writes, for as long as it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // With the signal ignored, a write past the limit fails with EFBIG instead of killing the
        // process, and the code under test meets an ordinary write error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

  private:
    rlimit previous_;
};

// Reads a whole file as bytes, following links; a file that cannot be opened gives an empty
// string.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds two folders to the scratch folder and loads the default project: reports go into "t", while
// "elsewhere" holds what they must not touch. A failed ASSERT in SetUp keeps the test body from
// running.
class ReportPlacesTest : public ReportWriterTest {
  protected:
    void SetUp() override {
        // Must come first, since the base class sets and creates the folder used below.
        ReportWriterTest::SetUp();
        buildFourierTables();
        std::string error;
        ASSERT_TRUE(loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) << error;
        std::filesystem::create_directories(folder / "t");
        std::filesystem::create_directories(folder / "elsewhere");
    }
    // Writes a report of the given name into "t", building the three forms of the path that
    // writeReport expects.
    bool report(const std::string& name, std::string* error) {
        const std::string target = (folder / "t").string() + "/";
        return writeReport(target + name, target, name, error);
    }
    std::filesystem::path t(const std::string& name) const { return folder / "t" / name; }
    // Only the path; a test that needs the file writes it itself.
    std::filesystem::path outside() const { return folder / "elsewhere" / "precious"; }
};

// What is planted beside the report's files, in a folder others may write, is never
// written through: the temporary files are created afresh, a link at a file's name is
// replaced, and a picture folder that is a link is refused.
TEST_F(ReportPlacesTest, ReportWritesOnlyWhereItIsTold) {
    enum class Plant { temporaryLink, reportLink, pictureLink, pictureFifo, folderLink };
    const struct {
        const char* name;
        Plant plant;
        // Whether the report should succeed despite what is planted.
        bool written;
    } cases[] = {
        {"link at the old temporary's name", Plant::temporaryLink, true},
        {"link at the report's name", Plant::reportLink, true},
        {"link at a picture's name", Plant::pictureLink, true},
        {"FIFO at a picture's name", Plant::pictureFifo, true},
        {"picture folder that is a link", Plant::folderLink, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty "t". remove_all deletes a link itself and does not follow
        // it, so "elsewhere" survives the links of the case before.
        std::filesystem::remove_all(folder / "t");
        std::filesystem::create_directories(folder / "t");
        // The temporary stream closes at the end of the statement, so "keep" is in the file before
        // the report starts.
        std::ofstream(outside(), std::ios::binary) << "keep";
        switch (c.plant) {
            case Plant::temporaryLink:
                std::filesystem::create_symlink(outside(), t("r.html.part"));
                break;
            case Plant::reportLink:
                std::filesystem::create_symlink(outside(), t("r.html"));
                break;
            case Plant::pictureLink:
                std::filesystem::create_directories(t("r.html.graphs"));
                std::filesystem::create_symlink(outside(), t("r.html.graphs/location.jpg"));
                break;
            case Plant::pictureFifo:
                std::filesystem::create_directories(t("r.html.graphs"));
                // Opening a FIFO for writing waits for a reader, and there is none here: a report
                // that opened this name directly would hang instead of failing.
                ASSERT_EQ(mkfifo(t("r.html.graphs/winter.jpg").c_str(), 0600), 0);
                break;
            case Plant::folderLink:
                // Pictures written through this link would land in "elsewhere", where the count
                // below would find them.
                std::filesystem::create_directory_symlink(folder / "elsewhere", t("r.html.graphs"));
                break;
        }
        std::string error;
        EXPECT_EQ(report("r.html", &error), c.written) << error;
        EXPECT_EQ(contents(outside()), "keep") << "the file elsewhere is untouched";
        // The default-constructed iterator marks the end, so this counts the entries. The one
        // expected is "precious".
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "elsewhere"), {}), 1)
            << "nothing is written elsewhere";
        if (!c.written) {
            EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
            EXPECT_FALSE(std::filesystem::exists(t("r.html")));
            continue;
        }
        // symlink_status looks at the name itself. A link left in place would fail here even
        // though it leads to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(t("r.html"))));
        for (int i = 0; i < reportPictureCount(); ++i) {
            const auto picture = t("r.html.graphs") / reportPictureName(i);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(picture)))
                << picture;
        }
    }
}

// A folder where the picture folder cannot be made gives the reason it cannot, not the
// first picture's; a report that fails takes away the picture folder it made.
TEST_F(ReportPlacesTest, FailedReportNamesTheCauseAndLeavesNoFolderOfItsOwn) {
    // Root may write into any folder of the disk, not into /sys.
    const std::string locked = geteuid() == 0 ? "/sys" : (folder / "locked").string();
    if (geteuid() != 0) {
        std::filesystem::create_directories(locked);
        // Reading and entering stay allowed but writing does not, so nothing can be created
        // inside.
        std::filesystem::permissions(
            locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    const std::string pictureFolder = locked + "/r.html.graphs";
    // The test tries the same mkdir itself, to make sure that it fails and to learn the system's
    // reason, which differs between /sys and the locked folder.
    ASSERT_NE(mkdir(pictureFolder.c_str(), 0777), 0) << locked << " is writable";
    // Read at once, before another call can change errno.
    const std::string cause = std::strerror(errno);
    std::string error;
    EXPECT_FALSE(writeReport(locked + "/r.html", locked + "/", "r.html", &error));
    EXPECT_EQ(error, "cannot create the picture folder " + pictureFolder + ": " + cause);

    {
        // Far too small for the pictures: one of them fails half-way.
        FileSizeLimit limit(20000);
        // The limit ends with this scope, before the checks that follow.
        EXPECT_FALSE(report("r.html", &error));
    }
    // rfind from position 0 can match only at the start, so this tests the beginning of the
    // message and leaves open which picture failed.
    EXPECT_EQ(error.rfind("cannot write " + t("r.html.graphs").string() + "/", 0), 0u) << error;
    EXPECT_FALSE(std::filesystem::exists(t("r.html.graphs"))) << "the report made it";
    EXPECT_FALSE(std::filesystem::exists(t("r.html")));
    // An empty "t" also rules out a temporary file left beside the report.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "t"), {}), 0);
}

// A report that fails half-way into the folder of an earlier one leaves every earlier
// picture whole; a temporary that a killed report left there goes at the next report.
TEST_F(ReportPlacesTest, FailedReportLeavesTheEarlierPicturesWhole) {
    std::string error;
    // This first report runs without a limit and supplies the pictures that the second one must
    // not damage.
    ASSERT_TRUE(report("r.html", &error)) << error;
    std::vector<std::string> earlier;
    for (int i = 0; i < reportPictureCount(); ++i)
        earlier.push_back(contents(t("r.html.graphs") / reportPictureName(i)));
    {
        FileSizeLimit limit(20000);
        EXPECT_FALSE(report("r.html", &error));
    }
    // Both reports draw the same project, so a picture that the second one replaced before it
    // failed has to match as well.
    for (int i = 0; i < reportPictureCount(); ++i)
        EXPECT_EQ(contents(t("r.html.graphs") / reportPictureName(i)), earlier[i])
            << reportPictureName(i);
    // The folder was there before the failed report, so it must stay, holding the pictures and
    // nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t("r.html.graphs")), {}),
              reportPictureCount())
        << "no temporary stays behind";

    // The prefix comes from the code under test, so the planted name follows if it changes; the
    // ending is arbitrary.
    const auto abandoned = t("r.html.graphs") / (std::string(saveTemporaryPrefix) + "k1ll3d");
    std::ofstream(abandoned) << "half a picture";
    ASSERT_TRUE(report("r.html", &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(abandoned));
}

}  // namespace
