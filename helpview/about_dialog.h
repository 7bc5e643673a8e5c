// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The about box: what the program is for, its licence, what it is built on and from, and
// buttons that open the makers' web pages and start an e-mail to them. The same box in
// every language; the credits are in the current one.

#include <QString>

class QWidget;

// The addresses of the four buttons, set when the program is built: two web pages and
// two e-mail addresses. A button without an address is not shown.
struct AboutAddresses {
    QString web[2];
    QString mail[2];
};

AboutAddresses aboutAddresses();

// The credits text of a language (0 English, 1 Catalan, 2 Spanish), lines separated by
// carriage return and line feed: the program's purpose and licence, and what it is built
// on and from, with their licences.
QString creditsText(int language);

// Opens the about box modally, owned by owner (the main window); returns when it closes.
void showAbout(QWidget* owner);

// Builds the about box with the given addresses (the built-in ones by default), placed
// over the main window's free part, left of the summary panel; showAbout runs it.
QWidget* createAboutDialog(QWidget* owner, const AboutAddresses& addresses = aboutAddresses());
