// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/record_text.h"

#include "project/text_encoding.h"

// Converts fixed-width fields to Qt strings and back through a UTF-8 std::string, the encoding
// QString's std::string conversions use.
QString recordText(const char* field, std::size_t width) {
    return QString::fromStdString(readFixedText(field, width));
}

void setRecordText(char* field, std::size_t width, const QString& text) {
    writeFixedText(field, width, text.toStdString());
}
