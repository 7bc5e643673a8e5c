// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/headless_pictures.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/graphics.h"

// Prepares drawing without a window: a Qt application, fonts, graphics and buffer 0; the
// destructor deletes the buffer and fonts. The platform variable has to be set before the
// application is constructed, because Qt reads it then.
HeadlessPictures::HeadlessPictures(int& argc, char** argv) {
    // The final 0 keeps a QT_QPA_PLATFORM that is already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's notes about its platform would bury the one line a failure gives.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "zenthara-cli: %s\n", qPrintable(text));
    });
    application_ = std::make_unique<QGuiApplication>(argc, argv);
    createFonts();
    loadGraphics();
    ready_ = createBuffer(0, bufferWidth, bufferHeight);
}

HeadlessPictures::~HeadlessPictures() {
    deleteBuffer(0);
    deleteFonts();
}

// The index in names is the language number; null gives -1.
int languageNamed(const char* name) {
    static constexpr const char* names[] = {"eng", "cat", "spa"};
    for (int language = 0; language < 3; ++language)
        if (name && std::strcmp(name, names[language]) == 0) return language;
    return -1;
}
