// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report's pictures as they lie in buffer 0: every picture is drawn into its top-left
// corner and saved from there as a JPEG file.

#include <string>
#include <vector>

// The top-left width x height pixels of buffer 0 as RGB bytes, rows top to bottom; a
// region reaching beyond the buffer is cut to it (width and height then tell what is left).
std::vector<unsigned char> captureBufferRegion(int* width, int* height);

// Saves the top-left width x height pixels of buffer 0 as a baseline JPEG of quality 50.
// False with a message in *error when there is no buffer or the file cannot be written.
bool saveViewAsJpeg(int width, int height, const std::string& path, std::string* error = nullptr);
