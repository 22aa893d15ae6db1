#include "core/Text.h"

QString Text2::in(bool english, std::initializer_list<QString> args) const {
    const QString text = QString::fromUtf16(english ? en : ja);
    if (args.size() == 0)
        return text;
    QString out;
    out.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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
