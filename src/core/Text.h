#pragma once

#include <QString>

#include <initializer_list>

// A text in both languages; %1, %2, ... stand for arguments filled in when it is shown.
// Windows keep the pairs of their captions together.
struct Text2 {
    const char16_t* ja;
    const char16_t* en;

    // The text in one language with its arguments filled in. A number without an argument, or
    // an argument without its number, is left alone, so the two languages may use different ones.
    QString in(bool english, std::initializer_list<QString> args = {}) const;
};

// text without the spaces at its end; spaces at its start stay.
QString trimEnd(const QString& text);

// A file that is there but cannot be read; %1 is its path.
inline constexpr Text2 kCantRead{u"%1 を読み込めません。", u"Can't read %1"};
