/*
 * Turns a route into the text of its two FMS pages and works out the file names that the pages are
 * stored under.
 */
#include "fms/RoutePlan.h"

#include "core/Text.h"
#include "settings/Profile.h"

RoutePages routePages(FmsData route, const QString& planName) {
    // Set before limitFields, so that the name is cut too; route is the function's own copy.
    route.FLPN = planName;
    limitFields(route);
    return {BuildPage1Text(route), BuildPage2Text(route)};
}

QString routePictureName(const QString& planName, int page, TextCodec& codec) {
    QString stem;
    stem.reserve(planName.size());
    for (const QChar c : planName) {
        const bool unfit = c.unicode() < 0x20 || c.unicode() == 0x7F ||
                           QStringView(u"/\\:*?\"<>|").contains(c);
        stem.append(unfit ? QChar(u'_') : c);
    }
    const QString suffix = QStringLiteral("_fms%1.pix").arg(page);
    // Cut whole characters off the end of the stem until the reader gives back the whole name.
    for (;;) {
        const QByteArray held = codec.encode(stem + suffix);
        // An empty stem ends the loop even if the suffix alone does not fit.
        if (profileCut(held, codec.encoding()).size() == held.size() || stem.isEmpty())
            return stem + suffix;
        // A surrogate pair goes as one, as half of it is no character.
        stem.chop(stem.size() > 1 && stem.back().isLowSurrogate() &&
                          stem[stem.size() - 2].isHighSurrogate()
                      ? 2
                      : 1);
    }
}
