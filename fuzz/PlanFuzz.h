#pragma once

// What every route file keeps, whatever it holds.
#include "Fuzz.h"

#include "fms/RouteFormats.h"

#include <QStringEncoder>

// text as UTF-16 with its mark, its declaration saying so in place of UTF-8 (either case).
inline QByteArray utf16Document(QString text) {
    text.replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"), Qt::CaseInsensitive);
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16.encode(text);
}

inline void checkPlanImport(const QByteArray& input) {
    const RouteImport got = readRouteBytes(input, QStringLiteral("plan"));
    // NAV and FSFS text, which their own harnesses take, is left aside.
    if (got.format && got.format->ownEntry)
        return;
    const ImportResult& r = got.result;
    FmsData limited = r.fields;
    limitFields(limited);
    FUZZ_CHECK(limited == r.fields); // no field beyond what it holds
    bool refused = false;
    for (const ImportNotice& n : r.notices) {
        FUZZ_CHECK(n.kind == ImportNotice::NotPlan || n.kind == ImportNotice::BrokenPlan ||
                   n.kind == ImportNotice::NotAllRead);
        refused = refused || n.kind != ImportNotice::NotAllRead;
    }
    FUZZ_CHECK(!refused || r.fields == FmsData{}); // a refused file fills nothing
    FUZZ_CHECK(got.format || refused); // a file that no format takes is refused
    FUZZ_CHECK(refused || r.fields.MEMO.startsWith(u"FROM:"));
    for (const QString& hdg : r.fields.HDG) {
        // Three digits from 001 to 360, or nothing.
        const int degrees = hdg.toInt();
        FUZZ_CHECK(hdg.isEmpty() || (hdg.size() == 3 && degrees >= 1 && degrees <= 360));
    }
}
