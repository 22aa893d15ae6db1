/*
 * Turns a flight plan file into FMS fields. ReadFlightPlan loads the bytes, planFormatOf tells the
 * format from the opening of the file, and readFlightPlanBytes hands them to readPln or readFms.
 * The reader passes each waypoint to Legs::add, which works out rows and total on the way, and
 * Legs::fill copies them into the fields afterwards. A refusal becomes a notice and leaves the
 * fields unset.
 */
#include "fms/Import.h"
#include "fms/ImportLines.h"
#include "fms/PlanRoute.h"

#include "core/Files.h"

#include <QList>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace plan {

namespace {

constexpr double kMetresPerNauticalMile = 1852;

// Whole feet as number text.
QString wholeFeet(double feet) {
    return numberText(std::round(feet));
}

// Nautical miles with one decimal, rounded to whole miles when longer than length characters,
// and in thousands ("12K") when even the whole miles are longer.
QString milesText(double metres, int length) {
    // With length 4, a leg of 10500 miles gives "10500.0", then "10500", which is still too long,
    // and ends as "10K". The thousands are rounded down.
    const double miles = metres / kMetresPerNauticalMile;
    const QString text = import::roundedBeyond(QString::number(miles, 'f', 1), length);
    if (text.size() <= length)
        return text;
    return numberText(std::floor(miles / 1000)) + u'K';
}

} // namespace

// The first waypoint only opens the route; each later one closes a leg, so the second fills row 0
// with its own ident and altitude. Legs beyond the last row still count towards the total.
void Legs::add(Waypoint w) {
    if (waypoints_ == 0) {
        first_ = w.ident;
    } else {
        const qint64 row = waypoints_ - 1;
        double metres = 0, course = 0, back = 0;
        // A waypoint without a position leaves the legs on both sides of it unmeasured, and
        // measured_ then stays false for the rest of the route.
        const bool measured = last_.located && w.located;
        if (measured)
            GeographicLib::Geodesic::WGS84().Inverse(last_.lat, last_.lon, w.lat, w.lon, metres,
                                                     course, back);
        if (measured)
            metres_ += metres;
        else
            measured_ = false;
        if (row < kLegRows) {
            idFreq_[row] = w.ident;
            // An altitude that rounds to 0 or less leaves the cell blank.
            if (w.altitude && std::round(*w.altitude) > 0)
                altit_[row] = wholeFeet(*w.altitude);
            if (measured) {
                // A leg that does not move has no course.
                if (metres > 0) {
                    // Inverse gives the true course at the start of the leg, from -180 to 180
                    // degrees: -90 becomes 270. North is written 360, not 000, and 7 becomes
                    // "007".
                    const long degrees = std::lround(course < 0 ? course + 360 : course);
                    hdg_[row] =
                        QStringLiteral("%1").arg(degrees == 0 ? 360 : degrees, 3, 10, QChar(u'0'));
                }
                dis_[row] = milesText(metres, limit::DIS);
            }
        }
    }
    // This waypoint is the start of the next leg. Moving it empties w, so it has to come after the
    // last use of w.
    last_ = std::move(w);
    ++waypoints_;
}

void Legs::fill(FmsData& d) const {
    d.IDFREQ = idFreq_;
    d.ALTIT = altit_;
    d.HDG = hdg_;
    d.DIS = dis_;
    // A sum that lacks a leg would be too short, so DISTANCE is then left as it was.
    if (measured_)
        d.DISTANCE = milesText(metres_, limit::DISTANCE);
}

} // namespace plan

