// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command line needs to draw the program's pictures without a window: a Qt GUI
// application on the offscreen platform when no display is named, the fonts, the bitmaps
// and buffer 0. The report and export commands hold one while they draw.

#include <memory>

class QGuiApplication;

class HeadlessPictures {
  public:
    HeadlessPictures(int& argc, char** argv);
    ~HeadlessPictures();
    HeadlessPictures(const HeadlessPictures&) = delete;
    HeadlessPictures& operator=(const HeadlessPictures&) = delete;

    // False when buffer 0 could not be made.
    bool ready() const { return ready_; }

  private:
    std::unique_ptr<QGuiApplication> application_;
    bool ready_ = false;
};

// The language of --language eng, cat or spa; -1 for another name.
int languageNamed(const char* name);
