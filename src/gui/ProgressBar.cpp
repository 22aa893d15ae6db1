/*
 * Draws a percentage and a bar into a picture box's image. setValue does all the drawing: it
 * clamps, clears, draws the text, lays the bar over it and repaints at once, so a new maximum or
 * colour shows only at the next setValue. Without a box, or once the box is destroyed, the value
 * is stored and nothing is drawn.
 */
#include "gui/ProgressBar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QString percentText(int value, int max) {
    if (max <= 0)
        return QStringLiteral("0%");
    // In 64 bits, as the product overflows an int for values above 21474836.
    const qint64 scaled = qint64(value) * 100;
    qint64 whole = scaled / max;
    const qint64 rest = scaled % max;
    // 1 of 8 is 12.5 and stays at 12; 3 of 8 is 37.5 and becomes 38.
    if (2 * rest > max || (2 * rest == max && whole % 2 != 0))
        ++whole;
    return QString::number(whole) + u'%';
}

int barPixels(int value, int max, int width) {
    if (max <= 0 || value <= 0)
        return 0;
    // Adding max before the division rounds a half up: 1 of 8 across 100 pixels is (200 + 8) / 16
    // = 13.
    return int(std::min<qint64>(width, (2 * qint64(value) * width + max) / (2 * qint64(max))));
}

void clsProgressBar::setUp(ImageBox* box, int max) {
    setTarget(box);
    setForeColor(kDefaultForeColor);
    // The maximum goes before the value, which is clamped to it.
    setMax(max);
    setValue(0);
}

void clsProgressBar::setTarget(ImageBox* box) {
    target_ = box;
    if (box)
        box->clear();
}

void clsProgressBar::setForeColor(RgbColor color) {
    foreColor_ = color;
    if (target_)
        target_->setForeColor(qcolorOf(color));
}

void clsProgressBar::setValue(int value) {
    value_ = value < 0 ? 0 : std::min(value, max_);
    ImageBox* box = target_;
    if (!box)
        return;
    box->clear();
    QImage& image = box->image();
    const QString text = percentText(value_, max_);
    // Drawn without smoothing, so that every pixel of the text is the fore colour or, under the
    // bar, its inverse.
    QFont font = box->font();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font, &image);
    const QPoint at((image.width() - metrics.horizontalAdvance(text)) / 2,
                    (image.height() - metrics.height()) / 2 + metrics.ascent());
    const QColor fore = qcolorOf(foreColor_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(fore);
    painter.drawText(at, text);
    if (const int bar = barPixels(value_, max_, image.width()); bar > 0) {
        // Over white this gives the fore colour, and over text in the fore colour it gives white.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.fillRect(QRect(0, 0, bar, image.height()), fore);
    }
    painter.end();
    box->refresh();
}
