#pragma once

// The legs of a route as its waypoints come, and the numbers of the rows they fill.

#include "fms/PageText.h"

#include <QString>

#include <optional>

namespace plan {

struct Waypoint {
    QString ident;
    std::optional<double> altitude; // feet
    bool located = false;           // lat and lon hold its position, in degrees
    double lat = 0, lon = 0;
    // The course into it that the file gives, in degrees; with courseGiven none is worked out
    // where the file gives none.
    std::optional<int> course;
    bool courseGiven = false;
};

// The number that text is (blanks around it aside), when it is a finite one.
std::optional<double> numberIn(QStringView text);
// Places w at lat and lon when both are there and within range (90 and 180 degrees).
void locate(Waypoint& w, std::optional<double> lat, std::optional<double> lon);

// The legs of a route, worked out as its waypoints come: leg r runs from waypoint r to r + 1 and
// fills row r while there are rows; the total takes every leg. Only the last waypoint is kept.
// HDG is the course the file gives into a waypoint, else the true course of the geodesic; DIS
// is the length of the geodesic.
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

// Whole feet as number text.
QString wholeFeet(double feet);

} // namespace plan
