#include "fms/Import.h"
#include "fms/ImportLines.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    TextCodec codec;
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
    return import::columnsAre(line, 22, u"ID") && import::columnsAre(line, 32, u"To") &&
           import::columnsAre(line, 53, u"ID") && import::columnsAre(line, 60, u"Course");
}

// The first two lines of a leg; the third is not read.
struct Leg {
    QString l1, l2;
};

// The same as they stand in the file.
struct RawLeg {
    QByteArrayView l1, l2;
};

Leg decode(const RawLeg& raw, TextCodec& codec) {
    return {import::decodeColumns(raw.l1, codec), import::decodeColumns(raw.l2, codec)};
}

// The ID/FREQ of a point, with the mark it sets.
enum class Mark { None, TopOfClimb, BeginningOfDescent };
struct Point {
    QString idFreq;
    Mark mark = Mark::None;
};

// The start point of leg, which ends the leg before it.
Point startPoint(const Leg& leg) {
    const QString freq = trimSpaces(import::columns(leg.l2, 22, 26));
    const QString id = trimSpaces(import::columns(leg.l1, 22, 31));
    if (!freq.isEmpty())
        return {import::idWithFrequency(id, freq, false)};
    const QString name = trimEnd(import::columns(leg.l1, 1, 21));
    if (name == u"top of climb")
        return {QStringLiteral("  *TOC*"), Mark::TopOfClimb};
    if (name == u"beginning of descent")
        return {QStringLiteral("  *BOD*"), Mark::BeginningOfDescent};
    return {id};
}

QByteArrayView byteColumns(QByteArrayView line, qsizetype a, qsizetype b) {
    return line.size() < a ? QByteArrayView()
                           : line.sliced(a - 1).first(std::min(b, line.size()) - a + 1);
}

QByteArrayView trimmedSpaces(QByteArrayView v) {
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// The mark the start point of leg sets, read from its bytes where the columns it needs are plain
// ASCII (a byte a character, as in the ANSI code page); nullopt where they are not.
std::optional<Mark> asciiMark(const RawLeg& leg) {
    const QByteArrayView name = leg.l1.first(std::min<qsizetype>(21, leg.l1.size()));
    const QByteArrayView head2 = leg.l2.first(std::min<qsizetype>(26, leg.l2.size()));
    if (!isAscii(name) || !isAscii(head2))
        return std::nullopt;
    if (!trimmedSpaces(byteColumns(head2, 22, 26)).isEmpty())
        return Mark::None;
    QByteArrayView n = name;
    while (!n.isEmpty() && n.back() == ' ')
        n.chop(1);
    if (n == "top of climb")
        return Mark::TopOfClimb;
    if (n == "beginning of descent")
        return Mark::BeginningOfDescent;
    return Mark::None;
}

// The end point of the last leg, the destination.
QString endPoint(const Leg& leg) {
    const QString freq = trimSpaces(import::columns(leg.l2, 53, 57));
    const QString id = trimSpaces(import::columns(leg.l1, 53, 59));
    if (!freq.isEmpty())
        return import::idWithFrequency(id, freq, false);
    return trimEnd(import::columns(leg.l1, 32, 52).left(9));
}

} // namespace

bool isNavOutput(QByteArrayView bytes) {
    import::LineReader lines(bytes);
    QByteArrayView heading;
    TextCodec codec;
    return lines.next(heading) && isNavHeading(import::decodeColumns(heading, codec));
}

QString navIniPath() {
    const QString folder = platform::windowsFolder();
    return folder.isEmpty() ? QString() : platform::joinPath(folder, QStringLiteral("nav.ini"));
}

