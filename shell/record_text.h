// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>

// Fixed-width Windows-1252 texts of the record and data files as Qt strings.
QString recordText(const char* field, std::size_t width);
void setRecordText(char* field, std::size_t width, const QString& text);
