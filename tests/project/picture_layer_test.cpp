// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// A picture draws from what it is given, so that a window can keep it while its inputs are
// equal and the report can draw it with a view of its own: no picture file (a *_picture
// source of the pictures layer and its header) names the live record, a window's view
// state, the results kept beside the record, or buffer 0.
const std::set<std::string> forbiddenNames = {
    "project",          "MapView",          "SurroundingsTool", "selectedSeason",
    "curveTable",       "curveTableFilled", "seasonGraphView",  "mainPicture",
    "consumptionByUse", "warnedX",          "warnedY",          "offscreenBuffer",
};

// The text of a source file without its comments, string and character literals.
std::string code(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            continue;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            for (++i; i < text.size() && text[i] != quote; ++i)
                if (text[i] == '\\') ++i;
            kept += ' ';
            continue;
        }
        kept += text[i];
    }
    return kept;
}

std::vector<std::string> identifiers(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c) || c == '_') {
            std::size_t end = i;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            names.push_back(text.substr(i, end - i));
            i = end;
        } else if (std::isdigit(c)) {
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                                       text[i] == '.' || text[i] == '_'))
                ++i;
        } else {
            ++i;
        }
    }
    return names;
}

TEST(PictureLayer, PictureFilesNameNoLiveRecordNorViewState) {
    std::ifstream list(ZENTHARA_PICTURE_SOURCES_FILE);
    ASSERT_TRUE(list) << ZENTHARA_PICTURE_SOURCES_FILE;
    std::vector<std::filesystem::path> files;
    std::string source;
    while (std::getline(list, source)) {
        const std::filesystem::path path(source);
        if (path.stem().string().ends_with("_picture")) {
            files.push_back(path);
            std::filesystem::path header = path;
            header.replace_extension(".h");
            if (std::filesystem::exists(header)) files.push_back(header);
        }
    }
    if (files.empty()) GTEST_SKIP() << "built without the pictures layer";
    for (const std::filesystem::path& file : files)
        for (const std::string& name : identifiers(code(file)))
            EXPECT_EQ(forbiddenNames.count(name), 0u) << file.string() << " names " << name;
}

// The scan sees a name where code uses it, not in a comment, a text or a longer name.
TEST(PictureLayer, TheScanFindsNamesOnlyInCode) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "zenthara-picture-scan.cpp";
    {
        std::ofstream out(file);
        out << "#include \"project/project_record.h\"  // the project\n"
               "/* MapView */ int f(const ProjectRecord& r) { return r.projectName[0] + 'p'; }\n"
               "const char* t = \"project\"; int g() { return project.mapX; }\n";
    }
    const std::vector<std::string> names = identifiers(code(file));
    std::filesystem::remove(file);
    int forbidden = 0;
    for (const std::string& name : names)
        forbidden += static_cast<int>(forbiddenNames.count(name));
    EXPECT_EQ(forbidden, 1) << "only the use in g()";
}

}  // namespace
