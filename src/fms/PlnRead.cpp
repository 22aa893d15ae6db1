/*
 * Reads a PLN document, whose head names the airports and whose ATCWaypoint elements give the
 * route in order. Positions come as text in degrees, minutes and seconds; small take functions
 * each consume a piece from the front of a view, and coordinate() adds the pieces up. A waypoint
 * with an unreadable position is still added, so its ident keeps its row, but the legs touching it
 * have no length.
 */
#include "fms/PlanXml.h"

#include <cmath>

namespace plan {

namespace {

// The number at the start of s: digits with at most one point. Moves s past it.
std::optional<double> takeNumber(QStringView& s) {
    // isDigit also accepts the digits of other scripts, hence the test for ASCII.
    qsizetype n = 0;
    bool point = false, digit = false;
    for (; n < s.size(); ++n) {
        const QChar c = s[n];
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    // A lone point is no number, and s is left where it was.
    if (!digit)
        return std::nullopt;
    bool ok = false;
    const double value = s.first(n).toDouble(&ok);
    s = s.sliced(n);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void skipSpaces(QStringView& s) {
    while (!s.isEmpty() && s.front().isSpace())
        s = s.sliced(1);
}

// s moves only on a match, so alternatives can be tried one after another on the same view.
bool take(QStringView& s, QStringView text) {
    if (!s.startsWith(text))
        return false;
    s = s.sliced(text.size());
    return true;
}

bool takeDegreeSign(QStringView& s) {
    return take(s, u"\u00b0") || take(s, u"*") || take(s, u"\u00c2\u00b0");
}

// One coordinate: a hemisphere letter (positive, negative), degrees, minutes and seconds.
std::optional<double> coordinate(QStringView s, char16_t positive, char16_t negative, double most) {
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // Upper-cased first, so "n47" reads as "N47".
    const char16_t h = s.front().toUpper().unicode();
    if (h != positive && h != negative)
        return std::nullopt;
    s = s.sliced(1);
    skipSpaces(s);
    const std::optional<double> deg = takeNumber(s);
    if (!deg || !takeDegreeSign(s))
        return std::nullopt;
    skipSpaces(s);
    const std::optional<double> min = takeNumber(s);
    if (!min || !take(s, u"'"))
        return std::nullopt;
    skipSpaces(s);
    const std::optional<double> sec = takeNumber(s);
    if (!sec)
        return std::nullopt;
    // The closing quote may be missing, so the result is not looked at; anything else left over
    // refuses the coordinate.
    take(s, u"\"");
    skipSpaces(s);
    // Planners round 59.995 seconds to 60.00: minutes and seconds under 61 add up as they are.
    if (!s.isEmpty() || *min >= 61 || *sec >= 61)
        return std::nullopt;
    // N47° 26' 59.00" gives 47 + 26/60 + 59/3600, about 47.4497; 26' 60.00" comes to the same as
    // 27' 0.00".
    const double value = *deg + *min / 60 + *sec / 3600;
    // The limit applies to the sum, so 90° 0' 1" is refused as a latitude. The sign is put on only
    // afterwards.
    if (!(value <= most))
        return std::nullopt;
    return h == positive ? value : -value;
}

Waypoint readWaypoint(PlanXml& xml) {
    // Read before child() moves the reader off the start tag that holds the attribute.
    const QString id = xml.attributes().value(QLatin1StringView("id")).toString().trimmed();
    QString icao;
    Waypoint w;
    while (xml.child()) {
        if (xml.name() == u"WorldPosition") {
            // This replaces the whole waypoint, so the ident is set only after the loop, whatever
            // order the elements come in.
            w = parseWorldPosition(xml.text());
        } else if (xml.name() == u"ICAO") {
            while (xml.child()) {
                if (xml.name() == u"ICAOIdent")
                    icao = xml.text();
                else
                    xml.skip();
            }
        } else {
            xml.skip();
        }
    }
    // The ICAO ident wins; a missing or empty one leaves the id attribute.
    w.ident = icao.isEmpty() ? id : icao;
    return w;
}

void readFlightPlan(PlanXml& xml, Route& route) {
    while (xml.child()) {
        const QStringView name = xml.name();
        if (name == u"DepartureID") {
            route.dep = xml.text();
        } else if (name == u"DestinationID") {
            route.des = xml.text();
        } else if (name == u"DepartureName") {
            route.depName = xml.text();
        } else if (name == u"DestinationName") {
            route.desName = xml.text();
        } else if (name == u"CruisingAlt") {
            bool ok = false;
            const double feet = xml.text().toDouble(&ok);
            // Text that is no finite number leaves cruise unset, and importOf then leaves CRSALT
            // empty.
            route.cruise = ok && std::isfinite(feet) ? std::optional<double>(feet) : std::nullopt;
        } else if (name == u"ATCWaypoint") {
            // Waypoints go in as the document orders them. None carries a course, so HDG comes
            // from the geodesic.
            route.legs.add(readWaypoint(xml));
        } else {
            xml.skip();
        }
    }
}

} // namespace

Waypoint parseWorldPosition(QStringView text) {
    Waypoint w;
    // The altitude is the last field, where that is a number (a coordinate never is).
    const qsizetype last = text.lastIndexOf(u',');
    // Without a comma there cannot be two coordinates, so the waypoint goes back unlocated.
    if (last < 0)
        return w;
    bool ok = false;
    const double feet = text.sliced(last + 1).trimmed().toDouble(&ok);
    if (ok && std::isfinite(feet))
        w.altitude = feet;
    // With +000433.00 last, the altitude is 433 feet and the position ends before that comma. If
    // the last field is no number, it may be the longitude, so the whole text is kept as the
    // position.
    const QStringView position = ok ? text.first(last) : text;
    const qsizetype a = position.indexOf(u',');
    if (a < 0)
        return w;
    const std::optional<double> lat = coordinate(position.first(a), u'N', u'S', 90);
    const std::optional<double> lon = coordinate(position.sliced(a + 1), u'E', u'W', 180);
    // Both or neither: one readable coordinate alone does not locate the waypoint.
    if (lat && lon) {
        w.located = true;
        w.lat = *lat;
        w.lon = *lon;
    }
    return w;
}

Refusal readPln(QByteArrayView bytes, Route& route) {
    return readPlanDocument(bytes, u"FlightPlan.FlightPlan", route, readFlightPlan);
}

} // namespace plan
