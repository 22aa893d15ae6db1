/*
 * Builds the leg rows while waypoints arrive, so a route of any length needs only its last
 * waypoint in memory. Each add() closes the leg from the waypoint before, measures it on the WGS84
 * ellipsoid and writes its row if there is one. fill() then copies the rows out, with the total if
 * no leg went unmeasured.
 */
#include "fms/PlanLegs.h"

#include "core/Text.h"
#include "fms/ImportLines.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace plan {

namespace {

constexpr double kMetresPerNauticalMile = 1852;

// Nautical miles with one decimal, rounded to whole miles when longer than length characters,
// and in thousands ("12K") when even the whole miles are longer.
QString milesText(double metres, int length) {
    const double miles = metres / kMetresPerNauticalMile;
    const QString text = import::roundedBeyond(QString::number(miles, 'f', 1), length);
    if (text.size() <= length)
        return text;
    // Reached when whole miles are still too long: 12345.6 at length 4 rounds to "12346", five
    // characters, and becomes "12K".
    return numberText(std::floor(miles / 1000)) + u'K';
}

// Degrees as HDG: three digits, 360 for north.
QString courseText(long degrees) {
    // The remainder keeps the sign of a negative course, hence the step after it: -90 gives 270,
    // 720 gives 0 and so 360, and 7 is written "007".
    degrees %= 360;
    if (degrees < 0)
        degrees += 360;
    return QStringLiteral("%1").arg(degrees == 0 ? 360 : degrees, 3, 10, QChar(u'0'));
}

} // namespace

std::optional<double> numberIn(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

void locate(Waypoint& w, std::optional<double> lat, std::optional<double> lon) {
    if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180)
        return;
    w.located = true;
    w.lat = *lat;
    w.lon = *lon;
}

QString wholeFeet(double feet) {
    return numberText(std::round(feet));
}

void Legs::add(Waypoint w) {
    // The first waypoint ends no leg, so it fills no row; the second one fills row 0.
    if (waypoints_ == 0) {
        first_ = w.ident;
    } else {
        const qint64 row = waypoints_ - 1;
        double metres = 0, course = 0, back = 0;
        const bool measured = last_.located && w.located;
        if (measured)
            GeographicLib::Geodesic::WGS84().Inverse(last_.lat, last_.lon, w.lat, w.lon, metres,
                                                     course, back);
        // A single leg without a length clears measured_ for good, and DISTANCE then stays empty
        // instead of showing a partial sum.
        if (measured)
            metres_ += metres;
        else
            measured_ = false;
        if (row < kLegRows) {
            idFreq_[row] = w.ident;
            // Tested after rounding, so 0.4 feet leaves the altitude empty just as 0 does.
            if (w.altitude && std::round(*w.altitude) > 0)
                altit_[row] = wholeFeet(*w.altitude);
            if (w.course)
                hdg_[row] = courseText(*w.course);
            // A leg that does not move has no course.
            else if (measured && metres > 0 && !w.courseGiven)
                hdg_[row] = courseText(std::lround(course));
            if (measured)
                dis_[row] = milesText(metres, limit::DIS);
        }
    }
    // Replaced only after the leg is measured, and beyond the last row too, so that the total goes
    // on.
    last_ = std::move(w);
    ++waypoints_;
}

void Legs::fill(FmsData& d) const {
    d.IDFREQ = idFreq_;
    d.ALTIT = altit_;
    d.HDG = hdg_;
    d.DIS = dis_;
    if (measured_)
        d.DISTANCE = milesText(metres_, limit::DISTANCE);
}

} // namespace plan
