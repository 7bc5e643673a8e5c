// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The surroundings window (slot 3): painting solids, vegetation and water on the round
// map around the site with three brush sizes and a height, the readout of the cell under
// the pointer, and the cylindrical projection with the sun's paths.

#include <QPoint>

#include "shell/dialog_template.h"
#include "shell/edit_history.h"

class EditBinding;

// Whether the projection is drawn: off at start, kept between openings of the window.
extern bool projectionShown;

class SurroundingsWindow : public TemplateDialog, public RestoredView {
    Q_OBJECT
  public:
    SurroundingsWindow(QWidget* parent, const QString& resource);
    ~SurroundingsWindow() override;

    // Material 0..3 with its height setting, or the eraser (4).
    void chooseMaterial(int material);
    // The distance, height and material of the cell under a client point of the map.
    void showCellInfo(QPoint at);
    // The projection, or only its sky while it is switched off.
    void drawProjectionArea();
    void drawMap();
    bool pressed() const { return pressed_; }
    void showRestoredProject() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void paintAt(QPoint at);
    void showPointerShape(QPoint at);
    void showSliderRange(int maximum);

    EditBinding* height_ = nullptr;
    bool pressed_ = false;
};

// The procedure of slot 3.
QWidget* openSurroundingsWindow(QWidget* parent, const QString& resource);
