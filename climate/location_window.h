// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The location window (slot 2): the zoomable map of Europe with its four tools, the
// overlays, the location and the climate summary of the chosen zone, the site height
// and urban density, and the button to the climate data.

#include <QPoint>
#include <QTimer>

#include "shell/dialog_template.h"
#include "shell/edit_history.h"

class LocationWindow : public TemplateDialog, public RestoredView {
    Q_OBJECT
  public:
    LocationWindow(QWidget* parent, const QString& resource);
    ~LocationWindow() override;

    // The fields from the project record; stores the four annual values it shows.
    void showLocationFields();
    // 0 zoom in, 1 zoom out, 2 move, 3 set location: the radio and the map's cursor.
    void selectTool(int tool);
    // One tick of the 50 ms timer: a held button goes on zooming or moving.
    void tick();
    bool pressed() const { return pressed_; }
    // After an undo or redo, or a weather file's import: the fields and the point on the map.
    void showRestoredProject() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void applyTool(QPoint at);
    // The release of a press in the map: applies the location when the press moved the
    // point, asking first when that would replace a detailed skin or edited climate data.
    void placeChosenPoint();
    // Ends a press that applies nothing (dragged out of the map, the undefined-zone
    // warning): the point goes back to where it was.
    void endPressUnapplied();
    void restorePointBefore();
    void drawPanel();
    void chooseOverlay();
    void openClimateData();
    void showPointerShape(QPoint at);

    QTimer timer_;
    bool pressed_ = false;
    QPoint last_;
    QPoint pointBefore_;  // the project's map point when the press began
};

// The procedure of slot 2.
QWidget* openLocationWindow(QWidget* parent, const QString& resource);
