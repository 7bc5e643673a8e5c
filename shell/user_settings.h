#pragma once

// What the program keeps for its user between runs besides the language: the projects
// last used and the main window's normal geometry, in zenthara.conf of the per-user folder.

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
