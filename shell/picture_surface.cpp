#include "shell/picture_surface.h"

#include <QMouseEvent>
#include <QPainter>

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

void PictureSurface::changed(const QRect& area) {
    if (owner_) owner_->update(area);
}

void PictureSurface::clear() {
    image_ = QImage();
    if (owner_) owner_->update();
}

void PictureSurface::copyFromBuffer(int x, int y, int width, int height, int sourceX, int sourceY,
                                    int index) {
    if (width <= 0 || height <= 0 || offscreenBuffer(index).isNull()) return;
    QImage& target = image(x + width, y + height);
    {
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(x, y), offscreenBuffer(index),
                          QRect(sourceX, sourceY, width, height));
    }
    changed(QRect(x, y, width, height));
}

void PictureSurface::paint(QPainter& painter, const QRect& area) const {
    if (!image_.isNull()) painter.drawImage(area.topLeft(), image_, area);
}

PictureView::PictureView(QWidget* parent) : QWidget(parent), surface_(this) {
    setMouseTracking(true);
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    surface_.paint(painter, event->rect());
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
