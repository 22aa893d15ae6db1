#include "fms/Import.h"
#include "fms/ImportLines.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace import;

namespace {

// Step A: the aircraft of NAV's settings, its cruise altitude (kept whole for the altitudes of
// the legs) and its cruise speed.
QString readNavSettings(const QString& iniPath, ImportResult& result) {
    if (iniPath.isEmpty())
        return {};
    FileRead file = readFile(iniPath, kSettingsFileLimit);
    if (file.status == ReadStatus::NoFile)
        return {};
    if (!file.ok()) {
        result.notices.push_back({ImportNotice::CantRead, iniPath});
        return {};
    }
    const ProfileDocument doc(std::move(file.bytes));
    AnsiCodec codec;
    const int plan = doc.findSection("Plan");
    // A craft number that is no 16-bit whole number names no aircraft.
    const std::optional<double> number = leadingNumber(doc.value(plan, "craftnumber", codec));
    if (!number)
        return {};
    const double k = std::nearbyint(*number);
    if (!(k >= -32768 && k <= 32767))
        return {};
    const QByteArray key = "craft" + numberText(k).toLatin1();
    const QByteArrayView craft = doc.cutValue(plan, key);
    FmsData& d = result.fields;
    d.AIRCRAFT = codec.decode(craft);
    const int section = doc.findSection(craft);
    const QString cruise = doc.value(section, "cruisealtitude", codec);
    d.CRSALT = cruise.size() > 4 ? cruise.chopped(2) : cruise;
    d.CRSSPD = doc.value(section, "cruisespeed", codec);
    return cruise;
}

bool isNavHeading(const QString& line) {
    return columnsAre(line, 22, u"ID") && columnsAre(line, 32, u"To") &&
           columnsAre(line, 53, u"ID") && columnsAre(line, 60, u"Course");
}

// The first two lines of a leg; the third is not read.
struct Leg {
    QString l1, l2;
};

// The ID/FREQ of a point, with the mark it sets.
enum class Mark { None, TopOfClimb, BeginningOfDescent };
struct Point {
    QString idFreq;
    Mark mark = Mark::None;
};

// The start point of leg, which ends the leg before it.
Point startPoint(const Leg& leg) {
    const QString freq = trimSpaces(columns(leg.l2, 22, 26));
    const QString id = trimSpaces(columns(leg.l1, 22, 31));
    if (!freq.isEmpty())
        return {idWithFrequency(id, freq, false)};
    const QString name = trimEnd(columns(leg.l1, 1, 21));
    if (name == u"top of climb")
        return {QStringLiteral("  *TOC*"), Mark::TopOfClimb};
    if (name == u"beginning of descent")
        return {QStringLiteral("  *BOD*"), Mark::BeginningOfDescent};
    return {id};
}

// The end point of the last leg, the destination.
QString endPoint(const Leg& leg) {
    const QString freq = trimSpaces(columns(leg.l2, 53, 57));
    const QString id = trimSpaces(columns(leg.l1, 53, 59));
    if (!freq.isEmpty())
        return idWithFrequency(id, freq, false);
    return trimEnd(columns(leg.l1, 32, 52).left(9));
}

QString roundedBeyond(const QString& text, int length) {
    return text.size() > length ? RoundToWhole(text) : text;
}

} // namespace

QString navIniPath() {
    const QString folder = platform::windowsFolder();
    return folder.isEmpty() ? QString() : platform::joinPath(folder, QStringLiteral("nav.ini"));
}

ImportResult ReadNavPlan(const QString& textPath, const QString& iniPath) {
    ImportResult result;
    FmsData& d = result.fields;
    const QString cruise = readNavSettings(iniPath, result);
    const auto done = [&]() -> ImportResult {
        limitFields(d);
        return std::move(result);
    };

    const FileRead file = readFile(textPath, kImportFileLimit);
    if (!file.ok()) {
        result.notices.push_back({ImportNotice::CantRead, textPath});
        return done();
    }
    LineReader lines(file.bytes);
    AnsiCodec codec;
    // The heading, then two lines that are not read.
    QByteArrayView heading, skipped;
    if (!lines.next(heading) || !lines.next(skipped) || !lines.next(skipped) ||
        !isNavHeading(decodeColumns(heading, codec))) {
        result.notices.push_back({ImportNotice::NotNavOutput, textPath});
        return done();
    }

    // Legs are read one at a time; only the one before is kept, whose row the next completes.
    Leg last;
    int legs = 0;
    int tocRow = -1, bodRow = -1;
    QString departure;
    for (;;) {
        QByteArrayView a, b, c;
        if (!lines.next(a) || !lines.next(b) || !lines.next(c))
            break; // an incomplete leg at the end is not read
        Leg leg{decodeColumns(a, codec), decodeColumns(b, codec)};
        if (legs == 0) {
            departure = trimEnd(columns(leg.l1, 1, 21));
        } else {
            const int row = legs - 1;
            const Point p = startPoint(leg);
            if (p.mark == Mark::TopOfClimb)
                tocRow = row;
            else if (p.mark == Mark::BeginningOfDescent)
                bodRow = row;
            if (row < kLegRows)
                d.IDFREQ[row] = p.idFreq;
        }
        if (legs < kLegRows) {
            d.HDG[legs] = trimSpaces(columns(leg.l1, 60, 63));
            d.DIS[legs] = roundedBeyond(trimSpaces(columns(leg.l1, 75, 83)), 4);
        }
        last = std::move(leg);
        ++legs;
    }
    if (legs == 0)
        return done();

    const int lastRow = legs - 1;
    if (lastRow < kLegRows)
        d.IDFREQ[lastRow] = endPoint(last);
    d.DISTANCE = roundedBeyond(trimSpaces(columns(last.l2, 75, 83)), 5);
    d.ETE = trimSpaces(columns(last.l2, 84, 89));

    // The cruise altitude from the top of the climb to the beginning of the descent, or to the
    // last leg without one.
    if (tocRow >= 0) {
        const int cruiseEnd = std::min(bodRow >= 0 ? bodRow : lastRow, kLegRows - 1);
        for (int r = tocRow; r <= cruiseEnd; ++r)
            d.ALTIT[r] = cruise;
    }

    d.MEMO = QStringLiteral("FROM:") + departure + QStringLiteral("\r\nTO  :") +
             trimEnd(columns(last.l1, 32, 52)) + QStringLiteral("\r\n");
    if (legs > kLegRows)
        result.notices.push_back({ImportNotice::NotAllRead, textPath});
    return done();
}
