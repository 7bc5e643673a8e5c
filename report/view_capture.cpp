// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/view_capture.h"

#include <QImage>
#include <algorithm>

#include "report/jpeg_writer.h"

// Cuts the top-left region of a picture buffer into packed RGB bytes and hands them to the JPEG
// writer.
std::vector<unsigned char> captureRegion(const QImage& buffer, int* width, int* height) {
    *width = std::clamp(*width, 0, buffer.width());
    *height = std::clamp(*height, 0, buffer.height());
    std::vector<unsigned char> rgb(static_cast<std::size_t>(*width) * *height * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < *height; ++y) {
        // Each pixel is read as a 32-bit QRgb, so the buffer must have such a format, RGB32 for
        // one.
        const QRgb* row = reinterpret_cast<const QRgb*>(buffer.constScanLine(y));
        for (int x = 0; x < *width; ++x) {
            *out++ = static_cast<unsigned char>(qRed(row[x]));
            *out++ = static_cast<unsigned char>(qGreen(row[x]));
            *out++ = static_cast<unsigned char>(qBlue(row[x]));
        }
    }
    return rgb;
}

bool saveViewAsJpeg(const QImage& image, int width, int height, const std::string& path,
                    std::string* error) {
    if (image.isNull()) {
        if (error) *error = "no picture buffer to save " + path + " from";
        return false;
    }
    // The cut sizes come back in these local copies, so writeJpeg gets the size the bytes really
    // have.
    std::vector<unsigned char> rgb = captureRegion(image, &width, &height);
    return writeJpeg(path, reportJpegQuality, rgb.data(), width, height, error);
}
