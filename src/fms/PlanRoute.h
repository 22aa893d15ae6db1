#pragma once

// A route as the plan readers find it, before it becomes the fields.

#include "fms/Import.h"
#include "fms/PlanLegs.h"
#include "fms/RouteFormats.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace plan {

struct Route {
    QString dep, des;             // the idents of the head; empty where the file has none
    QString depName, desName;     // the airports' names; empty where the file has none
    std::optional<double> cruise; // feet
    Legs legs;
};

// Why a file is not read; detail says what is wrong, in English.
struct Refusal {
    enum Kind { None, NotPlan, Broken };
    Kind kind = None;
    QString detail;
};

// The fields of a route that a reader found, or the notice of its refusal: DEP and DES (the
// first and last waypoints where the head has none), CRS-ALT, the rows, DISTANCE and the memo.
ImportResult importOf(const Route& route, const Refusal& refusal, const QString& path);

// Runs reader and turns what it found into the fields.
template <Refusal (*reader)(QByteArrayView, Route&)>
ImportResult importWith(QByteArrayView bytes, const QString& path) {
    Route route;
    const Refusal refusal = reader(bytes, route);
    return importOf(route, refusal, path);
}

// An XML flight plan document (UTF-8 or UTF-16, as its mark and declaration say).
Refusal readPln(QByteArrayView bytes, Route& route);

// The version of an X-Plane FMS file (1100 or 3), or 0 when the bytes are none.
int xplaneFmsVersion(QByteArrayView bytes);
Refusal readFms(QByteArrayView bytes, Route& route);

// Garmin FlightPlan v1: root flight-plan in its namespace, UTF-8 or UTF-16.
bool isGarminFpl(const RouteContent& c);
Refusal readGarminFpl(QByteArrayView bytes, Route& route);

// An LNMPLN document: root LittleNavmap.
bool isLnmpln(const RouteContent& c);
Refusal readLnmpln(QByteArrayView bytes, Route& route);

// A SimBrief OFP: XML of root OFP, or the same document as JSON (any JSON object).
bool isSimBrief(const RouteContent& c);
Refusal readSimBrief(QByteArrayView bytes, Route& route);

// A position of the form N47° 26' 59.00",W122° 18' 33.00",+000433.00: latitude, longitude and
// altitude in feet. The degree sign may be "°", "*" or "Â°" (the UTF-8 bytes of "°" read as
// Latin-1); a space may stand for the altitude's sign; minutes and seconds under 61 count as
// they add up. What cannot be read of it is left out: the position when either coordinate is
// unreadable or out of range, the altitude when the last field is no number.
Waypoint parseWorldPosition(QStringView text);

} // namespace plan
