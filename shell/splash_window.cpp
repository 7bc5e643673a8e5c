// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

constexpr int splashBitmapSlot = 0;

}  // namespace

SplashWindow::SplashWindow(QWidget* owner, const StartupHooks& hooks, int period, int stagePeriod)
    : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      hooks_(hooks),
      period_(period) {
    // Kept over the main window, which shows while the last line stays.
    const BitmapSlot& picture = bitmapSlots[splashBitmapSlot];
    int width = picture.bitmap.isNull() ? 400 : picture.width;
    int height = picture.bitmap.isNull() ? 350 : picture.height;
    setFixedSize(width, height);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    }
    Language = readLanguageFile();
    timer_.setInterval(stagePeriod);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::tick);
    timer_.start();
}

SplashWindow::~SplashWindow() {
    if (closesOnInput_) qApp->removeEventFilter(this);
}

void SplashWindow::closeOnInput() {
    if (closesOnInput_) return;
    closesOnInput_ = true;
    qApp->installEventFilter(this);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    // The click or key still reaches its window: the splash only steps aside.
    const QEvent::Type type = event->type();
    if (isVisible() && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) {
        timer_.stop();
        stage_ = splashTickCount;
        accept();
    }
    return QDialog::eventFilter(watched, event);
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
    if (stage_ == startupStageCount) {
        timer_.setInterval(period_);
        emit stagesFinished();
    }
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
    auto* splash = new SplashWindow(owner, hooks, period);
    // The picture lives as long as the splash shows it.
    QObject::connect(splash, &QDialog::finished, splash, [splash] {
        freeBitmapSlot(splashBitmapSlot);
        splash->deleteLater();
    });
    QEventLoop loading;
    QObject::connect(splash, &SplashWindow::stagesFinished, &loading, &QEventLoop::quit);
    splash->show();
    // Input during the stages belongs to the splash alone.
    loading.exec(QEventLoop::ExcludeUserInputEvents);
    splash->closeOnInput();
}
