// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

#include "report/view_export.h"

class QPainter;
struct ProjectRecord;

// A picture of a window that its context menu copies or saves, with the numbers it draws:
// which view it is and the state the window draws it with, asked when the menu opens.
struct PictureOffer {
    QRect area;
    const ProjectRecord* record;
    std::function<ViewExport()> view;
};

// What a window shows of the pictures drawn for it. A picture is drawn into buffer 0 and
// copied from there onto the window; the surface keeps the copy, so the window can paint
// it again whenever the system asks, after buffer 0 has served other pictures.
class PictureSurface {
  public:
    explicit PictureSurface(QWidget* owner);

    // Copies the part of buffer index at (sourceX, sourceY), width x height, to (x, y).
    void copyFromBuffer(int x, int y, int width, int height, int sourceX, int sourceY,
                        int index = 0);
    // For drawing onto the window directly: Device device(&surface.image(w, h)); draw;
    // then changed(area). The image is at least width x height, transparent where
    // nothing was drawn.
    QImage& image(int width, int height);
    void changed(const QRegion& area);
    void clear();

    // Where the surface holds pictures copied from a buffer, all of them opaque.
    const QRegion& opaqueArea() const { return opaque_; }

    // Paints the part of the pictures within the region, one rectangle at a time.
    void paint(QPainter& painter, const QRegion& region) const;

    // A right click within area offers to copy the picture, save it (PNG, SVG) or export
    // its numbers (CSV), as view() draws it from the record.
    void offerExport(const QRect& area, const ProjectRecord& record,
                     std::function<ViewExport()> view);
    void offerExport(const QRect& area, const ProjectRecord& record, ExportView view);
    // The offer under the point, nullptr for none.
    const PictureOffer* offerAt(QPoint point) const;

  private:
    QWidget* owner_;
    QImage image_;
    QRegion opaque_;
    std::vector<PictureOffer> offers_;
};

// A plain area of a window that shows pictures, with its mouse reported as signals.
class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);

    PictureSurface& surface() { return surface_; }

  signals:
    void mousePressed(QPoint position, Qt::MouseButton button);
    void mouseReleased(QPoint position, Qt::MouseButton button);
    void mouseMoved(QPoint position, Qt::MouseButtons buttons);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    PictureSurface surface_;
};
