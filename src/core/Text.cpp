/*
 * Fills numbered placeholders in two-language texts, trims plain spaces, and turns text into
 * doubles and back. The conversions use from_chars and to_chars, so the decimal point is a point
 * whatever the locale. Finite values written by numberText read back equal through leadingNumber,
 * but its "Inf" and "-Inf" do not, as they hold no digits.
 */
#include "core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QString Text2::in(bool english, std::initializer_list<QString> args) const {
    const QString text = QString::fromUtf16(english ? en : ja);
    if (args.size() == 0)
        return text;
    QString out;
    out.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // One digit is taken, so "%10" is %1 followed by a 0. Filled-in text goes straight to out
        // and is not scanned again, so a path that holds "%1" stays whole.
        if (c == u'%' && i + 1 < text.size()) {
            const int n = text[i + 1].digitValue();
            if (n >= 1 && size_t(n) <= args.size()) {
                out += *(args.begin() + (n - 1));
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString trimEnd(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

QString trimSpaces(const QString& text) {
    qsizetype b = 0;
    while (b < text.size() && text[b] == u' ')
        ++b;
    return trimEnd(text.sliced(b));
}

std::optional<double> leadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string number; // from_chars takes no "+" and reads correctly rounded
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false, point = false;
    // The first character that does not fit ends the number: "12.5.3" gives 12.5 and "1e5" gives
    // 1.
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            number += char(c);
        } else if (c == u'.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    // from_chars leaves value unset here, so the digits decide. A nonzero digit before the point
    // means too large; without a point, find gives npos and the test holds too. "0.00...01" has
    // its first nonzero digit after the point and becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too large, or so small that it is a zero.
        const bool huge = number.find_first_of("123456789") < number.find('.');
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        if (number.front() == '-')
            value = -value;
    }
    return value;
}

QString numberText(double value) {
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    char buf[400]; // the longest fixed form of a double has 327 characters
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, error == std::errc() ? end - buf : 0);
    // Where the digits start, past a minus: "0.25" becomes ".25" and "-0.25" becomes "-.25".
    const qsizetype zero = text.startsWith(u'-') ? 1 : 0;
    if (text.size() > zero + 1 && text[zero] == u'0' && text[zero + 1] == u'.')
        text.remove(zero, 1);
    return text;
}
