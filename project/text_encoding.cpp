// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converts with iconv, replacing each character that cannot be converted by "?" and
// skipping one input unit of it (a whole UTF-8 sequence when decoding UTF-8).
std::string convert(std::string_view input, const char* to, const char* from, bool fromUtf8) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    // With no converter for the pair, the input comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    // Each pass starts with an empty buffer, while iconv itself advances in and inLeft, so the
    // next pass resumes where the last one stopped.
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) continue;
        // A full buffer is no error: its contents are already appended, and the rest follows in
        // the next pass.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an unmappable or broken character.
        out.push_back('?');
        std::size_t skip = 1;
        if (fromUtf8) {
            auto lead = static_cast<unsigned char>(*in);
            // The lead byte tells the length: 0xE2, which starts the euro sign E2 82 AC, gives 3,
            // so the whole sequence becomes one "?".
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // A broken sequence ends at the first byte that is no continuation byte: for E2 41
            // skip becomes 1 and the letter A is kept.
            for (std::size_t i = 1; i < skip && i < inLeft; ++i) {
                if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
                    skip = i;
                    break;
                }
            }
            // A sequence cut off by the end of the input must not take the unsigned inLeft below
            // zero.
            if (skip > inLeft) skip = inLeft;
        }
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    return convert(utf8, "WINDOWS-1252", "UTF-8", true);
}

std::string fromWindows1252(std::string_view bytes) {
    return convert(bytes, "UTF-8", "WINDOWS-1252", false);
}

void writeFixedText(char* field, std::size_t width, std::string_view utf8) {
    if (width == 0) return;
    std::string bytes = toWindows1252(utf8);
    // The cut counts converted bytes, one per character, so it splits none: a width of 8 keeps at
    // most 7, and the zero fill supplies the NUL.
    std::size_t n = bytes.size() < width - 1 ? bytes.size() : width - 1;
    std::memset(field, 0, width);
    std::memcpy(field, bytes.data(), n);
}

std::string readFixedText(const char* field, std::size_t width) {
    std::size_t n = 0;
    while (n < width && field[n] != '\0')
        ++n;
    return fromWindows1252(std::string_view(field, n));
}
