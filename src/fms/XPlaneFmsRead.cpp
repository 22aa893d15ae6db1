/*
 * Recognises X-Plane's FMS plans and reads versions 3 and 1100 into a Route. xplaneFmsVersion
 * tells the version from the first two lines, and readFms asks it again to choose how the head is
 * read: version 3 gives a count of legs, 1100 gives keyed lines up to NUMENR. Both then share one
 * loop over the waypoint lines, where only the altitude's column differs. Lines feeds all of
 * readFms and keeps the line number that broken puts into a refusal.
 */
#include "fms/ImportLines.h"
#include "fms/PlanRoute.h"

#include <QList>

#include <cmath>

namespace plan {

namespace {

// The words of a line, split at spaces and tabs.
QList<QStringView> wordsOf(QStringView line) {
    // The words are views into the line's text, so they hold only as long as it is unchanged.
    QList<QStringView> words;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        const qsizetype start = i;
        while (i < n && line[i] != u' ' && line[i] != u'\t')
            ++i;
        // Blanks at the end of a line leave an empty run, which is no word.
        if (i > start)
            words.append(line.sliced(start, i - start));
    }
    return words;
}

// The lines that hold something, decoded as UTF-8, each with its line number.
class Lines {
public:
    explicit Lines(QByteArrayView bytes) : lines_(bytes) {}

    bool next(QString& line) {
        for (QByteArrayView raw; lines_.next(raw);) {
            // Blank lines are counted though not returned, so the number in a refusal is the one
            // an editor shows.
            ++number_;
            line = QString::fromUtf8(raw);
            if (!line.trimmed().isEmpty())
                return true;
        }
        return false;
    }
    int number() const { return number_; }

private:
    import::LineReader lines_;
    int number_ = 0;
};

Refusal broken(const Lines& lines, const QString& what) {
    return {Refusal::Broken, QStringLiteral("line %1: %2").arg(lines.number()).arg(what)};
}

// A waypoint line: the type, the ident, in version 1100 the airway or role, the altitude, the
// latitude and the longitude.
bool readWaypoint(const QString& line, bool version3, Waypoint& w) {
    const QList<QStringView> words = wordsOf(line);
    // Version 3 has the altitude as its third word and needs 5 words; 1100 has it as the fourth
    // and needs 6.
    const qsizetype at = version3 ? 2 : 3; // the altitude
    if (words.size() < at + 3)
        return false;
    w.altitude = numberIn(words[at]);
    locate(w, numberIn(words[at + 1]), numberIn(words[at + 2]));
    if (!w.altitude || !w.located)
        return false;
    w.ident = words[1].toString();
    return true;
}

} // namespace

int xplaneFmsVersion(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // "I" (or "A"), then the version and the word "version".
    import::LineReader lines(bytes.trimmed());
    QByteArrayView origin, version;
    if (!lines.next(origin) || !lines.next(version))
        return 0;
    origin = origin.trimmed();
    if (origin != "I" && origin != "A")
        return 0;
    // simplified() turns tabs and runs of blanks into single spaces, so "1100   Version" splits
    // into just two words.
    const QList<QByteArray> words = version.toByteArray().simplified().split(' ');
    if (words.size() < 2 || words[1].toLower() != "version")
        return 0;
    if (words[0] == "1100")
        return 1100;
    if (words[0] == "3")
        return 3;
    return 0;
}

Refusal readFms(QByteArrayView bytes, Route& route) {
    // Anything but 3 is read as 1100, so the bytes should have passed xplaneFmsVersion first.
    const bool version3 = xplaneFmsVersion(bytes) == 3;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    Lines lines(bytes);
    QString line;
    // The origin line and the version line, which told the format.
    lines.next(line);
    lines.next(line);
    qint64 count = -1;
    if (version3) {
        // Two lines are taken: the first is passed over, the second holds the count.
        if (!lines.next(line) || !lines.next(line))
            return broken(lines, QStringLiteral("no waypoint count"));
        bool ok = false;
        const qint64 legs = line.trimmed().toLongLong(&ok);
        if (!ok || legs < 0 || legs > kMostWaypoints)
            return broken(lines, QStringLiteral("no waypoint count"));
        // A route has one waypoint more than legs: 4 legs make 5 waypoints.
        count = legs + 1;
    } else {
        // Head lines up to NUMENR; those that give no departure or destination are left aside.
        QString adep, dep, ades, des;
        while (count < 0) {
            if (!lines.next(line))
                return broken(lines, QStringLiteral("no NUMENR line"));
            const QList<QStringView> words = wordsOf(line);
            // There is a first word, since next() returns no blank line.
            const QStringView key = words.front();
            // Copied, because the next read overwrites the line that words points into.
            const QString value = words.size() > 1 ? words[1].toString() : QString();
            if (key == u"ADEP")
                adep = value;
            else if (key == u"DEP")
                dep = value;
            else if (key == u"ADES")
                ades = value;
            else if (key == u"DES")
                des = value;
            else if (key == u"NUMENR") {
                bool ok = false;
                count = value.toLongLong(&ok);
                if (!ok || count < 0 || count > kMostWaypoints)
                    return broken(lines, QStringLiteral("NUMENR is no count of waypoints"));
            }
        }
        // Chosen after the loop, so ADEP wins over DEP and ADES over DES in whatever order the
        // lines stand.
        route.dep = adep.isEmpty() ? dep : adep;
        route.des = ades.isEmpty() ? des : ades;
    }
    if (count < 2)
        return broken(lines, QStringLiteral("fewer than two waypoints"));
    for (qint64 i = 0; i < count; ++i) {
        // A file that ends after two of five lines is refused with "2 of 5 waypoints".
        if (!lines.next(line))
            return broken(lines, QStringLiteral("%1 of %2 waypoints").arg(i).arg(count));
        Waypoint w;
        if (!readWaypoint(line, version3, w))
            return broken(lines, QStringLiteral("no waypoint"));
        // Goes straight into route, so a refusal at a later line leaves the earlier waypoints
        // there.
        route.legs.add(std::move(w));
    }
    return {};
}

} // namespace plan
