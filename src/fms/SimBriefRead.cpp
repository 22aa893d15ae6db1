// SimBrief's flight plan document (OFP), as XML or as the same tree in JSON: the origin, then the
// fixes of the navlog; HDG is the OFP's magnetic track into each fix.
#include "fms/PlanXml.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plan {

namespace {

// What the route takes of an airport or a fix, as text.
struct Point {
    QString ident, name, type, lat, lon, altitude, trackMag;
};

struct Ofp {
    QString cruise;
    Point origin, destination;
    std::vector<Point> fixes;
    bool navlog = false;
};

// The fields of a point by their names in the OFP.
QString* fieldOf(Point& p, QStringView name) {
    if (name == u"ident" || name == u"icao_code")
        return &p.ident;
    if (name == u"name")
        return &p.name;
    if (name == u"type")
        return &p.type;
    if (name == u"pos_lat")
        return &p.lat;
    if (name == u"pos_long")
        return &p.lon;
    if (name == u"altitude_feet" || name == u"elevation")
        return &p.altitude;
    if (name == u"track_mag")
        return &p.trackMag;
    return nullptr;
}

// Top of climb and top of descent lie on the legs between two fixes.
bool isPseudoFix(const Point& p) {
    return p.type.compare(u"ltlg", Qt::CaseInsensitive) == 0 &&
           (p.name.compare(u"TOP OF CLIMB", Qt::CaseInsensitive) == 0 ||
            p.name.compare(u"TOP OF DESCENT", Qt::CaseInsensitive) == 0);
}

Waypoint waypointOf(const Point& p, bool withCourse) {
    Waypoint w;
    w.ident = p.ident;
    w.altitude = numberIn(p.altitude);
    locate(w, numberIn(p.lat), numberIn(p.lon));
    w.courseGiven = withCourse;
    if (const std::optional<double> track = numberIn(p.trackMag);
        withCourse && track && *track >= 0 && *track <= 360)
        w.course = int(std::lround(*track));
    return w;
}

Refusal routeOf(const Ofp& ofp, Route& route) {
    route.dep = ofp.origin.ident;
    route.des = ofp.destination.ident;
    route.depName = ofp.origin.name;
    route.desName = ofp.destination.name;
    route.cruise = numberIn(ofp.cruise);
    route.legs.add(waypointOf(ofp.origin, false));
    for (const Point& fix : ofp.fixes)
        if (!isPseudoFix(fix))
            route.legs.add(waypointOf(fix, true));
    if (route.legs.waypoints() < 2)
        return {Refusal::Broken, QStringLiteral("fewer than two waypoints")};
    return {};
}

// XML

void readPoint(PlanXml& xml, Point& p) {
    while (xml.child()) {
        if (QString* field = fieldOf(p, xml.name()))
            *field = xml.text();
        else
            xml.skip();
    }
}

void readGeneral(PlanXml& xml, Ofp& ofp) {
    while (xml.child()) {
        if (xml.name() == u"initial_altitude")
            ofp.cruise = xml.text();
        else
            xml.skip();
    }
}

Refusal readXml(QByteArrayView bytes, Route& route) {
    PlanXml xml(bytes);
    Ofp ofp;
    if (xml.child()) {
        while (xml.child()) {
            const QStringView name = xml.name();
            if (name == u"general") {
                readGeneral(xml, ofp);
            } else if (name == u"origin") {
                readPoint(xml, ofp.origin);
            } else if (name == u"destination") {
                readPoint(xml, ofp.destination);
            } else if (name == u"navlog") {
                ofp.navlog = true;
                while (xml.child()) {
                    if (xml.name() == u"fix")
                        readPoint(xml, ofp.fixes.emplace_back());
                    else
                        xml.skip();
                }
            } else {
                xml.skip(); // tracks and alternate_navlog hold fixes of other routes
            }
        }
    }
    if (Refusal broken = xml.finish(); broken.kind != Refusal::None)
        return broken;
    return routeOf(ofp, route);
}

// JSON

QString textOf(const QJsonValue& v) {
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

Point pointOf(const QJsonValue& v) {
    Point p;
    const QJsonObject o = v.toObject();
    for (auto i = o.begin(); i != o.end(); ++i)
        if (QString* field = fieldOf(p, i.key()))
            *field = textOf(i.value());
    return p;
}

QByteArrayView withoutMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

Refusal readJson(QByteArrayView bytes, Route& route) {
    bytes = withoutMark(bytes);
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &error);
    if (error.error != QJsonParseError::NoError) {
        const qsizetype at = std::clamp<qsizetype>(error.offset, 0, bytes.size());
        const qsizetype line = std::count(bytes.begin(), bytes.begin() + at, '\n') + 1;
        return {Refusal::Broken, QStringLiteral("line %1: %2").arg(line).arg(error.errorString())};
    }
    const QJsonObject root = doc.object();
    const QJsonValue navlog = root.value(u"navlog");
    if (!root.contains(u"origin") || !(navlog.isObject() || navlog.isArray()))
        return {Refusal::NotPlan, QStringLiteral("no flight plan in the document")};
    Ofp ofp;
    ofp.cruise = textOf(root.value(u"general").toObject().value(u"initial_altitude"));
    ofp.origin = pointOf(root.value(u"origin"));
    ofp.destination = pointOf(root.value(u"destination"));
    // The navlog as navlog.fix, or as the array itself; a single fix may stand alone.
    const QJsonValue fixes = navlog.isObject() ? navlog.toObject().value(u"fix") : navlog;
    if (fixes.isArray()) {
        for (const QJsonValue& fix : fixes.toArray())
            ofp.fixes.push_back(pointOf(fix));
    } else if (fixes.isObject()) {
        ofp.fixes.push_back(pointOf(fixes));
    }
    return routeOf(ofp, route);
}

} // namespace

// The one JSON format: a JSON object that holds no OFP is no plan, and one that cannot be
// parsed is a broken one.
bool isSimBrief(const RouteContent& c) {
    return c.json || (c.xmlRoot == u"OFP" && c.xmlNamespace.isEmpty());
}

Refusal readSimBrief(QByteArrayView bytes, Route& route) {
    return withoutMark(bytes).trimmed().startsWith('{') ? readJson(bytes, route)
                                                        : readXml(bytes, route);
}

} // namespace plan
