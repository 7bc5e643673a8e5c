// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/fourier.h"
#include "project/data_paths.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/project_record.h"

// A scratch folder per test and a zeroed record, its extra values at their defaults,
// with the tables the calculation needs.
class ProjectFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        buildFourierTables();
        std::memset(&project, 0, sizeof project);
        projectExtras = ExtraValues{};
        projectUnknownValues.clear();
        takeSavedSnapshot();
        takeComputedSnapshot();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-test-" + std::to_string(getpid()) + "-" + info->test_suite_name() +
                  "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(folder, ec);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Writes a record image (or a file of another size) to the scratch folder.
    std::string writeFile(const std::string& name, const void* bytes, std::size_t size) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return path(name);
    }

    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
};
