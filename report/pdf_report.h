// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report as one PDF file: the sections of the HTML report in their order, with their
// tables and pictures, on A4 pages. A section that would be split at the end of a page
// starts on the next one (a section longer than a page runs on over pages); the text is
// text, so it can be selected and searched; every page's footer holds the project's name,
// the date and the page number. Needs no display, like the HTML report.

#include <string>

struct ProjectRecord;

// Writes the report of the record (the live project, which the HTML report reads) in the
// language at path, through a temporary created beside it; false with a message in
// *error. Draws the pictures into an image of its own, not into buffer 0.
bool writeReportPdf(const std::string& path, ProjectRecord& record, int language,
                    std::string* error = nullptr);
