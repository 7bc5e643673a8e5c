#include "shell/user_settings.h"

#include <QSettings>

#include "project/data_paths.h"

namespace {

QSettings settingsFile() {
    createApplicationFolder();
    return QSettings(QString::fromStdString(dataPaths.applicationFolder + "/zenthara.conf"),
                     QSettings::IniFormat);
}

void storeRecent(const QStringList& paths) {
    QSettings settings = settingsFile();
    settings.setValue(QStringLiteral("recentProjects"), paths);
}

}  // namespace

QStringList recentProjects() {
    QStringList paths = settingsFile().value(QStringLiteral("recentProjects")).toStringList();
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
    return settingsFile().value(QStringLiteral("windowGeometry")).toByteArray();
}

void saveWindowGeometry(const QByteArray& geometry) {
    QSettings settings = settingsFile();
    settings.setValue(QStringLiteral("windowGeometry"), geometry);
}
