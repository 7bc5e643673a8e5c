// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "shell/ui_text.h"

namespace {

// The lines of a report between the first line that equals from and the first line after
// it that equals to, both included; empty when from is missing.
std::string linesBetween(const std::string& html, const std::string& from, const std::string& to) {
    // The match needs a line break after the text but none before it, so from may also be the tail
    // of a longer line.
    std::size_t start = html.find(from + "\n");
    if (start == std::string::npos) return {};
    // The search goes on behind from, so the first line is not taken for the last one even when
    // both texts are equal.
    std::size_t end = html.find(to + "\n", start + from.size());
    // The length takes in the closing line and its line break. Without a closing line the rest of
    // the report is returned.
    return html.substr(start,
                       end == std::string::npos ? std::string::npos : end + to.size() + 1 - start);
}

// The value line of a ROW whose label is label (the line after "</td>" and "    <td>").
// The value of a row, and its unit after the no-break space.
std::string rowCell(const std::string& html, const std::string& label) {
    // The colon and the line break that linesBetween adds keep a label from matching in running
    // text.
    std::string block = linesBetween(html, label + ":", "  </tr>");
    std::istringstream lines(block);
    std::string line;
    // Reads four lines and keeps the last: the label, the end of its cell, the start of the next
    // cell and the value. A missing label gives an empty block and so an empty result.
    for (int i = 0; i < 4 && std::getline(lines, line); ++i) {
    }
    return line;
}

// Drops the unit but keeps the blanks at the end of the cell, so a test sees them: "13&nbsp;km"
// gives "13", and the same cell with two blanks behind it gives "13" and two blanks. A cell
// without a no-break space comes back whole.
std::string rowValue(const std::string& html, const std::string& label) {
    const std::string cell = rowCell(html, label);
    const std::size_t unit = cell.find("&nbsp;");
    if (unit == std::string::npos) return cell;
    // The position just behind the last character that is no blank, where the trailing blanks
    // begin.
    const std::size_t blanks = cell.find_last_not_of(' ') + 1;
    return cell.substr(0, unit) + cell.substr(blanks);
}

// The report is built from the globals project and consumptionByUse, so both are cleared before a
// test and nothing carries over from the one before. The tests then set the few fields they are
// about and search the text that reportHtml returns.
class HtmlReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&project, 0, sizeof project);
        std::memset(consumptionByUse, 0, sizeof consumptionByUse);
        std::strcpy(project.projectName, "house");
        // A sequence is 14 day types, one letter a day. The letters are copied without a
        // terminating zero.
        for (int s = 0; s < 4; ++s)
            std::memcpy(project.climate.seasons[s].sequence, "ABCABCABCABCAB", 14);
    }
};

TEST_F(HtmlReportTest, PicturesLieInTheFolderBesideTheFileWithForwardSlashes) {
    // The link is relative, so the report and its picture folder can be moved together.
    EXPECT_EQ(reportPictureLink("r.html"), "./r.html.graphs/");
    std::string html = reportHtml(reportPictureLink("r.html"), languageEnglish);
    for (const char* picture :
         {"location", "environment", "projection", "shapeshape", "shapeslenderness", "skincircle",
          "skinbox", "interiorh", "interiorv", "winter", "spring", "summer", "autumn"})
        EXPECT_NE(html.find(std::string("src=\"\n./r.html.graphs/") + picture + ".jpg\n\"></td>\n"),
                  std::string::npos)
            << picture;
    EXPECT_EQ(html.find('\\'), std::string::npos) << "no backslash anywhere";
    // A name a browser would cut at "#" or "?" still reaches its folder.
    EXPECT_EQ(reportPictureLink("my report #2?.html"), "./my%20report%20%232%3F.html.graphs/");
    // A character outside ASCII is escaped byte by byte from its UTF-8 form, so the ñ becomes two
    // escapes.
    EXPECT_EQ(reportPictureLink("informe_año.html"), "./informe_a%C3%B1o.html.graphs/");
}

// An index link has the number sign in its href, while the anchor's name must be without it; with
// the sign in both, the browser would find no match.
TEST_F(HtmlReportTest, AnchorsCarryNoNumberSignSoTheIndexLinksReachThem) {
    std::string html = reportHtml("./r.html.graphs/", languageEnglish);
    for (const char* anchor :
         {"global", "adaptive_comfort", "location", "environment_map", "environment_cyl", "shape",
          "skin", "interior", "winter", "spring", "summer", "autumn"}) {
        EXPECT_NE(html.find(std::string("<a href=\"#") + anchor + "\" class=\"thelinksa\">"),
                  std::string::npos)
            << anchor;
        EXPECT_NE(html.find(std::string("\n<a name=\"") + anchor + "\"></a>\n"), std::string::npos)
            << anchor;
    }
    EXPECT_EQ(html.find("name=\"#"), std::string::npos);
}

