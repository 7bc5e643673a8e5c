// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The splash of the start-up: the picture INIT with a progress line, over the hidden
// main window, while a timer runs the ten loading stages one per tick. The stages run
// back to back; the last line then stays for the four remaining ticks over the main
// window, which is shown and usable meanwhile, unless a click or a key closes it first.

#include <QDialog>
#include <QString>
#include <QTimer>

#include "project/startup_stages.h"

// The splash's ticks: ten stages and four more that only show the last line.
inline constexpr int splashTickCount = 14;

class SplashWindow : public QDialog {
    Q_OBJECT
  public:
    // period: milliseconds between the ticks after the stages (400 for users; tests
    // shorten it); stagePeriod: between the stages' own ticks (0: one stage per pass of
    // the event loop, so that each progress line shows).
    SplashWindow(QWidget* owner, const StartupHooks& hooks, int period, int stagePeriod = 0);
    ~SplashWindow() override;

    int stage() const { return stage_; }
    const QString& progressText() const { return progressText_; }

    // One tick: runs the next stage unless one is still running, then repaints; closes
    // the splash after the last tick.
    void tick();

    // From now on the splash closes at the first click or key anywhere in the program.
    void closeOnInput();

  signals:
    void stagesFinished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    StartupHooks hooks_;
    int period_;
    bool closesOnInput_ = false;
    QTimer timer_;
    int stage_ = 0;
    bool busy_ = false;
    QString progressText_;
};

// Shows the splash over owner and returns when every stage has run; the splash stays
// for its last ticks, or until a click or a key, and then goes by itself. Reads the
// language file into Language on the way.
void runSplash(QWidget* owner, const StartupHooks& hooks, int period);
