// LNMPLN: the waypoints of a route in order, each with its position as attributes.
#include "fms/PlanXml.h"

namespace plan {

namespace {

// A waypoint with its name beside it, as Waypoint has no field for a name and readFlightplan needs
// one for the route's two ends.
struct Point {
    Waypoint w;
    QString name;
};

Point readWaypoint(PlanXml& xml) {
    Point p;
    while (xml.child()) {
        // The view is good only until the reader moves on, so the comparisons all come before
        // text() or skip().
        const QStringView name = xml.name();
        if (name == u"Ident") {
            p.w.ident = xml.text();
        } else if (name == u"Name") {
            p.name = xml.text();
        } else if (name == u"Pos") {
            // Taken before skip(), after which the reader no longer stands on Pos.
            const QXmlStreamAttributes a = xml.attributes();
            locate(p.w, numberIn(a.value(QLatin1StringView("Lat"))),
                   numberIn(a.value(QLatin1StringView("Lon"))));
            p.w.altitude = numberIn(a.value(QLatin1StringView("Alt")));
            xml.skip();
        } else {
            xml.skip();
        }
    }
    return p;
}

// Header/CruisingAlt, else its floating-point twin.
void readHeader(PlanXml& xml, Route& route) {
    // Both are held until the header ends, so CruisingAlt wins in either order; where it is no
    // number, CruisingAltF still counts.
    std::optional<double> alt, altF;
    while (xml.child()) {
        if (xml.name() == u"CruisingAlt")
            alt = numberIn(xml.text());
        else if (xml.name() == u"CruisingAltF")
            altF = numberIn(xml.text());
        else
            xml.skip();
    }
    route.cruise = alt ? alt : altF;
}

// Procedures are named only: their legs are no waypoints of the file.
void readFlightplan(PlanXml& xml, Route& route) {
    while (xml.child()) {
        if (xml.name() == u"Header") {
            readHeader(xml, route);
        } else if (xml.name() == u"Waypoints") {
            while (xml.child()) {
                if (xml.name() != u"Waypoint") {
                    xml.skip();
                    continue;
                }
                Point p = readWaypoint(xml);
                // Tested before add() raises the count. For waypoints A, B, C depName stays A's,
                // while desName is overwritten each time and ends as C's.
                if (route.legs.waypoints() == 0)
                    route.depName = p.name;
                route.desName = p.name;
                route.legs.add(std::move(p.w));
            }
        } else {
            xml.skip();
        }
    }
}

} // namespace

bool isLnmpln(const RouteContent& c) {
    return c.xmlRoot == u"LittleNavmap" && c.xmlNamespace.isEmpty();
}

// dep and des stay empty here, so importOf takes the first and last idents of the legs.
Refusal readLnmpln(QByteArrayView bytes, Route& route) {
    return readPlanDocument(bytes, u"Flightplan", route, readFlightplan);
}

} // namespace plan
