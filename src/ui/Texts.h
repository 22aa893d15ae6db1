#pragma once

#include <QString>

// A text in both languages. Windows keep the pairs of their captions together.
struct Text2 {
    const char16_t* ja;
    const char16_t* en;

    QString in(bool english) const { return QString::fromUtf16(english ? en : ja); }
};

inline QString qs(const char16_t* s) {
    return QString::fromUtf16(s);
}

// A file that is there but cannot be read; %1 is its path.
inline constexpr Text2 kCantRead{u"%1 を読み込めません", u"Can't read %1"};
