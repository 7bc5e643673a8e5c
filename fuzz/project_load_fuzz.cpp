// SPDX-License-Identifier: GPL-3.0-or-later
// The project loader with the calculation and the JSON writer. An input of exactly
// 660,100 bytes is a project file; an input that begins with the magic word of the
// extension of values is that extension after the default project's image; any other
// input is a list of 8-byte patches (a 32-bit index and a 32-bit value) laid over the
// default project, so that the fuzzer reaches the calculation with mostly sound projects:
//
// - an index below 2^31 names a 32-bit word of the record, which takes the value as it is;
// - an index of 2^31 or more names an element that the table of input ranges limits
//   (project/input_ranges.h), which takes a value within the range the table accepts:
//   one of its ends, or a value between them spread over the decades a wide range spans.
//
// Stops on a sanitizer report; when a project that the load check names nothing in
// computes a result that is not a finite number (every "no result" must have a named
// cause); when values within the table's ranges alone are named by the load check; when
// an extension within the size guard makes the load refuse the image; and when the
// extension a loaded project writes does not read back as the values it holds.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "programs/record_json.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/input_ranges.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/record_check.h"
#include "project/record_elements.h"

namespace {

ProjectRecord base;
ProjectRecord patched;
std::FILE* sink = nullptr;

constexpr std::uint32_t tablePatch = 0x80000000u;

// The elements of the table whose value a file gives, with their entries.
struct TableElement {
    RecordElement element;
    const InputRange* range;
};
std::vector<TableElement> tableElements;

// A value within the entry's accepted range from 32 bits: the two low bits choose its lower
// end, its upper end or a value between them (negative with the fourth choice, where the
// range reaches below 0); a range of more than a million is spread over its decades.
double valueWithin(const InputRange& range, std::uint32_t bits, bool integral) {
    const double low = std::fmax(range.acceptedLowest(), -largestValue);
    const double high = std::fmin(range.acceptedHighest(), largestValue);
    const double t = static_cast<double>(bits >> 2) / static_cast<double>(1u << 30);
    double value;
    switch (bits & 3u) {
        case 0:
            value = low;
            break;
        case 1:
            value = high;
            break;
        default: {
            if (high - low <= 1e6) {
                value = low + t * (high - low);
                break;
            }
            const bool negative = (bits & 3u) == 3u && low < 0.0;
            const double largest = negative ? -low : std::fmax(high, 1.0);
            value = std::pow(10.0, -3.0 + t * (std::log10(largest) + 3.0));
            if (negative) value = -value;
            break;
        }
    }
    if (integral) value = std::round(value);
    return std::fmin(std::fmax(value, low), high);
}

std::string describePatches(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t index, value;
        std::memcpy(&index, data + i, 4);
        std::memcpy(&value, data + i + 4, 4);
        char line[160];
        if (index & tablePatch) {
            const TableElement& target =
                tableElements[(index & ~tablePatch) % tableElements.size()];
            std::snprintf(line, sizeof line, "  %s = %g (table)\n", target.element.name().c_str(),
                          target.element.value(patched));
        } else {
            const std::size_t offset = (index % (sizeof patched / 4)) * 4;
            const auto element = recordElementAt(offset);
            if (!element)
                std::snprintf(line, sizeof line, "  byte %zu = 0x%08x\n", offset, value);
            else if (element->kind() == fieldFloat)
                std::snprintf(line, sizeof line, "  %s = %g\n", element->name().c_str(),
                              element->value(patched));
            else
                std::snprintf(line, sizeof line, "  %s = 0x%08x\n", element->name().c_str(), value);
        }
        text += line;
    }
    return text;
}

