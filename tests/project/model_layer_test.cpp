// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The model layer links no Qt: no file of the model target, nor any header it
// includes, may include a Qt header.
// The path of an #include line, with its opening bracket: "<Q..." or "\"calc/...".
std::string includeTarget(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_of("<\"", i + 7);
    if (i == std::string::npos) return {};
    std::size_t end = line.find_first_of(">\"", i + 1);
    return line.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

void scan(const std::filesystem::path& file, std::set<std::string>& seen,
          std::vector<std::string>& offenders) {
    if (!seen.insert(file.string()).second) return;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string target = includeTarget(line);
        if (target.rfind("<Q", 0) == 0) offenders.push_back(file.string() + ": " + line);
        if (target.rfind("\"", 0) == 0) {
            std::filesystem::path header =
                std::filesystem::path(ZENTHARA_SOURCE_DIR) / target.substr(1);
            if (std::filesystem::exists(header)) scan(header, seen, offenders);
        }
    }
}

TEST(ModelLayer, IncludesNoQtHeader) {
    std::ifstream list(ZENTHARA_MODEL_SOURCES_FILE);
    ASSERT_TRUE(list) << ZENTHARA_MODEL_SOURCES_FILE;
    std::set<std::string> seen;
    std::vector<std::string> offenders;
    std::string source;
    int count = 0;
    while (std::getline(list, source)) {
        if (source.empty()) continue;
        ++count;
        scan(source, seen, offenders);
    }
    EXPECT_GT(count, 0);
    for (const std::string& offender : offenders)
        ADD_FAILURE() << offender;
}

}  // namespace
