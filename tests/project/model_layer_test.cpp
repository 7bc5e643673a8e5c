#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The model layer links no Qt: no file of the model target, nor any header it
// includes, may include a Qt header.
void scan(const std::filesystem::path& file, std::set<std::string>& seen,
          std::vector<std::string>& offenders) {
    if (!seen.insert(file.string()).second) return;
    std::ifstream in(file);
    std::string line;
    static const std::regex qtInclude(R"(^\s*#\s*include\s*<Q)");
    static const std::regex localInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, qtInclude)) offenders.push_back(file.string() + ": " + line);
        if (std::regex_search(line, m, localInclude)) {
            std::filesystem::path header = std::filesystem::path(ZENTHARA_SOURCE_DIR) / m[1].str();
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
