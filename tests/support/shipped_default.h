// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The default project the program ships (data/DEFAULT), read once.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "project/project_record.h"

// Loads the file inside the initialiser of a function-local static and hands callers a reference
// to that one const record, so a test that wants to change a field has to work on its own copy.
inline const ProjectRecord& defaultProject() {
    static const ProjectRecord record = [] {
        ProjectRecord image;
        std::ifstream in(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.size(), sizeof image);
        std::memcpy(&image, bytes.data(), sizeof image);
        return image;
    }();
    return record;
}
