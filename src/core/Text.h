#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

// A text in both languages; %1, %2, ... stand for arguments filled in when it is shown.
// Windows keep the pairs of their captions together.
struct Text2 {
    const char16_t* ja;
    const char16_t* en;

    // The text in one language with its arguments filled in. A number without an argument, or
    // an argument without its number, is left alone, so the two languages may use different ones.
    QString in(bool english, std::initializer_list<QString> args = {}) const;
};

// The number of UTF-16 units (1 or 2) of the code point at text[i]: a surrogate pair stays
// together, a lone surrogate is one.
inline qsizetype codePointUnits(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// text without the spaces at its end; spaces at its start stay.
QString trimEnd(const QString& text);

// text without the spaces at its start and its end; other blanks stay.
QString trimSpaces(const QString& text);

// The number at the start of text: blanks (spaces, tabs) skipped, an optional sign, then digits
// with at most one point among or before them, up to the first character that cannot continue
// it. nullopt when text does not begin with a number. A number too large for a double is an
// infinity of its sign.
std::optional<double> leadingNumber(QStringView text);

// value in plain decimal form: the shortest digits that read back as the same double, no
// exponent, no sign for positive values, a point only when there is a fraction, and no zero
// before the point of a value below 1 (".5", "-.25"). Negative zero is "0".
QString numberText(double value);

// A file that is not there; %1 is its path.
inline constexpr Text2 kCantFind{u"%1 が見つかりません", u"Can't find %1"};

// A file that is there but cannot be read; %1 is its path.
inline constexpr Text2 kCantRead{u"%1 を読み込めません。", u"Can't read %1"};

// A file that was written and moved in place, but whose folder the system could not sync; %1 is
// its path.
inline constexpr Text2 kNotDurable{
    u"%1 に書き込みましたが、ﾃﾞｨｽｸへの書き込みを確認できませんでした。"
    u"電源が切れると変更が失われることがあります。",
    u"%1 was written, but the system could not confirm that it is on the disk: the change may "
    u"not survive a power loss."};

// A name that is there but names no ordinary file (a folder, a FIFO, a device); %1 is its path.
inline constexpr Text2 kNotAFile{u"%1 はﾌｧｲﾙではありません", u"%1 is not a file."};

// A file larger than what is read of its kind; %1 is its path, %2 the limit in MiB.
inline constexpr Text2 kFileTooLarge{u"%1 は大きすぎます (%2 MiB まで)",
                                     u"%1 is too large (%2 MiB at most)."};

// A file that cannot be written; %1 is its path.
inline constexpr Text2 kCantWrite{u"%1 に書き込めません。", u"Can't write %1"};
