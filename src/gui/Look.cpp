/*
 * Gives the program its fonts and icon and shrinks button captions that are too wide. The icon's
 * figures stand once, on a 32 x 32 grid, and both drawAppIcon and appIconSvg take them from there,
 * so a changed colour or line shows in both. appIcon paints a pixmap for each size in
 * kAppIconSizes, and applyLook sets the font and that icon for the whole application.
 */
#include "gui/Look.h"

#include "pages/PageImage.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>

#include <cmath>

QFont uiFont() {
    QFont f;
    const QString family = firstFontFamily({u"ＭＳ Ｐゴシック", u"MS UI Gothic", u"IPAPGothic"});
    if (!family.isEmpty())
        f.setFamily(family);
    // In pixels, so the text does not grow with the screen's DPI, unlike pageFont, which is set in
    // points.
    f.setPixelSize(12);
    return f;
}

QFont pageFont(int pointSize) {
    QFont f = pageFace();
    f.setPointSize(pointSize);
    return f;
}

namespace {

// The icon, a small navigation display, on a grid of 32 x 32; drawn by the painter and written as
// SVG from the same figures.
struct IconStroke {
    QColor colour;
    qreal width;
};
// The rim's stroke, 2 wide, lies half outside this edge and so reaches from 1 to 31, still within
// the grid.
constexpr QRectF kIconFace(2, 2, 28, 28);
constexpr qreal kIconCorner = 4;
const IconStroke kIconRim{QColor(81, 81, 81), 2};
const QColor kIconGround(0, 15, 40);
// The compass arc: its circle, and from 30 degrees (3 o'clock is 0, counter-clockwise) 120 more.
constexpr QRectF kIconArc(6, 10, 20, 20);
// From 30 to 150 degrees, so the arc is even on both sides of the vertical through its centre (16,
// 20).
constexpr int kIconArcStart = 30, kIconArcSpan = 120;
struct IconLine {
    QPointF from, to;
    IconStroke stroke;
};
const IconLine kIconLines[] = {
    {{16, 26}, {16, 12}, {QColor(64, 255, 64), 1.6}},
    {{16, 26}, {23, 15}, {QColor(255, 128, 0), 1.6}},
    {{8, 6}, {24, 6}, {QColor(64, 255, 64), 1.2}},
};
const IconStroke kIconArcStroke{QColor(64, 255, 64), 1.6};

QPen pen(const IconStroke& s, qreal scale) {
    return QPen(s.colour, s.width * scale);
}

// For the rim this gives stroke="#515151" stroke-width="2".
QString svgStroke(const IconStroke& s) {
    return QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"").arg(s.colour.name()).arg(s.width);
}

} // namespace

void drawAppIcon(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    // Scales positions and pen widths alike: at size 64 it is 2, and a stroke of 1.6 becomes 3.2.
    const qreal s = size / 32.0;
    const auto scaled = [s](const QRectF& r) {
        return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
    };
    p.setPen(pen(kIconRim, s));
    p.setBrush(kIconGround);
    p.drawRoundedRect(scaled(kIconFace), kIconCorner * s, kIconCorner * s);
    p.setPen(pen(kIconArcStroke, s));
    p.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree: 480 for the start, 1920 for the span.
    p.drawArc(scaled(kIconArc), kIconArcStart * 16, kIconArcSpan * 16);
    for (const IconLine& l : kIconLines) {
        p.setPen(pen(l.stroke, s));
        p.drawLine(l.from * s, l.to * s);
    }
}

QByteArray appIconSvg() {
    const QPointF centre = kIconArc.center();
    const qreal r = kIconArc.width() / 2;
    const auto on = [&](int degrees) {
        const qreal a = qDegreesToRadians(qreal(degrees));
        // The sine is subtracted because y grows downwards in SVG.
        return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
    };
    // With radius 10 the ends are about (24.660, 15) and (7.340, 15).
    const QPointF a = on(kIconArcStart), b = on(kIconArcStart + kIconArcSpan);
    // Square caps and bevel joins are QPen's defaults, so the strokes end as the painted ones do.
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                       "viewBox=\"0 0 32 32\" fill=\"none\" stroke-linecap=\"square\" "
                       "stroke-linejoin=\"bevel\">\n");
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                          "fill=\"%6\" %7/>\n")
               .arg(kIconFace.x())
               .arg(kIconFace.y())
               .arg(kIconFace.width())
               .arg(kIconFace.height())
               .arg(kIconCorner)
               .arg(kIconGround.name(), svgStroke(kIconRim));
    // Counter-clockwise on the screen is SVG's negative sweep.
    svg += QStringLiteral("  <path d=\"M %1 %2 A %3 %3 0 %4 0 %5 %6\" %7/>\n")
               .arg(a.x(), 0, 'f', 3)
               .arg(a.y(), 0, 'f', 3)
               .arg(r)
               .arg(kIconArcSpan > 180 ? 1 : 0)
               .arg(b.x(), 0, 'f', 3)
               .arg(b.y(), 0, 'f', 3)
               .arg(svgStroke(kIconArcStroke));
    for (const IconLine& l : kIconLines)
        svg += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                   .arg(l.from.x())
                   .arg(l.from.y())
                   .arg(l.to.x())
                   .arg(l.to.y())
                   .arg(svgStroke(l.stroke));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QIcon appIcon() {
    QIcon icon;
    for (int size : kAppIconSizes) {
        QPixmap pm(size, size);
        // A new pixmap's content is undefined; this keeps the corners outside the rounded face
        // clear.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        drawAppIcon(p, size);
        // Painting must be over before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Needs the QApplication to exist, as the icon is painted on pixmaps.
void applyLook() {
    QApplication::setFont(uiFont());
    QApplication::setWindowIcon(appIcon());
}

// Call this once the button has its final size, caption and font: the room is measured once, and
// the font is only ever made smaller, never larger again for a shorter caption.
void fitCaption(QPushButton* button) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const int contentWidth =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
    QFont f = button->font();
    // QFontInfo gives the real pixel size even for a font set in points, where QFont::pixelSize()
    // is -1.
    int size = QFontInfo(f).pixelSize();
    // Stops at 8 pixels even if the caption is still too wide; a caption that fits at once leaves
    // the font untouched.
    while (size > 8 && QFontMetrics(f).horizontalAdvance(button->text()) > contentWidth) {
        f.setPixelSize(--size);
        button->setFont(f);
    }
}