// At 20 degC outside all year, 25 degC inside lies within every band and 30 degC above
// category III and the 80 % band: a summer at 30 degC is a quarter of the year (92 of 365
// days) too warm, 2208 overheating hours.
TEST_F(HtmlReportTest, AdaptiveComfortTableGivesTheSharesPerSeasonAndTheYear) {
    // The lengths differ, so the year's row shows that seasons count by their days: 273 of 365
    // days give 74.8 %, where a plain mean of the four seasons would give 75.0.
    const float days[4] = {92, 92, 91, 90};
    for (int s = 0; s < 4; ++s) {
        project.climate.seasons[s].durationDays = days[s];
        for (int i = 0; i < seriesLength; ++i) {
            project.exteriorTempSeries[s][i] = 20.0f;
            project.sensationTempSeries[s][i] = s == summer ? 30.0f : 25.0f;
        }
    }
    // The rows are compared as whole pieces of markup, so the order of the columns is checked
    // along with the values. Accented letters are single Windows-1252 bytes.
    const struct {
        int language;
        const char* rows;
    } cases[] = {
        {languageEnglish,
         "    <td>summer</td>\n    <td>0.0</td>\n    <td>0.0</td>\n    <td>0.0</td>\n"
         "    <td>100.0</td>\n    <td>0.0</td>\n    <td>0.0</td>\n    <td>0.0</td>\n"
         "    <td>100.0</td>\n    <td>0.0</td>\n  </tr>\n  <tr>\n    <td>autumn</td>\n"
         "    <td>100.0</td>\n"},
        {languageEnglish,
         "    <td>year</td>\n    <td>74.8</td>\n    <td>74.8</td>\n    <td>74.8</td>\n"
         "    <td>25.2</td>\n    <td>0.0</td>\n    <td>74.8</td>\n    <td>74.8</td>\n"
         "    <td>25.2</td>\n    <td>0.0</td>\n  </tr>\n"},
        {languageEnglish,
         "    <td colspan=\"3\">overheating hours (above cat. II):</td>\n"
         "    <td colspan=\"7\">2208 h</td>\n"},
        {languageCatalan, "\nconfort adaptatiu (EN 16798-1, ASHRAE 55)\n"},
        {languageCatalan, "    <td class=\"tdexplanation\">estaci\xf3</td>\n"},
        {languageCatalan, "    <td>any</td>\n    <td>74.8</td>\n"},
        {languageSpanish, "    <td>a\xf1o</td>\n    <td>74.8</td>\n"},
        {languageSpanish, "horas de sobrecalentamiento (sobre cat. II):</td>\n"},
    };
    for (const auto& c : cases) {
        const std::string html = reportHtml("./r.html.graphs/", c.language);
        // Cutting out the section first keeps a row of the same text elsewhere in the report from
        // passing the test.
        const std::string section = linesBetween(html, "<a name=\"adaptive_comfort\"></a>", "<br>");
        EXPECT_NE(section.find(c.rows), std::string::npos)
            << "language " << c.language << ", missing:\n"
            << c.rows << "in:\n"
            << section;
    }
}

TEST_F(HtmlReportTest, SeaDistanceReadsAsTheLocationTableShowsIt) {
    const struct {
        float distance;
        const char* shown;
    } cases[] = {{-1.0f, ">100"}, {0.0f, "0"}, {12.6f, "13"}, {100.0f, "100"}};
    // A negative distance reads as more than 100 km, while exactly 100 is still shown as a number.
    // Other values are rounded to whole kilometres, 12.6 to 13.
    for (const auto& c : cases) {
        project.seaDistance = c.distance;
        std::string html = reportHtml("./r.html.graphs/", languageEnglish);
        EXPECT_EQ(rowValue(html, "Distance to the sea"), c.shown) << "seaDistance " << c.distance;
        // The whole cell is compared as well, because rowValue would hide a wrong or missing unit.
        EXPECT_EQ(rowCell(html, "Distance to the sea"), std::string(c.shown) + "&nbsp;km");
    }
}

