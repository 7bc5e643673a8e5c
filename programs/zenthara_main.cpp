// SPDX-License-Identifier: GPL-3.0-or-later
// zenthara: the windowed program. Starts with the splash, then shows the main window on
// the default project of the data folder.

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "project/data_paths.h"
#include "project/project_record.h"
#include "report/pdf_report.h"
#include "report/report_writer.h"
#include "shell/change_poll.h"
#include "shell/main_window.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"

namespace {

constexpr const char* usage =
    "Usage: zenthara [--data-dir DIR] [PROJECT.znt]\n"
    "\n"
    "  --data-dir DIR   take the climate database, zone map, default project and help\n"
    "                   pages from DIR (also: environment variable ZENTHARA_DATA)\n"
    "  PROJECT.znt      open this project file once the program has started\n";

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 128})
        icon.addFile(QStringLiteral(":/icons/ZENTHARAICO-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zenthara"));
    // Lets a Wayland desktop match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zenthara.Zenthara"));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            pathOptions.dataDirOption = argv[++i];
        } else if (argv[i][0] != '-' && shellSettings.projectToOpen.empty()) {
            // The project to open, as a double-click in a file manager gives it.
            shellSettings.projectToOpen = argv[i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "zenthara: unknown argument %s\n%s", argv[i], usage);
            return 2;
        }
    }
    QApplication::setWindowIcon(programIcon());

    // Every slot's window, before the first tick opens the summary panel.
    installSlotWindows();

    MainWindow window;
    window.setReportWriter([](const std::string& path, const std::string& folder,
                              const std::string& fileName, std::string* error) {
        bool written = writeReport(path, folder, fileName, error);
        // The report leaves the season graph's curve table at its defaults: an open season
        // graph shows that again.
        redrawAllViews(nullptr);
        return written;
    });
    window.setPdfReportWriter([](const std::string& path, std::string* error) {
        return writeReportPdf(path, project, currentLanguage(), error);
    });
    if (!window.create()) return 0;
    window.showMaximized();
    return QApplication::exec();
}
