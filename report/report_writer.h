// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command: the pictures of the project drawn one by one into buffer 0 and
// saved as JPEG files in a folder beside the report, then the HTML file that shows them.

#include <string>

class QImage;
struct ProjectRecord;

// Writes the report of the live project in the current language: the folder
// folder + fileName + ".graphs" (an existing one is reused, a symbolic link there is
// refused), its pictures, then the HTML file at path (folder + fileName), each file
// through a temporary created beside it. False with a message in *error when the folder,
// a picture or the HTML file cannot be made; the HTML is then not written, or not
// replaced, and a picture folder the report made is removed again.
bool writeReport(const std::string& path, const std::string& folder, const std::string& fileName,
                 std::string* error = nullptr);

// The report's pictures, in their order.
int reportPictureCount();
const char* reportPictureName(int index);
// The size of a picture, pixels (0 x 0 for no picture), and the picture drawn into the
// top-left corner of the image, which must be as large as buffer 0 (some pictures use
// the room beside that corner), as the report draws it.
void reportPictureSize(int index, int* width, int* height);
void drawReportPicture(int index, QImage& target, ProjectRecord& record);
