// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The splash of the start-up: the picture INIT with a progress line, over the hidden
// main window, while a timer runs the ten loading stages one per tick.

#include <QDialog>
#include <QString>
#include <QTimer>

#include "project/startup_stages.h"

// The splash's ticks: ten stages and four more that only show the last line.
inline constexpr int splashTickCount = 14;

class SplashWindow : public QDialog {
    Q_OBJECT
  public:
    // period: milliseconds between ticks (400 for users; tests shorten it).
    SplashWindow(QWidget* owner, const StartupHooks& hooks, int period);

    int stage() const { return stage_; }
    const QString& progressText() const { return progressText_; }

    // One tick: runs the next stage unless one is still running, then repaints; closes
    // the splash after the last tick.
    void tick();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    StartupHooks hooks_;
    QTimer timer_;
    int stage_ = 0;
    bool busy_ = false;
    QString progressText_;
};

// Shows the splash modally over owner and returns when every stage has run. Reads the
// language file into Language on the way.
void runSplash(QWidget* owner, const StartupHooks& hooks, int period);
