// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The import of a weather file from the windows (the climate data window's button and the
// file menu): the file dialog of *.epw files, the file read and its climate derived, the
// question of a new location when it would replace the user's work, and the project
// placed at the file's site with its climate. An open location window shows the new site;
// the change poll computes the project and redraws the views.

class QWidget;

// True when the project took the file's site and climate; false when the user cancelled
// the file choice or the question, or the file was refused (a message box owned by owner
// names the fault and its line, and nothing changes).
bool importWeatherFile(QWidget* owner);
