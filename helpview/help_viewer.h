// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help area docked under the summary panel and the ways help opens in it: the menu
// command Help shows the glossary from its start, a click on a registered label shows it
// at the label's anchor. The area shows the help caller file, whose redirect leads to
// the glossary page of the current language.

#include <QRect>
#include <QSize>
#include <QTextBrowser>

#include "shell/dialog_template.h"

inline constexpr int helpTargetCapacity = 256;  // 255 characters and the NUL

// The file the help area shows when it opens next, or "IGNORE" for the empty frame.
extern char helpTarget[helpTargetCapacity];

// If (x, y) of a window lies in a region of its table, shows the glossary at the
// region's anchor and returns true; otherwise returns false and does nothing.
bool showHelpAt(int table, int x, int y);
// The menu command Help: the glossary of the current language from its start.
void showGlossary();
// Keeps the target and opens the help area in slot 16, docked under the summary panel
// ("IGNORE": the empty frame).
void openHelpArea(const char* target);
// The procedure of slot 16: the help area showing the kept target.
QWidget* createHelpArea(QWidget* parent, const QString& resource);

// Where the help area sits in a main client area of the given size under a summary panel
// of the given size: at the right edge, as wide as the panel, at most 228 pixels high.
QRect helpAreaGeometry(QSize client, QSize panel);

// Gives a window's help hot spots their behaviour: the help cursor while the pointer is
// over a region of the table, and a left click inside one shows the glossary there
// (the click goes no further). Only the region's own surface answers (captions, labels,
// pictures, the empty area of a frame): an input control inside a region keeps its
// clicks and its cursor. Call it once the window's controls exist.
void watchHelpRegions(QWidget* window, int table);

// The browser of the help area: shows a file and follows the page redirect that a help
// caller holds, down to its anchor.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    // Shows the file, or the page its redirect names; a page that is missing or no
    // regular file is not read, and the browser says so instead.
    void showFile(const QString& path);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    QVariant loadResource(int type, const QUrl& name) override;
};

// Where the redirect of a help caller page leads, resolved against the caller's own
// location; an invalid URL when the page has no redirect.
QUrl helpRedirect(const QByteArray& page, const QUrl& caller);

// The help area: a frame captioned in the current language, its close button and, for a
// target other than "IGNORE", the browser.
class HelpArea : public TemplateDialog {
    Q_OBJECT
  public:
    HelpArea(QWidget* parent, const QString& resource, const char* target);

    HelpBrowser* browser() const { return browser_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void layoutControls();

    HelpBrowser* browser_ = nullptr;
};
