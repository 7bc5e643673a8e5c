// SPDX-License-Identifier: GPL-3.0-or-later
// The project loader with the calculation and the JSON writer. An input of exactly
// 660,100 bytes is a project file; any other input is a list of 8-byte patches (a
// 32-bit word index and a 32-bit value) laid over the default project, so that the
// fuzzer reaches the calculation with mostly sound projects. Stops on a sanitizer
// report, or when a project whose inputs all lie within the windows' ranges computes a
// result that is not a finite number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "programs/record_json.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/record_check.h"

namespace {

ProjectRecord base;
ProjectRecord patched;
std::FILE* sink = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    buildFourierTables();
    std::ifstream in(ZENTHARA_SOURCE_DIR "/data/DEFAULT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() != sizeof base) std::abort();
    std::memcpy(&base, bytes.data(), sizeof base);
    sink = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const void* image = data;
    std::size_t imageSize = size;
    if (size != sizeof(ProjectRecord)) {
        // The size check itself, then the patches over the default project.
        loadProjectImage(data, size, "fuzz", "fuzz.znt");
        std::memcpy(&patched, &base, sizeof patched);
        auto* words = reinterpret_cast<std::uint32_t*>(&patched);
        constexpr std::size_t wordCount = sizeof patched / 4;
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::uint32_t index, value;
            std::memcpy(&index, data + i, 4);
            std::memcpy(&value, data + i + 4, 4);
            words[index % wordCount] = value;
        }
        image = &patched;
        imageSize = sizeof patched;
    }
    std::string error, warning;
    if (!loadProjectImage(image, imageSize, "fuzz", "fuzz.znt", &error, &warning)) return 0;
    writeResultsJson(sink, project, "consumptionByUse", consumptionByUse);
    const std::string bad = firstNonFiniteResult();
    if (!bad.empty() && warning.empty()) {
        std::fprintf(stderr, "in-range project gives no result for %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
