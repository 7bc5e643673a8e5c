// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The interior window (slot 6): horizontal and vertical divisions and connections, the
// weight and reflectance of the interior surfaces and an added interior mass, over the
// plan and the elevation picture. While detailed interior divisions exist, a change of
// the division, connection or weight values first asks whether to drop them.

#include "building/confirmed_window.h"
#include "building/interior_picture.h"
#include "shell/picture_inputs.h"

class InteriorWindow : public ConfirmedWindow {
    Q_OBJECT
  public:
    InteriorWindow(QWidget* parent, const QString& resource);
    ~InteriorWindow() override;

    // The boxes and sliders from the record, and both pictures.
    void redrawView() override;

  private:
    void drawPictures();

    ShownInputs<InteriorPictureInputs> shown_;
};

// The procedure of slot 6.
QWidget* openInteriorWindow(QWidget* parent, const QString& resource);