// The mean weights the day types by how often they occur: (5 * 10 + 5 * 20 + 4 * 30) / 14 = 19.29,
// shown as 19.3. Counting the three types equally would give 20.0.
TEST_F(HtmlReportTest, SeasonDetailsAverageTheDayTypesOfTheSequence) {
    SeasonClimate& winterClimate = project.climate.seasons[winter];
    winterClimate.dayA[valueT] = 10.0f;
    winterClimate.dayB[valueT] = 20.0f;
    winterClimate.dayC[valueT] = 30.0f;
    // Counts A 5, B 5, C 4: the prevailing wind direction is that of A.
    winterClimate.dayA[valueDV] = 90.0f;
    // A and B occur equally often, and the tie goes to A. The direction is not averaged, which
    // would give about 174 here.
    winterClimate.dayB[valueDV] = 180.0f;
    winterClimate.dayC[valueDV] = 270.0f;
    std::string html = reportHtml("./r.html.graphs/", languageEnglish);
    std::string section = linesBetween(html, "<a name=\"winter\"></a>", "<br>");
    EXPECT_NE(section.find("T:&nbsp;\n</td>\n<td width='20%' colspan=\"1\" align=\"left\" "
                           "valign=\"bottom\">\n19.3\n</td>\n"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("dV:&nbsp;\n</td>\n<td width='20%' colspan=\"1\" align=\"left\" "
                           "valign=\"bottom\">\n90\n</td>\n"),
              std::string::npos);
    EXPECT_NE(section.find("sec:&nbsp;\n</td>\n<td width='20%' colspan=\"3\" align=\"left\" "
                           "valign=\"bottom\">\nABCABCABCABCAB\n</td>\n"),
              std::string::npos);
}

TEST_F(HtmlReportTest, ElnTakesTheNightIlluminanceOfTheBuildingUse) {
    for (int s = 0; s < 4; ++s)
        project.fln[s] = 0.1f * (s + 1);  // mean 0.25
    // Divided by the mean of 0.25, the results give 150 for uses 0 and 1, 500 for use 2 and 300
    // for use 3. Use 3 takes the entered value without its fraction: 300.7 would otherwise show as
    // 75.18.
    const struct {
        int use;
        float entered;
        const char* shown;
    } cases[] = {{0, 0.0f, "37.50"}, {1, 0.0f, "37.50"}, {2, 0.0f, "125.00"}, {3, 300.7f, "75.00"}};
    for (const auto& c : cases) {
        project.buildingUse = c.use;
        project.lightingEnNight = c.entered;
        std::string html = reportHtml("./r.html.graphs/", languageEnglish);
        EXPECT_EQ(rowValue(html, "Eln"), c.shown) << "use " << c.use;
    }
}

TEST_F(HtmlReportTest, SpanishReportAndTextsFromTheProjectAsHtml) {
    // The three characters with a meaning in HTML must come out escaped; the percent sign must
    // pass through unchanged.
    std::strcpy(project.projectName, "a<b>&c 100%");
    // The sequence comes from the project too, so its characters are escaped like those of the
    // name. It is again exactly 14 characters long.
    std::memcpy(project.climate.seasons[summer].sequence, "AB<BB&BBBBBBBB", 14);
    std::string html = reportHtml("./r.html.graphs/", languageSpanish);
    EXPECT_NE(html.find("\n<td class=\"tdtitle\">\n\xedndice: a&lt;b&gt;&amp;c 100%\n</td>\n"),
              std::string::npos);
    EXPECT_NE(html.find("\nMedia de la T. de sensaci\xf3n en invierno:\n"), std::string::npos);
    EXPECT_NE(html.find("\nAB&lt;BB&amp;BBBBBBBB\n"), std::string::npos);
    // The file is Windows-1252, as its head declares: "otoño" has one byte for the "ñ".
    EXPECT_NE(html.find("\noto\xf1o\n"), std::string::npos);
    EXPECT_EQ(html.find("\xc3\xb1"), std::string::npos) << "no UTF-8 in the file";
}

// A climate imported from a weather file is named in the general data, in the report's
// language and encoding; a climate of the database adds no row.
TEST_F(HtmlReportTest, GeneralDataNameTheWeatherFileOfAnImportedClimate) {
    // A second name without the words "weather file" marks a climate that adds no row.
    std::strcpy(project.climate.name, "Barcelona");
    std::strcpy(project.climate.secondName, "Spain");
    std::string html = reportHtml("./r.html.graphs/", languageEnglish);
    EXPECT_EQ(html.find("weather file"), std::string::npos);

    std::strcpy(project.climate.name, "S\xe3o <Br\xe1s>");
    // The second name holds the source, then the words "weather file" and the file's name. The row
    // turns this round: the file first, then the place and the source in brackets.
    std::strcpy(project.climate.secondName, "PRT, INETI; weather file PRT_S\xe3o&Br\xe1s.epw");
    html = reportHtml("./r.html.graphs/", languageEnglish);
    // Limited to the first table after the anchor, so the row has to be in the general data.
    const std::string general = linesBetween(html, "<a name=\"global\"></a>", "</table>");
    EXPECT_EQ(rowValue(general, "weather file"),
              "PRT_S\xe3o&amp;Br\xe1s.epw (S\xe3o &lt;Br\xe1s&gt;, PRT, INETI)")
        << general;
    html = reportHtml("./r.html.graphs/", languageCatalan);
    EXPECT_NE(html.find("\nfitxer meteorol\xf2gic:\n"), std::string::npos);
}

// The seasons whose interior air reaches saturation are named in the general data, winter
// first as the report lists seasons, in the report's language; without any, no row.
TEST_F(HtmlReportTest, GeneralDataNameTheSeasonsWithACondensationRisk) {
    // At 70 % no season reaches saturation, so the row must be missing altogether.
    for (float& humidity : project.interiorHumidity)
        humidity = 70.0f;
    std::string html = reportHtml("./r.html.graphs/", languageEnglish);
    EXPECT_EQ(html.find("condensation risk"), std::string::npos);

    // Two seasons at 100 %, which the row must list with winter in front.
    project.interiorHumidity[spring] = 100.0f;
    project.interiorHumidity[winter] = 100.0f;
    html = reportHtml("./r.html.graphs/", languageEnglish);
    const std::string general = linesBetween(html, "<a name=\"global\"></a>", "</table>");
    EXPECT_EQ(rowValue(general, "condensation risk"), "winter, spring (interior humidity 100 %)")
        << general;
    html = reportHtml("./r.html.graphs/", languageSpanish);
    EXPECT_NE(html.find("\nriesgo de condensaci\xf3n:\n"), std::string::npos);
    EXPECT_NE(html.find("\ninvierno, primavera (humedad interior del 100 %)\n"), std::string::npos);
    html = reportHtml("./r.html.graphs/", languageCatalan);
    EXPECT_NE(html.find("\nrisc de condensaci\xf3:\n"), std::string::npos);
}

TEST_F(HtmlReportTest, ResultThatIsNoNumberIsShownAsNoResult) {
    consumptionByUse[useHeating] = std::numeric_limits<float>::quiet_NaN();
    std::string html = reportHtml("./r.html.graphs/", languageEnglish);
    // The two blanks at the end belong to the text in the cell, and rowValue keeps them.
    EXPECT_EQ(rowValue(html, "Heating"), "no result  ");
    // Searches the whole report, since the value may be printed in more places than this row.
    EXPECT_EQ(html.find("nan"), std::string::npos);
}

// The numbers of a line and the text around them: a printed result may move by one unit
// of its last digit (the calculation's sums round in another order than when the file
// was written), its text and its number of digits not at all.
struct LineParts {
    // Numbers and texts take turns, beginning and ending with a text, which may be empty.
    std::vector<std::string> text;     // text.size() == numbers.size() + 1
    std::vector<std::string> numbers;  // as printed
};

// Splits "<td>12.35 kWh</td>" into the texts "<td>" and " kWh</td>" and the number "12.35". Joined
// again in turn, the parts give the line back.
LineParts splitNumbers(const std::string& line) {
    LineParts parts;
    // The first text is there before any number, which keeps the texts one ahead of the numbers
    // even for an empty line.
    parts.text.emplace_back();
    for (std::size_t i = 0; i < line.size();) {
        // A minus belongs to the number when a digit follows it directly; a dash in a text or a
        // style name stays text.
        const bool sign = line[i] == '-' && i + 1 < line.size() && std::isdigit(line[i + 1]);
        if (!std::isdigit(static_cast<unsigned char>(line[i])) && !sign) {
            parts.text.back() += line[i++];
            continue;
        }
        std::size_t end = i + 1;
        // A point is taken in when a digit follows, so the full stop after "7." stays in the text.
        while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) ||
                                     (line[end] == '.' && end + 1 < line.size() &&
                                      std::isdigit(static_cast<unsigned char>(line[end + 1])))))
            ++end;
        parts.numbers.push_back(line.substr(i, end - i));
        parts.text.emplace_back();
        i = end;
    }
    return parts;
}

