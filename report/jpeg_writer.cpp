// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/jpeg_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "project/file_replacement.h"

namespace {

// The library's errors come back here instead of ending the program.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// The compression itself, with nothing in scope that a jump back would have to destroy.
// Returns nullptr or the library's message.
const char* compress(std::FILE* file, int quality, const unsigned char* rgb, int width, int height,
                     JpegError& error) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.message[0] = '\0';
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return error.message;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        // The library takes non-const rows but does not write into them.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return nullptr;
}

}  // namespace

bool writeJpeg(const std::string& path, int quality, const unsigned char* rgb, int width,
               int height, std::string* error) {
    if (!rgb || width <= 0 || height <= 0) {
        setError(error, "no picture to write into " + path);
        return false;
    }
    // Through a temporary beside it: a killed report leaves no half picture, and a link
    // or FIFO at the picture's name is replaced, never written through.
    FileReplacement replacement(path);
    if (!replacement.file()) {
        setError(error, "cannot create " + path + ": " + replacement.error());
        return false;
    }
    JpegError jpegError;
    const char* failure = compress(replacement.file(), quality, rgb, width, height, jpegError);
    const int savedErrno = errno;
    bool written = !failure && !std::ferror(replacement.file());
    std::string reason = failure ? std::string(failure) : std::strerror(savedErrno);
    if (written && !replacement.commit()) {
        written = false;
        reason = replacement.error();
    }
    if (!written) setError(error, "cannot write " + path + ": " + reason);
    return written;
}
