#pragma once

#include "pages/Colour.h"

#include <QColor>
#include <QFrame>
#include <QImage>

class QPainter;

// Paints image at the top left of inner, each image pixel a whole square of device pixels (the
// largest whole factor the screen allows, without smoothing), centred when the ratio of device
// pixels to pixels is fractional.
void paintSharp(QPainter& painter, const QRect& inner, qreal ratio, const QImage& image);

// A sunken picture box with a persistent image as large as its inner area: what is drawn into the
// image stays there, and painting only copies it. It has a background colour, to which clear()
// sets the image, and a fore colour for what is drawn in it; its font is the widget's font.
class ImageBox : public QFrame {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent);

    // The image to draw in, as large as the inner area; refresh() or the next paint shows it.
    QImage& image();

    // Also clears the image to the new colour.
    void setBackColor(const QColor& color);

    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor& color) { fore_ = color; }

    // Fills the image with the background colour.
    void clear();

    // Shows the image now, even while a long operation keeps the event loop from running.
    void refresh();

    static constexpr int kBorder = 2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the image as large as the inner area, keeping what it shows.
    void fitImage();

    QImage image_;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
};
