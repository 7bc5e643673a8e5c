// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Texts inside the record and the data files are Windows-1252; the program works in
// UTF-8. Characters without a Windows-1252 form, and invalid UTF-8, become "?".
std::string toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);

// Writes text (UTF-8) into a fixed-width Windows-1252 field: converted, cut to
// width - 1 bytes, NUL-terminated, the rest of the field zeroed. Never writes past it.
void writeFixedText(char* field, std::size_t width, std::string_view utf8);
// Reads a fixed-width Windows-1252 field up to its first NUL (or its width) as UTF-8.
std::string readFixedText(const char* field, std::size_t width);
