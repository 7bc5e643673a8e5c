#pragma once

// The about box: what the program is for, who made it, and buttons that open the
// makers' web pages and start an e-mail to them. The same box in every language.

#include <QString>

class QWidget;

// The addresses of the four buttons, set when the program is built: two web pages
// (the program's own glossary when none is set) and two e-mail addresses (a button
// without an address is disabled).
struct AboutAddresses {
    QString web[2];
    QString mail[2];
};

AboutAddresses aboutAddresses();

// The credits text, lines separated by carriage return and line feed.
extern const char* const creditsText;

// Opens the about box modally, owned by owner (the main window); returns when it closes.
void showAbout(QWidget* owner);

// Builds the about box with the given addresses (the built-in ones by default), placed
// over the main window's free part, left of the summary panel; showAbout runs it.
QWidget* createAboutDialog(QWidget* owner, const AboutAddresses& addresses = aboutAddresses());
