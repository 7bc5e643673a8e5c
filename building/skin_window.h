// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skin window (slot 5): the skin table condensed into global figures (surface, the
// settled, adjoining and external shares, opaque and transparent shares, mean U-values,
// weight and reflectance), which the user changes globally, and the areas of the active
// solar systems. It opens the detailed skin surfaces and the two solar-system windows.

#include "building/confirmed_window.h"
#include "building/skin_picture.h"
#include "shell/picture_inputs.h"

class SkinWindow : public ConfirmedWindow {
    Q_OBJECT
  public:
    SkinWindow(QWidget* parent, const QString& resource);
    ~SkinWindow() override;

    // refreshSkinWindow: the summary of the skin table, every box and both pictures.
    void redrawView() override;

  private:
    void drawPictures();
    // Opens a modal window owned by this one from what the boxes hold, then refreshes.
    void showModal(void (*show)(QWidget* owner));

    ShownInputs<SkinPictureInputs> shown_;
};

// The procedure of slot 5.
QWidget* openSkinWindow(QWidget* parent, const QString& resource);
