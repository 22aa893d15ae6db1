#pragma once

// A route as the PLN and FMS readers find it, before it becomes the fields.

#include "fms/PageText.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace plan {

struct Waypoint {
    QString ident;
    std::optional<double> altitude; // feet
    bool located = false;           // lat and lon hold its position, in degrees
    double lat = 0, lon = 0;
};

// The legs of a route, worked out as its waypoints come: leg r runs from waypoint r to r + 1 and
// fills row r while there are rows; the total takes every leg. Only the last waypoint is kept.
class Legs {
public:
    void add(Waypoint w);

    qint64 waypoints() const { return waypoints_; }
    const QString& firstIdent() const { return first_; }
    const QString& lastIdent() const { return last_.ident; }
    // The rows, and DISTANCE when every leg has a length.
    void fill(FmsData& d) const;

private:
    qint64 waypoints_ = 0;
    QString first_;
    Waypoint last_;
    std::array<QString, kLegRows> idFreq_, altit_, hdg_, dis_;
    double metres_ = 0;
    bool measured_ = true; // every leg so far has a length
};

// More waypoints than any file within the size limit holds.
inline constexpr qint64 kMostWaypoints = qint64(1) << 28;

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

// An XML flight plan document (UTF-8 or UTF-16, as its mark and declaration say).
Refusal readPln(QByteArrayView bytes, Route& route);
// An X-Plane FMS file of version 1100 or, with version3, of version 3.
Refusal readFms(QByteArrayView bytes, bool version3, Route& route);

// A position of the form N47° 26' 59.00",W122° 18' 33.00",+000433.00: latitude, longitude and
// altitude in feet. The degree sign may be "°", "*" or "Â°" (the UTF-8 bytes of "°" read as
// Latin-1); a space may stand for the altitude's sign. What cannot be read of it is left out:
// the position when either coordinate is unreadable or out of range, the altitude likewise.
Waypoint parseWorldPosition(QStringView text);

} // namespace plan
