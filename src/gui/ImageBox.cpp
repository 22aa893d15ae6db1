/*
 * Keeps a drawing surface the size of a frame's inner area and copies it to the screen in whole
 * device pixels. Callers draw into what image() returns, which is first brought to the current
 * size; resizing and painting go through the same fitting step. A change of size replaces the
 * image, so no painter may stay open on it across one.
 */
#include "gui/ImageBox.h"

#include <QPainter>

#include <cmath>

void paintSharp(QPainter& painter, const QRect& inner, qreal ratio, const QImage& image) {
    // The small addend keeps a ratio such as 1.9999999 from being floored to 1.
    const int factor = std::max(1, int(std::floor(ratio + 1e-6)));
    const QSizeF size(image.width() * factor / ratio, image.height() * factor / ratio);
    // Floored in device pixels, then divided by the ratio, so the offset is a whole number of
    // device pixels: at ratio 1.5, with inner and image both 100 wide, it is 25.
    const QPointF offset(std::floor((inner.width() * ratio - image.width() * factor) / 2) / ratio,
                         std::floor((inner.height() * ratio - image.height() * factor) / 2) /
                             ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(inner.topLeft() + offset, size), image);
}

ImageBox::ImageBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
}

void ImageBox::setBackColor(const QColor& color) {
    back_ = color;
    clear();
}

QImage& ImageBox::image() {
    fitImage();
    return image_;
}

void ImageBox::clear() {
    image().fill(back_);
    update();
}

void ImageBox::refresh() {
    repaint();
}

void ImageBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
}

void ImageBox::fitImage() {
    // At least 1 x 1, as a QImage without a size is null and cannot be painted on.
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    if (inner == image_.size())
        return;
    // Text is measured in the screen's dots per inch, as in the widget itself.
    QImage resized(inner, QImage::Format_RGB32);
    resized.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    resized.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    resized.fill(back_);
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

void ImageBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintSharp(painter, contentsRect(), devicePixelRatioF(), image());
}