namespace {

// Fills the fields from NAV's text output, after its settings gave cruise.
void readNavText(QByteArrayView bytes, const QString& textPath, const QString& cruise,
                 ImportResult& result) {
    FmsData& d = result.fields;
    const auto done = [&] { limitFields(d); };

    import::LineReader lines(bytes);
    TextCodec codec;
    // The heading, then two lines that are not read.
    QByteArrayView heading, skipped;
    if (!lines.next(heading) || !lines.next(skipped) || !lines.next(skipped) ||
        !isNavHeading(import::decodeColumns(heading, codec))) {
        result.notices.push_back({ImportNotice::NotNavOutput, textPath});
        return done();
    }

    // Legs are read one at a time as views of the file's bytes; only the one before is kept,
    // whose row the next completes. Legs beyond the rows are decoded only where their start
    // point is not plain ASCII.
    RawLeg last;
    int legs = 0;
    int tocRow = -1, bodRow = -1;
    QString departure;
    for (;;) {
        RawLeg raw;
        QByteArrayView third;
        if (!lines.next(raw.l1) || !lines.next(raw.l2) || !lines.next(third))
            break; // an incomplete leg at the end is not read
        // Up to the leg after the last row, each leg fills a row.
        const Leg leg = legs <= kLegRows ? decode(raw, codec) : Leg{};
        if (legs == 0)
            departure = trimEnd(import::columns(leg.l1, 1, 21));
        if (legs > 0) {
            const int row = legs - 1;
            Mark mark;
            if (row < kLegRows) {
                const Point p = startPoint(leg);
                d.IDFREQ[row] = p.idFreq;
                mark = p.mark;
            } else if (const std::optional<Mark> plain = asciiMark(raw)) {
                mark = *plain;
            } else {
                mark = startPoint(decode(raw, codec)).mark;
            }
            if (mark == Mark::TopOfClimb)
                tocRow = row;
            else if (mark == Mark::BeginningOfDescent)
                bodRow = row;
        }
        if (legs < kLegRows) {
            d.HDG[legs] = trimSpaces(import::columns(leg.l1, 60, 63));
            d.DIS[legs] = import::roundedBeyond(trimSpaces(import::columns(leg.l1, 75, 83)), 4);
        }
        last = raw;
        ++legs;
    }
    if (legs == 0)
        return done();
    const Leg lastLeg = decode(last, codec);

    const int lastRow = legs - 1;
    if (lastRow < kLegRows)
        d.IDFREQ[lastRow] = endPoint(lastLeg);
    d.DISTANCE = import::roundedBeyond(trimSpaces(import::columns(lastLeg.l2, 75, 83)), 5);
    d.ETE = trimSpaces(import::columns(lastLeg.l2, 84, 89));

    // The cruise altitude from the top of the climb to the beginning of the descent, or to the
    // last leg without one.
    if (tocRow >= 0) {
        const int cruiseEnd = std::min(bodRow >= 0 ? bodRow : lastRow, kLegRows - 1);
        for (int r = tocRow; r <= cruiseEnd; ++r)
            d.ALTIT[r] = cruise;
    }

    d.MEMO = QStringLiteral("FROM:") + departure + QStringLiteral("\r\nTO  :") +
             trimEnd(import::columns(lastLeg.l1, 32, 52)) + QStringLiteral("\r\n");
    if (legs > kLegRows)
        result.notices.push_back({ImportNotice::NotAllRead, textPath});
    done();
}

} // namespace

ImportResult ReadNavPlan(const QString& textPath, const QString& iniPath) {
    ImportResult result;
    const QString cruise = readNavSettings(iniPath, result);
    const FileRead file = readFile(textPath, kImportFileLimit);
    if (file.ok()) {
        readNavText(file.bytes, textPath, cruise, result);
    } else {
        result.notices.push_back({ImportNotice::CantRead, textPath});
        limitFields(result.fields);
    }
    return result;
}

ImportResult readNavPlanBytes(QByteArrayView bytes, const QString& textPath,
                              const QString& iniPath) {
    ImportResult result;
    const QString cruise = readNavSettings(iniPath, result);
    readNavText(bytes, textPath, cruise, result);
    return result;
}
