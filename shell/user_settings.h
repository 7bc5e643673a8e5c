// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program keeps for its user between runs besides the language: the projects
// last used and the main window's normal geometry, in zenthara.conf of the per-user folder.
// The file is read only when it is a regular file, and written through a temporary file
// renamed over it.

#include <QByteArray>
#include <QStringList>

inline constexpr int recentProjectCapacity = 8;

// The projects last loaded or saved, the most recent first.
QStringList recentProjects();
// Puts the path at the head of the list (once), keeping at most recentProjectCapacity.
void rememberRecentProject(const QString& path);
void forgetRecentProject(const QString& path);

// The main window's geometry as QWidget::saveGeometry gives it; empty before the first end.
QByteArray savedWindowGeometry();
void saveWindowGeometry(const QByteArray& geometry);

// Whether the summary panel shows its energy figures per m2 of floor (else per m3 of
// volume, as the calculation works).
bool summaryPerFloorArea();
void saveSummaryPerFloorArea(bool perFloorArea);

// The files the program keeps in the per-user folder (zenthara.conf, zenthara.lan,
// helpcall.html) that are there but are no regular files, such as a FIFO or a folder in
// their place: one message each, for the start-up to show once.
QStringList userFileProblems();
