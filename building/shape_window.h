// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shape window (slot 4): compactness, porosity, lengthening, orientation and
// slenderness with their boxes and sliders, over the plan and the elevation picture.
// Every value goes straight into the project record; the change poll recalculates.

#include "building/confirmed_window.h"
#include "building/shape_picture.h"
#include "shell/picture_inputs.h"

class ShapeWindow : public ConfirmedWindow {
    Q_OBJECT
  public:
    ShapeWindow(QWidget* parent, const QString& resource);
    ~ShapeWindow() override;

    // The boxes and sliders from the record, and both pictures.
    void redrawView() override;

  private:
    // Stores a shape value once the change is confirmed.
    void commitShapeValue(float& field, float value);
    void drawPictures();

    ShownInputs<ShapePictureInputs> shown_;
};

// The orientation the window stores for a typed one, degrees: kept in 0..180 and snapped
// down to a multiple of 15.
float snappedOrientation(double typed);

// The procedure of slot 4.
QWidget* openShapeWindow(QWidget* parent, const QString& resource);
