#include "gui/Look.h"

#include "fms/PageImage.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QString firstFamily(std::initializer_list<const char16_t*> names) {
    const QStringList known = QFontDatabase::families();
    for (const char16_t* n : names) {
        const QString name = QString::fromUtf16(n);
        if (known.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

} // namespace

QFont uiFont() {
    QFont f;
    const QString family = firstFamily({u"ＭＳ Ｐゴシック", u"MS UI Gothic", u"IPAPGothic"});
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPixelSize(12);
    return f;
}

QFont pageFont(int pointSize) {
    QFont f = pageFace();
    f.setPointSize(pointSize);
    return f;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 32.0;
        p.setPen(QPen(QColor(81, 81, 81), 2 * s));
        p.setBrush(QColor(0, 15, 40));
        p.drawRoundedRect(QRectF(2 * s, 2 * s, 28 * s, 28 * s), 4 * s, 4 * s);
        p.setPen(QPen(QColor(64, 255, 64), 1.6 * s));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6 * s, 10 * s, 20 * s, 20 * s), 30 * 16, 120 * 16);
        p.drawLine(QPointF(16 * s, 26 * s), QPointF(16 * s, 12 * s));
        p.setPen(QPen(QColor(255, 128, 0), 1.6 * s));
        p.drawLine(QPointF(16 * s, 26 * s), QPointF(23 * s, 15 * s));
        p.setPen(QPen(QColor(64, 255, 64), 1.2 * s));
        p.drawLine(QPointF(8 * s, 6 * s), QPointF(24 * s, 6 * s));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

void applyLook() {
    QApplication::setFont(uiFont());
    QApplication::setWindowIcon(appIcon());
}

void fitCaption(QPushButton* button) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const int room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
    QFont f = button->font();
    int size = QFontInfo(f).pixelSize();
    while (size > 8 && QFontMetrics(f).horizontalAdvance(button->text()) > room) {
        f.setPixelSize(--size);
        button->setFont(f);
    }
}
