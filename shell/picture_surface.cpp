// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/picture_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

#include "calc/time_base.h"
#include "shell/graphics.h"

PictureSurface::PictureSurface(QWidget* owner) : owner_(owner) {}

QImage& PictureSurface::image(int width, int height) {
    if (image_.width() < width || image_.height() < height) {
        QImage larger(std::max(width, image_.width()), std::max(height, image_.height()),
                      QImage::Format_ARGB32_Premultiplied);
        larger.fill(Qt::transparent);
        if (!image_.isNull()) {
            QPainter painter(&larger);
            painter.drawImage(0, 0, image_);
        }
        image_ = larger;
    }
    return image_;
}

void PictureSurface::changed(const QRegion& area) {
    if (owner_) owner_->update(area);
}

void PictureSurface::clear() {
    image_ = QImage();
    opaque_ = QRegion();
    if (owner_) owner_->update();
}

namespace {

// The buffers hold opaque 32-bit pixels (0xffRRGGBB) and the surface premultiplied ones,
// which for an opaque pixel are the same bits: the copy is one of rows, as QPainter's
// would be. Only rows that differ are written, and *changedRows is set to the runs of
// rows that did (empty when the picture is the one already shown), so that a redraw
// repaints only the lines of text or curve that moved.
bool copyRows(QImage& target, const QImage& source, QPoint to, QRect from, QRegion* changedRows) {
    *changedRows = QRegion();
    if (source.format() != QImage::Format_RGB32 ||
        target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    QRect part = from.intersected(source.rect());
    part = part.translated(to - from.topLeft()).intersected(target.rect());
    const QPoint shift = from.topLeft() - to;
    if (part.isEmpty()) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
    int first = -1;  // the first row of the run of changed rows being gathered
    const auto endRun = [&](int end) {
        if (first >= 0) *changedRows += QRect(part.left(), first, part.width(), end - first);
        first = -1;
    };
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y + shift.y()));
        // Read through the const view: scanLine() would detach a shared image.
        const auto* shown =
            reinterpret_cast<const QRgb*>(static_cast<const QImage&>(target).constScanLine(y));
        if (std::memcmp(shown + part.left(), in + part.left() + shift.x(), rowBytes) == 0) {
            endRun(y);
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        std::memcpy(out + part.left(), in + part.left() + shift.x(), rowBytes);
        if (first < 0) first = y;
    }
    endRun(part.bottom() + 1);
    return true;
}

}  // namespace

void PictureSurface::copyFromBuffer(int x, int y, int width, int height, int sourceX, int sourceY,
                                    int index) {
    const QImage& buffer = offscreenBuffer(index);
    if (width <= 0 || height <= 0 || buffer.isNull()) return;
    QImage& target = image(x + width, y + height);
    const QRect from(sourceX, sourceY, width, height);
    // Where the surface showed nothing yet, the rows to compare are transparent ones.
    const QRect reached =
        from.intersected(buffer.rect()).translated(QPoint(x, y) - from.topLeft()) & target.rect();
    const bool shownBefore = opaque_.contains(reached);
    QRegion changedRows;
    if (!copyRows(target, buffer, QPoint(x, y), from, &changedRows)) {
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(x, y), buffer, from);
        changedRows = QRect(x, y, width, height);
    }
    // Buffer pixels are opaque, wherever the copy reached.
    if (!shownBefore) opaque_ += reached;
    if (!changedRows.isEmpty()) changed(changedRows);
}

void PictureSurface::paint(QPainter& painter, const QRegion& region) const {
    if (image_.isNull()) return;
    // Clipped to one rectangle, QPainter blends the image in one pass with its blending
    // routine; under the paint event's region of several, or written in Source mode, it
    // went span by span and handed the large spans to threads. Blending an opaque pixel
    // writes it as it is.
    for (const QRect& area : region) {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), image_, area);
    }
    painter.setClipping(false);
}

void PictureSurface::offerExport(const QRect& area, const ProjectRecord& record,
                                 std::function<ViewExport()> view) {
    offers_.push_back({area, &record, std::move(view)});
}

void PictureSurface::offerExport(const QRect& area, const ProjectRecord& record, ExportView view) {
    offerExport(area, record, [view] { return standardViewExport(view, winter); });
}

const PictureOffer* PictureSurface::offerAt(QPoint point) const {
    for (const PictureOffer& offer : offers_)
        if (offer.area.contains(point)) return &offer;
    return nullptr;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent), surface_(this) {
    setMouseTracking(true);
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    surface_.paint(painter, event->region());
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->position().toPoint(), event->button());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position().toPoint(), event->button());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint(), event->buttons());
}
