// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/splash_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

constexpr int splashBitmapSlot = 0;

}  // namespace

SplashWindow::SplashWindow(QWidget* owner, const StartupHooks& hooks, int period)
    : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint), hooks_(hooks) {
    const BitmapSlot& picture = bitmapSlots[splashBitmapSlot];
    int width = picture.bitmap.isNull() ? 400 : picture.width;
    int height = picture.bitmap.isNull() ? 350 : picture.height;
    setFixedSize(width, height);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    }
    Language = readLanguageFile();
    timer_.setInterval(period);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::tick);
    timer_.start();
}

void SplashWindow::tick() {
    // A stage whose work lets events through must not be entered again meanwhile.
    if (busy_ || stage_ >= splashTickCount) return;
    busy_ = true;
    if (stage_ < startupStageCount) {
        progressText_ = QString::fromLatin1(startupProgressText(stage_));
        runStartupStage(stage_, hooks_);
    }
    repaint();
    busy_ = false;
    ++stage_;
    if (stage_ == splashTickCount) {
        timer_.stop();
        accept();
    }
}

void SplashWindow::paintEvent(QPaintEvent*) {
    Device device(this);
    drawBitmap(splashBitmapSlot, device, 0, 0, width(), height(), 0, 0);
    if (progressText_.isEmpty()) return;
    selectFont(device, 4, true, 0, 0, 0, 255, 255, 255);
    drawText(device, 10, 332, progressText_);
}

void runSplash(QWidget* owner, const StartupHooks& hooks, int period) {
    loadBitmapSlot(splashBitmapSlot, "INIT");
    {
        SplashWindow splash(owner, hooks, period);
        splash.exec();
    }
    freeBitmapSlot(splashBitmapSlot);
}
