#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The lines of an FMS page and the characters of each line that are drawn.
inline constexpr int kPageLines = 17;
inline constexpr int kPageColumns = 24;

// Rows of the leg table of the FMS DATA window: 0 to 8 on page 1, 9 to 16 on page 2.
inline constexpr int kLegRows = 17;
inline constexpr int kPage1Rows = 9;

// Most characters each field holds. The memo holds any number.
namespace limit {
inline constexpr int FLPN = 15, DEP = 8, DES = 7, AIRCRAFT = 15, DISTANCE = 5, ETE = 5, CRSALT = 4,
                     CRSSPD = 3;
inline constexpr int IDFREQ = 9, ALTIT = 5, HDG = 3, DIS = 4;
} // namespace limit

// The fields of the FMS DATA window: a head block, the leg table and the memo. Texts hold CR LF
// between lines.
struct FmsData {
    QString FLPN, DEP, DES, AIRCRAFT, DISTANCE, ETE, CRSALT, CRSSPD, MEMO;
    std::array<QString, kLegRows> IDFREQ, ALTIT, HDG, DIS;

    bool operator==(const FmsData&) const = default;
};

// Cuts every field to its limit, as the window's fields hold it.
void limitFields(FmsData& data);

// Characters here are code points: a pair of surrogates is one character.

// The first n characters of text.
QString firstChars(const QString& text, int n);

// text left-aligned in exactly n characters: its first n, or it padded with spaces.
QString FitToWidth(const QString& text, int n);

// A text whose last character is a digit, rounded by that digit: 0 to 4 give the integer part of
// its numeric value, 5 to 9 that plus 1, written as number text. Any other text stays as it is.
// Meant for one digit after the point: "123.4" gives "123", "99.95" gives "100".
QString RoundToWhole(const QString& text);

// The text of page 1: the head block, the column heading and leg rows 0 to 8, 17 lines, each
// ended by CR LF.
QString BuildPage1Text(const FmsData& data);

// The text of page 2: the heading, leg rows 9 to 16, a rule, then the memo as it stands.
QString BuildPage2Text(const FmsData& data);

// A multi-line text box holds line breaks; the page text holds CR LF.
QString toCrLf(const QString& boxText);
QString fromCrLf(const QString& text);
