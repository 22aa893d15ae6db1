// Garmin FlightPlan v1: a table of waypoints with their positions, and a route that names them.
#include "fms/PlanXml.h"

#include <QHash>

#include <vector>

namespace plan {

namespace {

// A waypoint as the route names it: identifier, type and country code, an empty code and a
// missing one alike.
struct Key {
    // Together the three tell apart waypoints that share an identifier, such as two of the same
    // name in different countries.
    QString ident, type, country;
    bool operator==(const Key&) const = default;
};

// Has to cover only fields that operator== compares, or equal keys could land in different places
// and not be found.
size_t qHash(const Key& k, size_t seed = 0) {
    return qHashMulti(seed, k.ident, k.type, k.country);
}

// A value the file doesn't give stays empty, which keeps it distinct from a real 0.
struct Entry {
    std::optional<double> lat, lon, altitude;
};

// The child elements may come in any order, so the key is complete only after the loop and the
// entry is stored then. Each branch consumes its element, by text() or skip(), before the next
// child() call.
void readWaypoint(PlanXml& xml, QHash<Key, Entry>& table) {
    Key key;
    Entry entry;
    while (xml.child()) {
        const QStringView name = xml.name();
        if (name == u"identifier")
            key.ident = xml.text();
        else if (name == u"type")
            key.type = xml.text();
        else if (name == u"country-code")
            key.country = xml.text();
        else if (name == u"lat")
            entry.lat = numberIn(xml.text());
        else if (name == u"lon")
            entry.lon = numberIn(xml.text());
        else if (name == u"altitude-ft")
            entry.altitude = numberIn(xml.text());
        else
            xml.skip();
    }
    // QHash::insert would replace the value of an existing key.
    if (!table.contains(key)) // of two equal entries the first counts
        table.insert(key, entry);
}

// Builds the same key as readWaypoint() from the route's own element names, so that the two can be
// compared.
Key readRoutePoint(PlanXml& xml) {
    Key key;
    while (xml.child()) {
        const QStringView name = xml.name();
        if (name == u"waypoint-identifier")
            key.ident = xml.text();
        else if (name == u"waypoint-type")
            key.type = xml.text();
        else if (name == u"waypoint-country-code")
            key.country = xml.text();
        else
            xml.skip();
    }
    return key;
}

} // namespace

// The root name alone would be too general; the namespace pins down the format and its version.
bool isGarminFpl(const RouteContent& c) {
    return c.xmlRoot == u"flight-plan" &&
           c.xmlNamespace == u"http://www8.garmin.com/xmlschemas/FlightPlan/v1";
}

// Collects the table and the route points in one pass, then joins them by key. On a refusal the
// route gets no legs, though its cruise altitude may already be set.
Refusal readGarminFpl(QByteArrayView bytes, Route& route) {
    PlanXml xml(bytes);
    QHash<Key, Entry> table;
    std::vector<Key> points;
    // The first child() steps to the root element, the inner loop through its sections. Unknown
    // sections are skipped whole.
    if (xml.child()) {
        while (xml.child()) {
            const QStringView name = xml.name();
            if (name == u"waypoint-table") {
                while (xml.child()) {
                    if (xml.name() == u"waypoint")
                        readWaypoint(xml, table);
                    else
                        xml.skip();
                }
            } else if (name == u"route") {
                while (xml.child()) {
                    if (xml.name() == u"route-point")
                        points.push_back(readRoutePoint(xml));
                    else
                        xml.skip();
                }
            } else if (name == u"flight-data") {
                while (xml.child()) {
                    if (xml.name() == u"altitude-ft")
                        route.cruise = numberIn(xml.text());
                    else
                        xml.skip();
                }
            } else {
                xml.skip();
            }
        }
    }
    // Asked before the points are counted, so that a damaged document is reported as such and not
    // as one with too few points.
    if (Refusal broken = xml.finish(); broken.kind != Refusal::None)
        return broken;
    if (points.size() < 2)
        return {Refusal::Broken, QStringLiteral("fewer than two route points")};
    // The table may follow the route: each point is looked up once both are read.
    for (const Key& key : points) {
        // A point with no equal entry in the table still becomes a leg, with its identifier but no
        // position or altitude. A point with country "K1" doesn't match an entry without a
        // country.
        Waypoint w;
        w.ident = key.ident;
        if (const auto entry = table.constFind(key); entry != table.cend()) {
            locate(w, entry->lat, entry->lon);
            w.altitude = entry->altitude;
        }
        // Legs follow the order of the route, not of the table, and a waypoint named twice gives
        // two legs.
        route.legs.add(std::move(w));
    }
    return {};
}

} // namespace plan
