// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The context menu of a window's picture: "copy picture" (to the clipboard, as an image
// and as SVG), "save picture as..." (PNG or SVG) and "export data as CSV...", in the
// current language.

#include <QPoint>

class QWidget;
struct PictureOffer;

void showPictureMenu(QWidget* owner, QPoint globalPosition, const PictureOffer& offer);

// The menu's three actions, as the menu runs them (the two saves ask for a file first).
void copyPicture(const PictureOffer& offer);
void savePictureAs(QWidget* owner, const PictureOffer& offer);
void exportPictureData(QWidget* owner, const PictureOffer& offer);
