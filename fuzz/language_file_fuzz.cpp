// SPDX-License-Identifier: GPL-3.0-or-later
// The language file: whatever it holds, the language is one of the three.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project/data_paths.h"
#include "shell/ui_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A writable array and not a literal, because mkdtemp puts the name it chose in place of the
    // six X characters.
    char folder[] = "/tmp/zenthara-fuzz-lan-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    dataPaths.applicationFolder = folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input overwrites the same file in the folder made at the start.
    const std::string file = dataPaths.applicationFolder + "/zenthara.lan";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(data, 1, size, out);
    // Closing writes out the buffered bytes; without it readLanguageFile could find the file still
    // empty.
    std::fclose(out);
    const int language = readLanguageFile();
    if (language < languageEnglish || language > languageSpanish) std::abort();
    return 0;
}
