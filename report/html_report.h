// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report's HTML file: the general data, the location, the surroundings, the shape,
// the skin, the interior and the four seasons, each next to its picture, in the language
// given, written line by line from the project record and the annual consumption.

#include <string>

// The folder of the pictures of a report file named fileName (with its extension) as the
// HTML refers to it: "./" + fileName + ".graphs/", the name percent-encoded where a
// browser would read it otherwise (a "#", a "?", a space, a non-ASCII letter).
std::string reportPictureLink(const std::string& fileName);

// The whole file: Windows-1252 bytes, every line ended by a line feed. Texts from the
// project (its name, the season sequences) are HTML-escaped. Runs summariseSkin first,
// as the skin table's totals are shown.
std::string reportHtml(const std::string& pictureLink, int language);

// Writes reportHtml to path through a temporary file created exclusively in the same
// folder, so a report that cannot be written leaves no half file and an earlier report
// whole, and nothing planted there is written through; false with a message in *error.
bool writeReportHtml(const std::string& path, const std::string& pictureLink, int language,
                     std::string* error = nullptr);
