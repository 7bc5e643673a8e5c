// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/user_settings.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <string>

#include "helpview/help_regions.h"
#include "project/data_paths.h"
#include "project/regular_file.h"
#include "shell/ui_text.h"

namespace {

QString settingsPath() {
    return QString::fromStdString(dataPaths.applicationFolder + "/zenthara.conf");
}

// QSettings opens its file without looking at what it is, and a FIFO there would hold
// the program for ever: the file is read only when it is a regular file.
bool settingsReadable() {
    return regularFileProblem(settingsPath().toStdString()).empty();
}

// A plain regular file at path, or nothing there.
bool plainOrAbsent(const QString& path) {
    struct stat status;
    if (lstat(path.toLocal8Bit().constData(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// QSettings writes its file through a temporary renamed over it, but follows a link
// there to write its target, and reads a lock file beside it that is in the way: it
// writes only a plain regular file, or one not there yet, with a plain lock file.
bool settingsWritable() {
    return plainOrAbsent(settingsPath()) && plainOrAbsent(settingsPath() + QStringLiteral(".lock"));
}

QVariant storedValue(const QString& key) {
    if (!settingsReadable()) return {};
    return QSettings(settingsPath(), QSettings::IniFormat).value(key);
}

void store(const QString& key, const QVariant& value) {
    createApplicationFolder();
    if (settingsWritable()) {
        QSettings(settingsPath(), QSettings::IniFormat).setValue(key, value);
        return;
    }
    // A link, FIFO or anything else in its place: a fresh file with what could be read
    // of the settings is written beside it and renamed over it.
    QTemporaryFile fresh(settingsPath() + QStringLiteral(".XXXXXX"));
    if (!fresh.open()) return;
    fresh.close();
    {
        QSettings settings(fresh.fileName(), QSettings::IniFormat);
        if (settingsReadable()) {
            QSettings kept(settingsPath(), QSettings::IniFormat);
            for (const QString& name : kept.allKeys())
                settings.setValue(name, kept.value(name));
        }
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError) return;
    }
    if (std::rename(fresh.fileName().toLocal8Bit().constData(),
                    settingsPath().toLocal8Bit().constData()) == 0)
        fresh.setAutoRemove(false);
}

void storeRecent(const QStringList& paths) {
    store(QStringLiteral("recentProjects"), paths);
}

}  // namespace

QStringList recentProjects() {
    QStringList paths = storedValue(QStringLiteral("recentProjects")).toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, recentProjectCapacity);
}

void rememberRecentProject(const QString& path) {
    QStringList paths = recentProjects();
    paths.removeAll(path);
    paths.prepend(path);
    storeRecent(paths.mid(0, recentProjectCapacity));
}

void forgetRecentProject(const QString& path) {
    QStringList paths = recentProjects();
    paths.removeAll(path);
    storeRecent(paths);
}

QByteArray savedWindowGeometry() {
    return storedValue(QStringLiteral("windowGeometry")).toByteArray();
}

void saveWindowGeometry(const QByteArray& geometry) {
    store(QStringLiteral("windowGeometry"), geometry);
}

bool summaryPerFloorArea() {
    return storedValue(QStringLiteral("summaryPerFloorArea")).toBool();
}

void saveSummaryPerFloorArea(bool perFloorArea) {
    store(QStringLiteral("summaryPerFloorArea"), perFloorArea);
}

QStringList userFileProblems() {
    QStringList problems;
    const std::string files[] = {settingsPath().toStdString(), languageFilePath(),
                                 helpCallerPath()};
    for (const std::string& file : files) {
        // Not there yet is no fault: the program writes it when it first needs it.
        if (!QFileInfo::exists(QString::fromStdString(file))) continue;
        const std::string problem = regularFileProblem(file);
        if (problem.empty()) continue;
        problems << QString::fromStdString(problem) +
                        (QFileInfo(QString::fromStdString(file)).isDir()
                             ? QStringLiteral(": it is not used, and nothing can be kept there "
                                              "until it is removed.")
                             : QStringLiteral(": it is not read, and the program's next write "
                                              "puts a regular file in its place."));
    }
    return problems;
}
