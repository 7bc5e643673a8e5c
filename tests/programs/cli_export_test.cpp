// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's PDF report and its export of each view's picture and numbers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/programs/cli_run.h"

namespace {

// Runs the report and export commands and examines the files they leave in a temporary folder.
// Which tests exist depends on ZENTHARA_CLI_REPORT: with it the PDF, the views and the error cases
// are tested, without it only that export is refused. PDFs are read back with the poppler tools,
// and their numbers are compared with those of compute --json; the season graph's CSV is compared
// with the output of the series command.
const std::string defaultProject = std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT";

class CliExportTest : public ::testing::Test {
  protected:
    // The prefix and the process id give this test process a folder of its own, empty at the
    // start, which the check that nothing was written relies on.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-cli-export-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

#ifdef ZENTHARA_CLI_REPORT

// Read in binary, as the files may be PDF or PNG; a file that cannot be opened gives an empty
// string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a command writes on its standard output; empty when it cannot run.
std::string commandOutput(const std::string& command) {
    std::string out;
    // The command goes through the shell, and only its standard output is caught; its error text
    // goes where the test's own does.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        // fread returns 0 at the end of the output or on an error, and up to then each piece is
        // appended by its length, so zero bytes are kept.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// True only if the shell finds both tools; the redirections keep the paths it prints out of the
// test's log.
bool havePoppler() {
    return std::system(
               "command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null "
               "2>&1") == 0;
}

// Column name -> its fields, of a CSV text without quoted fields.
std::map<std::string, std::vector<std::string>> csvColumns(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> columns;
    // The first line that has fields gives the names, and each later line adds one field to each
    // column. If two columns had the same name, their fields would end up mixed in one list.
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
        // getline yields no field after a final comma, so "1,2," would give two fields; the empty
        // third one is added here to keep the row as long as the header.
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        if (names.empty()) {
            names = fields;
            continue;
        }
        // Fields beyond the header are dropped, and a short row leaves its last columns shorter
        // than the others.
        for (std::size_t i = 0; i < fields.size() && i < names.size(); ++i)
            columns[names[i]].push_back(fields[i]);
    }
    return columns;
}

// The PDF of the default project has its pages, and its text, as pdftotext reads it,
// holds the project's name, the annual consumption as the report prints it and the
// footer's page numbers, in the language asked for.
TEST_F(CliExportTest, ReportAsPdfHasItsPagesAndItsText) {
    // The text can only be checked with these tools, so without them the test is reported as
    // skipped, not as passed.
    if (!havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const CliRun computed = runCli("compute " + defaultProject + " --json");
    ASSERT_EQ(computed.status, 0) << computed.err;
    const nlohmann::json results = nlohmann::json::parse(computed.out);
    const struct {
        const char* language;
        const char* pageWord;
    } cases[] = {{"eng", "page 1 of "}, {"spa", "página 1 de "}};
    for (const auto& c : cases) {
        const std::filesystem::path out = folder / (std::string("report-") + c.language + ".pdf");
        const CliRun run =
            runCli("report " + defaultProject + " " + out.string() + " --language " + c.language);
        ASSERT_EQ(run.status, 0) << run.err;
        // A PDF file starts with these five characters.
        EXPECT_EQ(fileText(out).substr(0, 5), "%PDF-");
        const std::string info = commandOutput("pdfinfo " + out.string());
        const std::size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        // "Pages:" is six characters long, and stoi skips the blanks between it and the number.
        const int count = std::stoi(info.substr(pages + 6));
        EXPECT_GE(count, 4) << "the sections do not fit fewer pages";
        const std::string text = commandOutput("pdftotext -layout " + out.string() + " -");
        EXPECT_NE(text.find("DEFAULT"), std::string::npos);
        // Each annual figure is looked for with two decimals, in the same form for both languages,
        // so the Spanish report has to keep the decimal point.
        for (double value : results.at("consumptionByUse")) {
            char printed[32];
            std::snprintf(printed, sizeof printed, "%.2f", value);
            EXPECT_NE(text.find(printed), std::string::npos) << printed << " in " << c.language;
        }
        // The total in the footer has to match the count that pdfinfo reads from the file: with 5
        // pages the text must hold "page 1 of 5".
        EXPECT_NE(text.find(c.pageWord + std::to_string(count)), std::string::npos)
            << c.pageWord << count;
    }
    // A Spanish word from the body shows that more than the footer is translated. The file is the
    // one the loop wrote for spa.
    EXPECT_NE(
        commandOutput("pdftotext " + (folder / "report-spa.pdf").string() + " -").find("invierno"),
        std::string::npos);
}

// Every view, in each format, is written headless; the season graph's CSV holds the same
// numbers the series command writes for what it plots (each read back as the same float).
TEST_F(CliExportTest, ExportWritesEveryViewInEveryFormat) {
    // Nine views in three formats make 27 files, each from a run of its own, and the checks after
    // the loop read two of them.
    for (const char* view : {"summary", "detailed-data", "season-graph", "horizon", "projection",
                             "surroundings", "shape", "skin", "interior"})
        for (const char* extension : {"csv", "png", "svg"}) {
            const std::filesystem::path out = folder / (std::string(view) + "." + extension);
            const CliRun run = runCli("export " + defaultProject + " " + view + " " + out.string() +
                                      " --language cat");
            EXPECT_EQ(run.status, 0) << view << " " << extension << ": " << run.err;
            // file_size throws if the file is missing, which fails the test as well; the limit
            // catches a file with next to nothing in it.
            EXPECT_GT(std::filesystem::file_size(out), 40u) << out;
        }
    // Byte 0 of a PNG's signature is not a letter, so the comparison starts at byte 1.
    EXPECT_EQ(fileText(folder / "shape.png").substr(1, 3), "PNG");
    // The label is found only if the SVG keeps its texts as text elements instead of drawing them
    // as outlines.
    EXPECT_NE(fileText(folder / "season-graph.svg").find(">dia 1</text>"), std::string::npos)
        << "the Catalan graph's texts";

    const std::filesystem::path graph = folder / "summer.csv";
    ASSERT_EQ(
        runCli("export " + defaultProject + " season-graph " + graph.string() + " --season summer")
            .status,
        0);
    const CliRun series = runCli("series " + defaultProject + " --season summer");
    ASSERT_EQ(series.status, 0);
    // The columns are matched by name, so the two tables may have different columns in a different
    // order; at() throws if one of the names below is missing.
    const auto plotted = csvColumns(fileText(graph));
    const auto written = csvColumns(series.out);
    for (const char* name : {"exterior_temp_degC", "interior_temp_degC", "sensation_temp_degC",
                             "ventilation_W_K_m3"}) {
        // Equal lengths are asserted first, so the index below stays inside both lists.
        ASSERT_EQ(plotted.at(name).size(), written.at(name).size()) << name;
        for (std::size_t i = 0; i < written.at(name).size(); ++i)
            ASSERT_EQ(std::stof(plotted.at(name)[i]), std::stof(written.at(name)[i]))
                << name << " sample " << i;
    }
}

TEST_F(CliExportTest, ExportErrorsGiveOneLineAndWriteNothing) {
    // The arguments are strings, not literals, because they contain the folder's path, which is
    // known only at run time.
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"export " + defaultProject + " roof " + (folder / "a.csv").string(), "unknown view roof"},
        {"export " + defaultProject + " shape " + (folder / "a.jpg").string(),
         ".csv, .png or .svg"},
        {"export " + defaultProject + " season-graph " + (folder / "a.csv").string() +
             " --season monsoon",
         "--season needs"},
        {"export " + defaultProject + " shape " + (folder / "a.csv").string() + " --language fr",
         "--language needs"},
        {"export " + defaultProject + " shape", "export needs"},
        {"export " + (folder / "missing.znt").string() + " shape " + (folder / "a.csv").string(),
         "missing.znt"},
        {"export " + defaultProject + " shape " + (folder / "none" / "a.csv").string(), "none"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments);
        // These errors give exactly status 2, not just any failing status.
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Checked once after all cases: neither a partial file nor the missing folder "none" may have
    // been created by any of them.
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing written";
}

#else

// The arguments are valid, so the refusal can only come from the build; the message is compared
// whole, with its newline.
TEST_F(CliExportTest, ExportOfABuildWithoutPicturesIsRefusedWithAMessage) {
    const std::filesystem::path out = folder / "shape.csv";
    const CliRun run = runCli("export " + defaultProject + " shape " + out.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "zenthara-cli: this zenthara-cli was built without the pictures the export needs\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

#endif

}  // namespace
