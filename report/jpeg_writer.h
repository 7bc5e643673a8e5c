// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Baseline JPEG files of the report's pictures, written with the IJG library (libjpeg).

#include <string>

inline constexpr int reportJpegQuality = 50;

// Compresses rgb (height rows top to bottom, width pixels of red, green and blue bytes
// each) into a baseline JPEG file at path with the quality (0..100), written through a
// temporary file created beside it and renamed over path: whatever stood at path (an
// earlier picture, a link) is replaced, never written through. A file that cannot be
// created or written, or an error inside the library, leaves path as it was and returns
// false with a message in *error; the program goes on.
bool writeJpeg(const std::string& path, int quality, const unsigned char* rgb, int width,
               int height, std::string* error = nullptr);