// The default project's image followed by the input as its extension of values.
int fuzzExtension(const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> file;
    const auto* image = reinterpret_cast<const std::uint8_t*>(&base);
    file.assign(image, image + sizeof base);
    file.insert(file.end(), data, data + size);
    std::string error, warning;
    const bool loaded =
        loadProjectImage(file.data(), file.size(), "fuzz", "fuzz.znt", &error, &warning);
    if (size > extraValuesCapacity) {
        if (loaded) {
            std::fprintf(stderr, "a project with an extension of %zu bytes passes the guard\n",
                         size);
            std::abort();
        }
        return 0;
    }
    if (!loaded) {
        std::fprintf(stderr, "an extension of values refuses the project: %s\n", error.c_str());
        std::abort();
    }
    // What a save would write reads back as the project holds it.
    const ExtraValuesRead again = readExtraValues(extraValues(), projectExtension());
    for (std::size_t i = 0; i < extraValueCount; ++i)
        if (again.values[i] != projectExtras.value(i)) {
            std::fprintf(stderr, "%s does not read back as it is written\n",
                         std::string(extraValueTable[i].name).c_str());
            std::abort();
        }
    if (again.unknown != projectUnknownValues ||
        again.faults.size() != (projectUnknownValues.empty() ? 0u : 1u)) {
        std::fprintf(stderr, "the kept entries do not read back as they are written\n");
        std::abort();
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    buildFourierTables();
    std::ifstream in(ZENTHARA_SOURCE_DIR "/data/DEFAULT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() != sizeof base) std::abort();
    std::memcpy(&base, bytes.data(), sizeof base);
    for (const InputRange& range : inputRanges())
        for (const RecordElement& element : inputRangeElements(range))
            if (isReadFromFile(element)) tableElements.push_back({element, &range});
    if (tableElements.empty()) std::abort();
    sink = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof extraValuesMagic &&
        std::memcmp(data, extraValuesMagic, sizeof extraValuesMagic) == 0)
        return fuzzExtension(data, size);
    const void* image = data;
    std::size_t imageSize = size;
    bool onlyWithinTheTable = false;
    if (size != sizeof(ProjectRecord)) {
        // The size check itself, then the patches over the default project.
        loadProjectImage(data, size, "fuzz", "fuzz.znt");
        std::memcpy(&patched, &base, sizeof patched);
        auto* words = reinterpret_cast<std::uint32_t*>(&patched);
        constexpr std::size_t wordCount = sizeof patched / 4;
        onlyWithinTheTable = size >= 8;
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::uint32_t index, value;
            std::memcpy(&index, data + i, 4);
            std::memcpy(&value, data + i + 4, 4);
            if (index & tablePatch) {
                const TableElement& target =
                    tableElements[(index & ~tablePatch) % tableElements.size()];
                target.element.store(patched, valueWithin(*target.range, value,
                                                          target.element.kind() != fieldFloat));
            } else {
                words[index % wordCount] = value;
                onlyWithinTheTable = false;
            }
        }
        image = &patched;
        imageSize = sizeof patched;
    }
    std::string error, warning;
    if (!loadProjectImage(image, imageSize, "fuzz", "fuzz.znt", &error, &warning)) {
        if (onlyWithinTheTable) {
            std::fprintf(stderr, "values within the table are refused: %s\n%s", error.c_str(),
                         describePatches(data, size).c_str());
            std::abort();
        }
        return 0;
    }
    writeResultsJson(sink, project, "consumptionByUse", consumptionByUse);
    if (onlyWithinTheTable && !warning.empty()) {
        std::fprintf(stderr, "values within the table are named: %s\n%s", warning.c_str(),
                     describePatches(data, size).c_str());
        std::abort();
    }
    std::string bad = firstNonFiniteResult();
    if (bad.empty() && !std::isfinite(project.totalConsumption)) bad = "totalConsumption";
    if (!bad.empty() && warning.empty()) {
        std::fprintf(stderr, "a project the load check names nothing in gives no result for %s\n%s",
                     bad.c_str(),
                     size == sizeof(ProjectRecord) ? "" : describePatches(data, size).c_str());
        std::abort();
    }
    return 0;
}
