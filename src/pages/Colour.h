#pragma once

#include "pix/Palette.h"

#include <QColor>
#include <QRgb>

// A palette colour as Qt's images and painters take it.
inline QRgb qrgbOf(RgbColor c) {
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

inline QColor qcolorOf(RgbColor c) {
    return QColor::fromRgb(qrgbOf(c));
}