// Counts the digits behind the point: "12.35" has 5 characters with the point at index 2, which
// leaves 2. A whole number has 0.
int decimals(const std::string& number) {
    const std::size_t point = number.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

bool sameWithinLastDigit(const std::string& got, const std::string& want) {
    if (got == want) return true;
    const LineParts a = splitNumbers(got), b = splitNumbers(want);
    // Equal texts also mean equally many numbers, as there is one text more than numbers. The loop
    // below can therefore index both lists with the same i.
    if (a.text != b.text) return false;
    for (std::size_t i = 0; i < a.numbers.size(); ++i) {
        // The same number of decimals is asked for, not the same length, so 99 may become 100 but
        // 12.35 may not become 12.4.
        if (decimals(a.numbers[i]) != decimals(b.numbers[i])) return false;
        const double unit = std::pow(10.0, -decimals(b.numbers[i]));
        // The small margin is for the binary form of the decimals: the difference of 12.36 and
        // 12.35 can come out slightly above 0.01.
        if (std::fabs(std::stod(a.numbers[i]) - std::stod(b.numbers[i])) > unit * 1.000001)
            return false;
    }
    return true;
}

// Tests the comparison itself, which the golden test below relies on. The pair -0.1 and 0.0 passes
// because the sign is part of the number, not of the text; the last pair fails because one line
// has a number more.
TEST(HtmlReportGolden, NumbersMayMoveByOneUnitOfTheirLastDigitOnly) {
    const struct {
        const char* got;
        const char* want;
        bool same;
    } cases[] = {
        {"<td>12.35 kWh</td>", "<td>12.35 kWh</td>", true},
        {"<td>12.36 kWh</td>", "<td>12.35 kWh</td>", true},
        {"<td>-0.1</td><td>7</td>", "<td>0.0</td><td>8</td>", true},
        {"<td>12.37 kWh</td>", "<td>12.35 kWh</td>", false},
        {"<td>12.4 kWh</td>", "<td>12.35 kWh</td>", false},
        {"<td>12.35 kW</td>", "<td>12.35 kWh</td>", false},
        {"<td>100</td>", "<td>99</td>", true},
        {"<td>100 101</td>", "<td>99</td>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameWithinLastDigit(c.got, c.want), c.same) << c.got << " against " << c.want;
}

// The whole file of the default project, line by line, against the file it must be.
TEST(HtmlReportGolden, DefaultProjectGivesTheCommittedReport) {
    // The tables come before the project is loaded, as in the order of the start-up stages.
    buildFourierTables();
    std::string error;
    ASSERT_TRUE(loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) << error;
    std::string html = reportHtml(reportPictureLink("default.html"), languageEnglish);
    const std::string goldenPath = ZENTHARA_SOURCE_DIR "/tests/data/report/default_report.html";
    // With this variable set the golden file is written anew from the current report. The stream
    // is a temporary, closed at the end of the statement, so the file is complete when it is
    // opened for reading below. The comparison then runs against what was just written.
    if (std::getenv("ZENTHARA_WRITE_GOLDEN")) std::ofstream(goldenPath, std::ios::binary) << html;
    std::ifstream file(goldenPath, std::ios::binary);
    ASSERT_TRUE(file) << goldenPath;
    std::string golden((std::istreambuf_iterator<char>(file)), {});
    std::istringstream got(html), want(golden);
    std::string gotLine, wantLine;
    // The golden file sets the number of lines: a report that is too short fails inside the loop,
    // one that is too long fails after it.
    for (int line = 1; std::getline(want, wantLine); ++line) {
        ASSERT_TRUE(std::getline(got, gotLine)) << "the report ends before line " << line;
        ASSERT_TRUE(sameWithinLastDigit(gotLine, wantLine)) << "line " << line << ":\n"
                                                            << gotLine << "\nagainst\n"
                                                            << wantLine;
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "the report runs on past the golden file";
}

TEST(HtmlReportFile, UnwritableFolderFailsWithAMessageAndLeavesNothing) {
    std::memset(&project, 0, sizeof project);
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zenthara-html-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "r.html").string();
    std::string error;
    // A write that succeeds comes first, so the failure below is due to the missing folder and not
    // to the report or the place.
    ASSERT_TRUE(writeReportHtml(path, "./r.html.graphs/", languageEnglish, &error)) << error;
    // Equal sizes show that the text reaches the disk byte for byte, with no line break converted.
    EXPECT_EQ(std::filesystem::file_size(path), reportHtml("./r.html.graphs/", 0).size());

    const std::string missing = (folder / "no such folder" / "r.html").string();
    EXPECT_FALSE(writeReportHtml(missing, "./r.html.graphs/", languageEnglish, &error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
    // The one entry left is the report written first; the failed attempt must add nothing beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file stays behind";
    std::filesystem::remove_all(folder);
}

}  // namespace
