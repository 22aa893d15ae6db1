#pragma once

#include <QString>

// A text in both languages. Windows keep the pairs of their captions together.
struct Text2 {
    const char16_t* ja;
    const char16_t* en;

    QString in(bool english) const { return QString::fromUtf16(english ? en : ja); }
};

// text without the spaces at its end; spaces at its start stay.
inline QString trimEnd(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

// A file that is there but cannot be read; %1 is its path.
inline constexpr Text2 kCantRead{u"%1 を読み込めません", u"Can't read %1"};
