// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a JPEG file back with libjpeg, for the tests of the report's pictures.

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

struct DecodedJpeg {
    int width = 0, height = 0, components = 0;
    std::vector<unsigned char> rgb;
};

// The file as RGB rows, top row first; width 0 when it cannot be read.
inline DecodedJpeg decode(const std::string& path) {
    DecodedJpeg picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.components = info.output_components;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgb.data() + info.output_scanline * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return picture;
}
