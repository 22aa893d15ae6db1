/*
 * Cuts, pads and joins the FMS fields into the text of the two pages. Cutting and padding both
 * rest on prefixOf, which counts code points, so a surrogate pair takes one column. The page
 * builders pad and cut through FitToWidth themselves, so they do not depend on limitFields having
 * run.
 */
#include "fms/PageText.h"

#include "core/Text.h"

#include <cmath>

namespace {

// The length in code units of the first n characters of text, and how many characters that is.
struct Prefix {
    qsizetype units;
    int chars;
};

Prefix prefixOf(const QString& text, int n) {
    qsizetype i = 0;
    int chars = 0;
    // A text shorter than n ends the loop early; chars then tells FitToWidth how many spaces are
    // still needed.
    while (i < text.size() && chars < n) {
        i += codePointUnits(text, i);
        ++chars;
    }
    return {i, chars};
}

void cut(QString& field, int n) {
    field = firstChars(field, n);
}

const QString kRule = QString(kPageColumns, u'-');
// ALTIT, HDG and DIS stand at columns 10, 16 and 20, counted from 0, where legRow starts those
// fields, so a changed width in limit has to be matched here.
const QString kColumnHeading = QStringLiteral(" ID/FREQ  ALTIT HDG DIS  ");
const QString kCrLf = QStringLiteral("\r\n");

QString legRow(const FmsData& d, int r) {
    // Widths 9, 5, 3 and 4 with three spaces make the 24 of kPageColumns.
    return FitToWidth(d.IDFREQ[r], limit::IDFREQ) + u' ' + FitToWidth(d.ALTIT[r], limit::ALTIT) +
           u' ' + FitToWidth(d.HDG[r], limit::HDG) + u' ' + FitToWidth(d.DIS[r], limit::DIS);
}

QString nameLine(const FmsData& d, const char16_t* page) {
    return QStringLiteral("FLPN:") + FitToWidth(d.FLPN, limit::FLPN) + QString::fromUtf16(page);
}

} // namespace

// MEMO is not cut, since it has no limit.
void limitFields(FmsData& d) {
    cut(d.FLPN, limit::FLPN);
    cut(d.DEP, limit::DEP);
    cut(d.DES, limit::DES);
    cut(d.AIRCRAFT, limit::AIRCRAFT);
    cut(d.DISTANCE, limit::DISTANCE);
    cut(d.ETE, limit::ETE);
    cut(d.CRSALT, limit::CRSALT);
    cut(d.CRSSPD, limit::CRSSPD);
    for (int r = 0; r < kLegRows; ++r) {
        cut(d.IDFREQ[r], limit::IDFREQ);
        cut(d.ALTIT[r], limit::ALTIT);
        cut(d.HDG[r], limit::HDG);
        cut(d.DIS[r], limit::DIS);
    }
}

QString firstChars(const QString& text, int n) {
    const Prefix p = prefixOf(text, n);
    return p.units == text.size() ? text : text.first(p.units);
}

QString FitToWidth(const QString& text, int n) {
    const Prefix p = prefixOf(text, n);
    QString out = text.first(p.units);
    if (p.chars < n)
        out.append(QString(n - p.chars, u' '));
    return out;
}

QString RoundToWhole(const QString& text) {
    if (text.isEmpty())
        return text;
    const char16_t last = text.back().unicode();
    if (last < u'0' || last > u'9')
        return text;
    // Only the last digit decides: "123.4" has the floor 123 and ends in 4, so it stays 123;
    // "99.95" has the floor 99 and ends in 5, so it becomes 100. Without a leading number the
    // value counts as 0.
    const double whole = std::floor(leadingNumber(text).value_or(0));
    if (!std::isfinite(whole))
        return text;
    return numberText(last <= u'4' ? whole : whole + 1);
}

QString BuildPage1Text(const FmsData& d) {
    QString t;
    t.reserve(kPageLines * (kPageColumns + 3));
    const auto line = [&](const QString& s) { t += s + kCrLf; };
    line(nameLine(d, u" 1/2"));
    line(kRule);
    line(QStringLiteral("DEP:") + FitToWidth(d.DEP, limit::DEP) + QStringLiteral(" DES:") +
         FitToWidth(d.DES, limit::DES));
    line(QStringLiteral("AIRCRAFT:") + FitToWidth(d.AIRCRAFT, limit::AIRCRAFT));
    line(QStringLiteral("DISTANCE:") + FitToWidth(d.DISTANCE, limit::DISTANCE) +
         QStringLiteral(" ETE:") + FitToWidth(d.ETE, limit::ETE));
    line(QStringLiteral("CRS-ALT:") + FitToWidth(d.CRSALT, limit::CRSALT) +
         QStringLiteral(" CRS-SPD:") + FitToWidth(d.CRSSPD, limit::CRSSPD));
    line(kRule);
    line(kColumnHeading);
    for (int r = 0; r < kPage1Rows; ++r)
        line(legRow(d, r));
    return t;
}

QString BuildPage2Text(const FmsData& d) {
    QString t;
    t.reserve(12 * (kPageColumns + 3) + d.MEMO.size());
    const auto line = [&](const QString& s) { t += s + kCrLf; };
    line(nameLine(d, u" 2/2"));
    line(kRule);
    line(kColumnHeading);
    for (int r = kPage1Rows; r < kLegRows; ++r)
        line(legRow(d, r));
    line(kRule);
    // The memo goes in uncut and gets no closing CR LF, so it has to bring its own line breaks.
    t += d.MEMO;
    return t;
}

QString toCrLf(const QString& boxText) {
    QString t = boxText;
    // An LF gains a CR even when one stands before it, so boxText must hold bare LFs.
    return t.replace(u'\n', kCrLf);
}

QString fromCrLf(const QString& text) {
    QString t = text;
    return t.replace(kCrLf, QStringLiteral("\n"));
}
