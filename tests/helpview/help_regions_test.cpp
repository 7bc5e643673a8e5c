// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_regions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "project/data_paths.h"

namespace {

// These tests pin down two things: the global tables of clickable help rectangles and the small
// HTML page that redirects a browser to a glossary entry. The fixture empties the tables before
// each of its tests, because regions added by one test would otherwise still be there in the next.
// The HelpCaller tests do without the fixture; they set the folders in the global dataPaths
// themselves, before asking for an address or a file.
class HelpRegions : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int table = 0; table < helpTableCount; ++table)
            clearHelpRegions(table);
    }
};

TEST_F(HelpRegions, BordersAreOutsideAndTablesAreSeparate) {
    addHelpRegion(helpSummary, 10, 20, 50, 40, "Heating");
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {11, 21, true},  {49, 39, true},  {30, 30, true},  {10, 30, false},
        {50, 30, false}, {30, 20, false}, {30, 40, false}, {9, 30, false},
    };
    // The rectangle runs from x 10 to 50 and from y 20 to 40. The points (11, 21) and (49, 39) are
    // the outermost ones inside, while (10, 30) and (50, 30) lie exactly on an edge and miss.
    for (const Case& c : cases) {
        EXPECT_EQ(isOverHelpRegion(helpSummary, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_FALSE(isOverHelpRegion(helpShape, c.x, c.y)) << c.x << "," << c.y;
    }
    clearHelpRegions(helpSummary);
    EXPECT_FALSE(isOverHelpRegion(helpSummary, 30, 30));
    // A table number just below or just past the valid range must answer false, not index outside
    // the tables.
    EXPECT_FALSE(isOverHelpRegion(-1, 30, 30));
    EXPECT_FALSE(isOverHelpRegion(helpTableCount, 30, 30));
}

TEST_F(HelpRegions, FirstRegionInsertedWinsAndLongAnchorsAreCut) {
    // This region encloses the next one, so the point (15, 15) lies in both and the order of
    // insertion decides.
    addHelpRegion(helpShape, 0, 0, 100, 100, "forma_Compactness");
    addHelpRegion(helpShape, 10, 10, 20, 20, "forma_Porosity");
    // The anchor has 30 characters, and its first 19 are what the table keeps.
    addHelpRegion(helpShape, 200, 0, 300, 10, "an_anchor_longer_than_nineteen");
    EXPECT_STREQ(helpRegionAt(helpShape, 15, 15)->anchor, "forma_Compactness");
    EXPECT_STREQ(helpRegionAt(helpShape, 250, 5)->anchor, "an_anchor_longer_th");
}

TEST_F(HelpRegions, FullTableKeepsItsFirstRegions) {
    // Region i covers x from i * 10 to i * 10 + 10. So x 995 falls in region 99, the last one
    // kept, and x 1005 in region 100, which finds the table full.
    for (int i = 0; i < helpRegionCapacity + 5; ++i)
        addHelpRegion(helpSkin, i * 10, 0, i * 10 + 10, 10,
                      i < helpRegionCapacity ? "kept" : "dropped");
    EXPECT_EQ(helpRegionTables[helpSkin].count, helpRegionCapacity);
    EXPECT_STREQ(helpRegionAt(helpSkin, 995, 5)->anchor, "kept");
    EXPECT_FALSE(isOverHelpRegion(helpSkin, 1005, 5));
}

TEST(HelpCaller, PageRedirectsToTheGlossaryOfTheLanguage) {
    dataPaths.dataFolder = "/usr/share/zenthara/";
    // Languages 0, 1 and 2 select the eng, cat and spa pages, and an unknown number such as 7
    // falls back to eng. A null or empty anchor leaves out the # as well.
    EXPECT_EQ(glossaryAddress(1, "Gv"),
              "/usr/share/zenthara/help/zenthara_help_glossary_cat.html#Gv");
    EXPECT_EQ(glossaryAddress(0, nullptr),
              "/usr/share/zenthara/help/zenthara_help_glossary_eng.html");
    EXPECT_EQ(glossaryAddress(2, ""), "/usr/share/zenthara/help/zenthara_help_glossary_spa.html");
    EXPECT_EQ(glossaryAddress(7, "x"),
              "/usr/share/zenthara/help/zenthara_help_glossary_eng.html#x");

    EXPECT_EQ(helpCallerText(glossaryAddress(1, "Gv")),
              "<html><head><title>Zenthara help caller</title>"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
              "<script language=\"Javascript\">"
              "document.location.href='/usr/share/zenthara/help/zenthara_help_glossary_cat.html#Gv'"
              "</script></head><body bgcolor='#000000'></body></html>");
    // With no address the page carries neither the script nor the black background.
    EXPECT_EQ(helpCallerText(""),
              "<html><head><title>Zenthara help caller</title>"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
              "</head><body></body></html>");
}

TEST(HelpCaller, AddressThatWouldBreakThePageIsEscaped) {
    // A bare apostrophe would end the quoted JavaScript string early.
    EXPECT_NE(helpCallerText("/home/o'neil/help.html#x").find("/home/o%27neil/help.html#x"),
              std::string::npos);
    // Both UTF-8 bytes of the letter are escaped singly, so the page stays ASCII whatever charset
    // it declares.
    EXPECT_NE(helpCallerText("/home/jos\xc3\xa9/help.html").find("/home/jos%C3%A9/help.html"),
              std::string::npos);
}

TEST(HelpCaller, FileIsOneLineInTheApplicationFolder) {
    // The process id keeps runs at the same time apart. The folder is removed and not made again,
    // so writing the file has to create it.
    auto folder = std::filesystem::temp_directory_path() /
                  ("zenthara-help-" + std::to_string(getpid())) / "config";
    std::filesystem::remove_all(folder.parent_path());
    dataPaths.applicationFolder = folder.string();
    dataPaths.dataFolder = "/data/";
    ASSERT_TRUE(writeHelpCaller(glossaryAddress(0, "Li")));
    EXPECT_EQ(helpCallerPath(), folder.string() + "/helpcall.html");
    std::ifstream file(helpCallerPath(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), helpCallerText("/data/help/zenthara_help_glossary_eng.html#Li"));
    EXPECT_EQ(text.str().find('\n'), std::string::npos);

    // Folders cannot be created under /proc, not even by root, so the write has to fail.
    dataPaths.applicationFolder = "/proc/no-such-folder";
    EXPECT_FALSE(writeHelpCaller("x"));
    std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