// Only the opening is looked at, so any XML counts as Pln here; readPln checks the root element
// and refuses other documents.
PlanFormat planFormatOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // UTF-16: its first character after the mark and any blanks opens an element.
        const bool little = bytes[0] == '\xFF';
        // The bound i + 1 keeps an odd last byte from being read as half a character. In
        // little-endian order the bytes 3C 00 give '<'.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const char16_t c = little ? char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)
                                      : char16_t(uchar(bytes[i]) << 8 | uchar(bytes[i + 1]));
            if (c == u'<')
                return PlanFormat::Pln;
            if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                break;
        }
        return PlanFormat::Unknown;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QByteArrayView text = bytes.trimmed();
    if (text.startsWith('<'))
        return PlanFormat::Pln;
    // An X-Plane FMS file: "I" (or "A"), then the version and the word "version".
    import::LineReader lines(text);
    QByteArrayView origin, version;
    if (!lines.next(origin) || !lines.next(version))
        return PlanFormat::Unknown;
    origin = origin.trimmed();
    if (origin != "I" && origin != "A")
        return PlanFormat::Unknown;
    // simplified() makes runs of blanks single spaces, so the words split cleanly however they are
    // spaced.
    const QList<QByteArray> words = version.toByteArray().simplified().split(' ');
    if (words.size() < 2 || words[1].toLower() != "version")
        return PlanFormat::Unknown;
    if (words[0] == "1100")
        return PlanFormat::Fms1100;
    if (words[0] == "3")
        return PlanFormat::Fms3;
    return PlanFormat::Unknown;
}

ImportResult readFlightPlanBytes(QByteArrayView bytes, const QString& path) {
    ImportResult result;
    const PlanFormat format = planFormatOf(bytes);
    plan::Route route;
    plan::Refusal refusal;
    switch (format) {
    case PlanFormat::Unknown:
        refusal = {plan::Refusal::NotPlan, QStringLiteral("neither a PLN nor an FMS file")};
        break;
    case PlanFormat::Pln:
        refusal = plan::readPln(bytes, route);
        break;
    case PlanFormat::Fms1100:
    case PlanFormat::Fms3:
        refusal = plan::readFms(bytes, format == PlanFormat::Fms3, route);
        break;
    }
    // The reader may have added waypoints before it refused; returning here drops that partial
    // route.
    if (refusal.kind != plan::Refusal::None) {
        result.notices.push_back({refusal.kind == plan::Refusal::NotPlan ? ImportNotice::NotPlan
                                                                         : ImportNotice::BrokenPlan,
                                  path, refusal.detail});
        return result;
    }
    FmsData& d = result.fields;
    // Idents from the head of the file win; without them the ends of the route stand in.
    const QString dep = route.dep.isEmpty() ? route.legs.firstIdent() : route.dep;
    const QString des = route.des.isEmpty() ? route.legs.lastIdent() : route.des;
    d.DEP = dep;
    d.DES = des;
    if (route.cruise) {
        const QString feet = plan::wholeFeet(*route.cruise);
        // CRSALT holds four characters, so a longer altitude is given in hundreds of feet: "35000"
        // becomes "350", while "9500" stays.
        d.CRSALT = feet.size() > 4 ? feet.chopped(2) : feet;
    }
    route.legs.fill(d);
    d.MEMO = QStringLiteral("FROM:") + (route.depName.isEmpty() ? dep : route.depName) +
             QStringLiteral("\r\nTO  :") + (route.desName.isEmpty() ? des : route.desName) +
             QStringLiteral("\r\n");
    // The idents come from the file at any length, so the cut has to follow the last field set.
    limitFields(d);
    // 18 waypoints make 17 legs and fill the table; a 19th brings the notice, though DISTANCE
    // still covers its leg.
    if (route.legs.waypoints() - 1 > kLegRows)
        result.notices.push_back({ImportNotice::NotAllRead, path});
    return result;
}

ImportResult ReadFlightPlan(const QString& path) {
    const FileRead file = readFile(path, kImportFileLimit);
    if (!file.ok()) {
        ImportResult result;
        result.notices.push_back({ImportNotice::CantRead, path});
        return result;
    }
    // Only a view of the bytes is passed on, so file has to live until the call returns.
    return readFlightPlanBytes(file.bytes, path);
}
