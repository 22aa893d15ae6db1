/*
 * Checks that flight plans in several file formats are read into the same form fields. A Plan in
 * memory is turned into PLN, FMS, FPL, LNMPLN or OFP bytes by one writer function per format, the
 * bytes go through readRouteFile or readRouteBytes, and the fields are compared with courses and
 * distances worked out here by a separate geodesic formula. Later tests feed handwritten or
 * damaged files and check which notice comes back. The writers and the replacements made on their
 * output depend on each other's exact text.
 */
#include "fms/RouteFormats.h"

#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

// Declared outside the unnamed namespace on purpose: googletest finds PrintTo through the
// argument's type, and a declaration inside would name a different function that has no
// definition.
void PrintTo(const FmsData& d, std::ostream* os); // in ImportTest.cpp

namespace {

// Course and length of the geodesic by Vincenty's inverse formula: an independent check of the
// reader's geodesics, good to a millimetre away from nearly antipodal points.
struct Geodesic {
    // metres is the length along the ellipsoid; course is the direction at the start point, which
    // changes along the way.
    double metres, course; // course in degrees, 0 to 360
};

Geodesic vincenty(double lat1, double lon1, double lat2, double lon2) {
    // The WGS 84 ellipsoid: equatorial radius in metres, flattening, and the polar radius that
    // follows from them.
    constexpr double a = 6378137, f = 1 / 298.257223563, b = (1 - f) * a;
    constexpr double rad = std::numbers::pi / 180;
    // remainder brings the difference into -180 to 180, the short way round: from 179.5 to -179.5
    // the difference of -359 becomes 1 degree east.
    double L = std::remainder(lon2 - lon1, 360.0) * rad;
    // Latitudes are moved onto the auxiliary sphere first. At a pole tan gives a huge but finite
    // number in floating point, and atan brings it back to about 90 degrees.
    const double U1 = std::atan((1 - f) * std::tan(lat1 * rad));
    const double U2 = std::atan((1 - f) * std::tan(lat2 * rad));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);
    // lambda starts as the plain longitude difference and is refined until it fits the ellipsoid.
    // The other values are declared outside the loop because the length and course below use the
    // last round's results.
    double lambda = L, sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    for (int i = 0; i < 200; ++i) {
        const double sinL = std::sin(lambda), cosL = std::cos(lambda);
        sinSigma = std::hypot(cosU2 * sinL, cosU1 * sinU2 - sinU1 * cosU2 * cosL);
        // Coinciding points have no direction, and sinSigma is a divisor below. The exact zero
        // length is what expected() tests for to leave the course empty.
        if (sinSigma == 0)
            return {0, 0};
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosL;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinL / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        // On the equator cos2Alpha is 0 and the quotient would be undefined; the formula takes 0
        // for this term there.
        cos2SigmaM = cos2Alpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cos2Alpha : 0;
        const double C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        const double next =
            L + (1 - C) * f * sinAlpha *
                    (sigma + C * sinSigma *
                                 (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        // 1e-13 radians is less than a micrometre on the ground. Without the limit of 200 rounds,
        // nearly antipodal points, for which the iteration may not settle, could loop for ever.
        const bool done = std::fabs(next - lambda) < 1e-13;
        lambda = next;
        if (done)
            break;
    }
    // A and B are series in u2, which grows with the difference of the two radii; they correct the
    // arc on the sphere to a length on the ellipsoid.
    const double u2 = cos2Alpha * (a * a - b * b) / (b * b);
    const double A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    const double B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
    const double dSigma = B * sinSigma *
                          (cos2SigmaM + B / 4 *
                                            (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                                             B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                                                 (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    // atan2 keeps the quadrant, but gives -180 to 180; the return below adds 360 to the negative
    // half, so -5 becomes 355.
    const double course =
        std::atan2(cosU2 * std::sin(lambda), cosU1 * sinU2 - sinU1 * cosU2 * std::cos(lambda)) /
        rad;
    return {b * A * (sigma - dSigma), course < 0 ? course + 360 : course};
}

// A point in whole degrees, minutes and hundredths of seconds, so that every format holds it
// exactly: a PLN in degrees, minutes and seconds, an FMS file in decimal degrees.
struct Angle {
    int deg, min;
    double sec;
    // The sign is kept apart from the degrees because 0 has none: 30 minutes west is {0, 30, 0,
    // true}, which value() turns into -0.5.
    bool negative = false;
    double value() const {
        const double v = deg + min / 60.0 + sec / 3600;
        return negative ? -v : v;
    }
};

// With located false the PLN, FPL and LNMPLN writers leave the position out. The FMS and OFP
// writers do not look at it and write the coordinates regardless.
struct Point {
    QString ident;
    Angle lat, lon;
    double altitude = 0;
    bool located = true;
};

// dep and des may differ from the idents of the first and last point. A null string makes the PLN
// writer omit the element, while an empty one would be written as an empty element.
struct Plan {
    QString dep, des, depName, desName, cruise;
    std::vector<Point> points;
};

struct PlnStyle {
    QString degree = QStringLiteral("°");
    bool utf16 = false;
    bool crlf = false;
    bool spaceForSign = false;
    bool nameInId = false; // the id attribute holds a name, ICAOIdent the ident
};

// Gives for example N35° 33' 12.50" for {35, 33, 12.5}. The hemisphere letter carries the sign, so
// the numbers stay positive.
QString dms(const Angle& a, char positive, char negative, const QString& degree) {
    return QStringLiteral("%1%2%3 %4' %5\"")
        .arg(QChar(a.negative ? negative : positive))
        .arg(a.deg)
        .arg(degree)
        .arg(a.min)
        .arg(a.sec, 0, 'f', 2);
}

QString xmlText(const QString& s) {
    return s.toHtmlEscaped();
}

// The declared encoding has to match the bytes made at the end, so both follow style.utf16. Either
// way the file starts with a byte order mark.
QByteArray pln(const Plan& plan, const PlnStyle& style = {}) {
    const QString eol = style.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                    .arg(style.utf16 ? "UTF-16" : "UTF-8") +
                eol + "<SimBase.Document Type=\"AceXML\" version=\"1,0\">" + eol +
                "<Descr>AceXML Document</Descr>" + eol + "<FlightPlan.FlightPlan>" + eol;
    // Tests isNull and not isEmpty, so that a plan without a name gives a file without the
    // element. The tests use this to see the reader fall back on idents.
    const auto element = [&](const char* name, const QString& value) {
        if (!value.isNull())
            x += QStringLiteral("  <%1>%2</%1>").arg(name, xmlText(value)) + eol;
    };
    element("Title", plan.dep + " to " + plan.des);
    element("CruisingAlt", plan.cruise);
    element("DepartureID", plan.dep);
    element("DestinationID", plan.des);
    element("DepartureName", plan.depName);
    element("DestinationName", plan.desName);
    for (const Point& p : plan.points) {
        x += QStringLiteral("  <ATCWaypoint id=\"%1\">")
                 .arg(xmlText(style.nameInId ? "Name of " + p.ident : p.ident)) +
             eol + "    <ATCWaypointType>User</ATCWaypointType>" + eol;
        if (p.located) {
            // A negative altitude keeps its minus even when the style puts a blank in the place of
            // the plus.
            const QString sign = p.altitude < 0 ? "-" : style.spaceForSign ? " " : "+";
            // The sign stands in front of nine zero-padded characters: 12000.4 becomes +012000.40
            // and -21 becomes -000021.00. Passing the absolute value keeps a second minus out of
            // the padding.
            x += "    <WorldPosition>" + dms(p.lat, 'N', 'S', style.degree) + "," +
                 dms(p.lon, 'E', 'W', style.degree) + "," + sign +
                 QStringLiteral("%1").arg(std::fabs(p.altitude), 9, 'f', 2, QChar(u'0')) +
                 "</WorldPosition>" + eol;
        }
        // In this style id holds "Name of SNE" and only ICAOIdent holds SNE, so a reader that
        // prefers id shows the wrong ident.
        if (style.nameInId)
            x += "    <ICAO><ICAOIdent>" + xmlText(p.ident) + "</ICAOIdent></ICAO>" + eol;
        x += "  </ATCWaypoint>" + eol;
    }
    x += "</FlightPlan.FlightPlan>" + eol + "</SimBase.Document>" + eol;
    if (!style.utf16)
        return "\xEF\xBB\xBF" + x.toUtf8();
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16.encode(x);
}

// 17 significant digits are enough to read back the same double, so the text adds no rounding of
// its own.
QString decimal(double v) {
    return QString::number(v, 'g', 17);
}

// Lines in head take the place of both the ADEP and the ADES line. A test that passes only one of
// them therefore leaves the other to the reader's fallback.
QByteArray fms1100(const Plan& plan, const QStringList& head = {}) {
    QStringList lines = {"I", "1100 Version", "CYCLE 2401"};
    lines += head;
    if (head.isEmpty())
        lines << "ADEP " + plan.dep << "ADES " + plan.des;
    // The count must equal the number of point lines that follow. BadFilesAreRefusedWithTheirKind
    // edits this line to announce one more than there is.
    lines << QStringLiteral("NUMENR %1").arg(plan.points.size());
    for (const Point& p : plan.points)
        lines << QStringLiteral("28 %1 DRCT %2 %3 %4")
                     .arg(p.ident, decimal(p.altitude), decimal(p.lat.value()),
                          decimal(p.lon.value()));
    return lines.join(u'\n').toUtf8() + '\n';
}

QByteArray fms3(const Plan& plan) {
    // The fourth line is one less than the number of points: 4 points give 3. The subtraction is
    // unsigned, so the plan needs at least one point. This version names no departure or
    // destination.
    QStringList lines = {"I", "3 version", "1", QString::number(plan.points.size() - 1)};
    for (const Point& p : plan.points)
        lines << QStringLiteral("28 %1 %2 %3 %4")
                     .arg(p.ident, decimal(p.altitude), decimal(p.lat.value()),
                          decimal(p.lon.value()));
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

struct FplStyle {
    bool utf16 = false;
    bool tableReversed = false; // the table in the other order than the route
    QString cruise;             // flight-data/altitude-ft
};

// A Garmin FlightPlan: a table entry for each located point, once, and the route naming them.
QByteArray fpl(const Plan& plan, const FplStyle& style = {}) {
    QStringList table, route;
    QStringList seen;
    for (const Point& p : plan.points) {
        route << "<route-point><waypoint-identifier>" + xmlText(p.ident) +
                     "</waypoint-identifier><waypoint-type>USER WAYPOINT</waypoint-type>"
                     "<waypoint-country-code /></route-point>";
        // The route still names a point that is skipped here. A point without a position thus
        // stays in the order of the legs, and a repeated ident shares the first entry.
        if (!p.located || seen.contains(p.ident))
            continue;
        seen << p.ident;
        table << "<waypoint><identifier>" + xmlText(p.ident) +
                     "</identifier><type>USER WAYPOINT</type><country-code /><lat>" +
                     decimal(p.lat.value()) + "</lat><lon>" + decimal(p.lon.value()) +
                     "</lon><comment /></waypoint>";
    }
    // A reader that took positions by their order in the table, and not by looking up each route
    // point, would mix them up here.
    if (style.tableReversed)
        std::reverse(table.begin(), table.end());
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n")
                    .arg(style.utf16 ? "utf-16" : "utf-8") +
                "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
                "<created>2026-12-06T08:04:27Z</created>\n<waypoint-table>\n" +
                table.join(u'\n') + "\n</waypoint-table>\n<route>\n<route-name>" + plan.dep +
                " " + plan.des + "</route-name>\n<flight-plan-index>1</flight-plan-index>\n" +
                route.join(u'\n') + "\n</route>\n";
    if (!style.cruise.isEmpty())
        x += "<flight-data><altitude-ft>" + style.cruise + "</altitude-ft></flight-data>\n";
    x += "</flight-plan>\n";
    // Unlike the PLN writer, the UTF-8 form has no byte order mark, so the declaration alone tells
    // the encoding.
    if (!style.utf16)
        return x.toUtf8();
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16.encode(x);
}

// An LNMPLN of the plan's points, its names on the first and last, with a departure position
// and procedures that are no waypoints.
QByteArray lnmpln(const Plan& plan, bool bom = false) {
    // The departure position 1, 1 and the procedure names are bait: a reader that collects every
    // Pos or Name in the document, and not just those of the waypoints, gets wrong legs.
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LittleNavmap>\r\n<Flightplan>\r\n"
                "<Header><FlightplanType>IFR</FlightplanType><CruisingAlt>" + plan.cruise +
                "</CruisingAlt><FileVersion>1.2</FileVersion></Header>\r\n"
                "<Departure><Pos Lon=\"1.0\" Lat=\"1.0\" Alt=\"10.00\"/><Start>34R</Start>"
                "</Departure>\r\n<Procedures><SID><Name>SID1</Name><Runway>34R</Runway></SID>"
                "<STAR><Name>STAR2</Name></STAR></Procedures>\r\n<Waypoints>\r\n";
    for (size_t i = 0; i < plan.points.size(); ++i) {
        const Point& p = plan.points[i];
        // A single point counts as the first and gets depName. Adding 1 to i, not subtracting from
        // the size, keeps the comparison right for unsigned numbers.
        const QString name = i == 0 ? plan.depName : i + 1 == plan.points.size() ? plan.desName
                                                                                  : QString();
        x += "<Waypoint>";
        if (!name.isEmpty())
            x += "<Name>" + xmlText(name) + "</Name>";
        x += "<Ident>" + xmlText(p.ident) + "</Ident><Type>WAYPOINT</Type>";
        if (p.located)
            x += "<Pos Lon=\"" + decimal(p.lon.value()) + "\" Lat=\"" + decimal(p.lat.value()) +
                 "\" Alt=\"" + QString::number(p.altitude, 'f', 2) + "\"/>";
        x += "</Waypoint>\r\n";
    }
    x += "</Waypoints>\r\n</Flightplan>\r\n</LittleNavmap>\r\n";
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + x.toUtf8();
}

// A SimBrief OFP's fields of a point: the origin, a fix, the destination.
QJsonObject ofpPoint(const Point& p, const QString& name, const QString& type, int trackMag) {
    // Numbers are stored as strings because the XML writer below prints strings only. Six decimals
    // of a degree are about a tenth of a metre, far below the tenth of a mile that DIS shows.
    QJsonObject o{{"ident", p.ident},
                  {"name", name.isEmpty() ? p.ident : name},
                  {"type", type},
                  {"pos_lat", QString::number(p.lat.value(), 'f', 6)},
                  {"pos_long", QString::number(p.lon.value(), 'f', 6)},
                  {"altitude_feet", QString::number(std::lround(p.altitude))},
                  {"distance", "0"},
                  {"via_airway", "DCT"}};
    // A negative track leaves the field out; 0 is a real track and is written as 000.
    if (trackMag >= 0)
        o["track_mag"] = QStringLiteral("%1").arg(trackMag, 3, 10, QChar(u'0'));
    return o;
}

// The OFP of a plan as a tree: its points after the first are the navlog, each fix with its
// magnetic track from tracks; a top of climb after the first fix; fixes of other routes.
QJsonObject ofpTree(const Plan& plan, const std::vector<int>& tracks) {
    const Point& first = plan.points.front();
    const Point& last = plan.points.back();
    QJsonArray fixes;
    for (size_t i = 1; i < plan.points.size(); ++i) {
        fixes.append(ofpPoint(plan.points[i], {}, i + 1 == plan.points.size() ? "apt" : "wpt",
                              tracks[i - 1]));
        if (i == 1 && plan.points.size() > 2) {
            // Mixes the latitude of one fix with the longitude of the next, so it lies off the
            // route. If it were taken for a waypoint, an extra row and a detour would show in the
            // results.
            Point toc{"TOC", plan.points[1].lat, plan.points[2].lon, 35000};
            fixes.append(ofpPoint(toc, "TOP OF CLIMB", "ltlg", 1));
        }
    }
    // A fix far from the route, put under tracks and alternate_navlog. It appears in the fields
    // only if the reader takes fixes from outside navlog.
    const Point decoy{"DECOY", {10, 0, 0}, {10, 0, 0}};
    QJsonObject origin{{"icao_code", plan.dep},
                       {"name", plan.depName},
                       {"pos_lat", decimal(first.lat.value())},
                       {"pos_long", decimal(first.lon.value())},
                       {"elevation", "21"}};
    QJsonObject destination{{"icao_code", plan.des},
                            {"name", plan.desName},
                            {"pos_lat", decimal(last.lat.value())},
                            {"pos_long", decimal(last.lon.value())}};
    // api_params holds another navlog, a plain "1", so the reader has to tell the list by its
    // place and not by its name alone.
    return {{"params", QJsonObject{{"units", "kgs"}}},
            {"general", QJsonObject{{"initial_altitude", plan.cruise}}},
            {"origin", origin},
            {"destination", destination},
            {"tracks", QJsonObject{{"track", QJsonObject{{"fixes", QJsonObject{{"fix",
                                                            ofpPoint(decoy, {}, "wpt", 1)}}}}}}},
            {"navlog", QJsonObject{{"fix", fixes}}},
            {"alternate_navlog", QJsonObject{{"fix", ofpPoint(decoy, {}, "wpt", 1)}}},
            {"api_params", QJsonObject{{"navlog", "1"}}}};
}

// Declared first because the two overloads call each other: the one for values descends into
// objects, and the one for objects calls back for each member.
QString ofpXmlOf(const QJsonObject& o, const QString& indent);

// The XML of a tree, where an array is its element repeated.
QString ofpXmlOf(const QString& name, const QJsonValue& v, const QString& indent) {
    if (v.isArray()) {
        QString x;
        // The array itself leaves no element behind, only its items under the same name. Hence a
        // list of fixes has to be stored under "fix" inside navlog when the tree is meant for XML.
        for (const QJsonValue& item : v.toArray())
            x += ofpXmlOf(name, item, indent);
        return x;
    }
    if (v.isObject())
        return indent + "<" + name + ">\n" + ofpXmlOf(v.toObject(), indent + "  ") + indent +
               "</" + name + ">\n";
    // toString gives an empty string for anything but a JSON string, so a number or a boolean in
    // the tree would come out as an empty element.
    const QString text = v.toString();
    return indent + (text.isEmpty() ? "<" + name + "/>\n"
                                    : "<" + name + ">" + xmlText(text) + "</" + name + ">\n");
}

QString ofpXmlOf(const QJsonObject& o, const QString& indent) {
    QString x;
    // QJsonObject iterates in key order, so destination and navlog come before origin in the XML,
    // and a reader cannot count on the origin being known when the fixes arrive.
    for (auto i = o.begin(); i != o.end(); ++i)
        x += ofpXmlOf(i.key(), i.value(), indent);
    return x;
}

QByteArray ofpXml(const QJsonObject& tree) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ofpXmlOf("OFP", tree, {})).toUtf8();
}

QByteArray ofpJson(const QJsonObject& tree, bool bom = false) {
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + QJsonDocument(tree).toJson();
}

// The rows a plan gives, by the independent geodesic; only for legs of less than 1000 NM.
struct Expected {
    std::vector<QString> hdg, dis;
    double miles = 0;
};

// Makes one entry for each leg, also beyond the rows of the form, and no check for located: the
// points passed in must all have positions.
Expected expected(const Plan& plan) {
    Expected e;
    for (size_t i = 0; i + 1 < plan.points.size(); ++i) {
        const Point& a = plan.points[i];
        const Point& b = plan.points[i + 1];
        const Geodesic g = vincenty(a.lat.value(), a.lon.value(), b.lat.value(), b.lon.value());
        const double miles = g.metres / 1852;
        // Adds the unrounded length, so that rounding each leg does not pile up in the total.
        e.miles += miles;
        const long course = std::lround(g.course);
        // North is written 360 and not 000: a course of 0.3 rounds to 0 and becomes 360, while
        // 359.7 rounds to 360 by itself. A leg of length 0 has no course.
        e.hdg.push_back(g.metres == 0 ? QString()
                                      : QStringLiteral("%1").arg(course == 0 ? 360 : course, 3, 10,
                                                                 QChar(u'0')));
        const QString dis = QString::number(miles, 'f', 1);
        // The written length decides, after rounding: 99.94 gives "99.9", but 99.96 gives "100.0",
        // which is five characters, and so becomes "100".
        e.dis.push_back(dis.size() > 4 ? QString::number(std::lround(miles)) : dis);
    }
    return e;
}

// A Japanese route with its names, short legs and one above 100 NM.
Plan shortPlan() {
    Plan p;
    p.dep = "RJTT";
    p.des = "RJCC";
    p.depName = "東京国際空港";
    p.desName = "New Chitose";
    p.cruise = "35000";
    // The altitudes try the rounding: 12000.4 is expected as 12000, and 0.49 rounds to 0, which is
    // expected as an empty row. The first point's 21 does not show, because rows begin with the
    // second point.
    p.points = {{"RJTT", {35, 33, 12.5}, {139, 46, 52.25}, 21},
                {"SEKIYADO", {36, 0, 0}, {139, 50, 10}, 12000.4},
                {"SNE", {38, 8, 30}, {140, 55, 1}, 35000},
                {"RJCC", {42, 46, 30}, {141, 41, 30}, 0.49}};
    return p;
}

struct PlanImportTest : ::testing::Test {
    ImportResult read(const QByteArray& bytes) {
        // The name has no extension, so the format can be told only from the contents.
        const QString path = dir.filePath("plan");
        writeAll(path, bytes);
        return readRouteFile(path).result;
    }
    // The rows and the total of plan in got, by the independent geodesic.
    void expectRows(const ImportResult& got, const Plan& plan) {
        const Expected e = expected(plan);
        // Row r belongs to the leg that ends at point r + 1. Longer plans are compared only as far
        // as the form has rows, while the total below covers every leg.
        for (size_t r = 0; r < e.hdg.size() && r < kLegRows; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(got.fields.IDFREQ[r], plan.points[r + 1].ident.left(9));
            EXPECT_EQ(got.fields.HDG[r], e.hdg[r]);
            EXPECT_EQ(got.fields.DIS[r], e.dis[r]);
        }
        const QString total = QString::number(e.miles, 'f', 1);
        // Five characters are allowed here, one more than for a leg: 999.9 keeps its decimal and
        // 1000.2 becomes 1000.
        EXPECT_EQ(got.fields.DISTANCE,
                  total.size() > 5 ? QString::number(std::lround(e.miles)) : total);
    }
    QTemporaryDir dir;
};

TEST_F(PlanImportTest, EveryFormatGivesTheSameFields) {
    const Plan plan = shortPlan();
    PlnStyle utf16;
    // Sets both switches, so the UTF-16 file also has CR LF line ends.
    utf16.utf16 = utf16.crlf = true;
    utf16.degree = "*";
    PlnStyle mojibake; // the UTF-8 bytes of the degree sign read as Latin-1, and no plus sign
    mojibake.degree = QStringLiteral("Â°");
    mojibake.spaceForSign = true;
    mojibake.nameInId = true;
    FplStyle fplUtf16;
    fplUtf16.utf16 = fplUtf16.tableReversed = true;
    fplUtf16.cruise = "35000";
    // The OFP's magnetic tracks, which HDG takes as they are.
    const std::vector<int> tracks = {3, 0, 355};
    const QJsonObject ofp = ofpTree(plan, tracks);
    QJsonObject ofpArray = ofp; // the navlog as the array itself
    // In this form navlog is the array of fixes itself, without the object around it. It suits
    // JSON only, since the XML writer would repeat navlog for each fix.
    ofpArray["navlog"] = ofp["navlog"].toObject()["fix"];
    const QString names = "FROM:東京国際空港\r\nTO  :New Chitose\r\n";
    const QString idents = "FROM:RJTT\r\nTO  :RJCC\r\n";
    const std::array<QString, kLegRows> altit = {"12000", "35000"};
    const std::array<QString, kLegRows> noAltit = {};
    const struct {
        const char* name;
        QByteArray bytes;
        const char* crsAlt;
        QString memo;
        // References to altit and noAltit above, which live as long as the table.
        const std::array<QString, kLegRows>& altit;
        Course course;
    } files[] = {
        {"PLN", pln(plan), "350", names, altit, Course::True},
        {"PLN in UTF-16, CR LF", pln(plan, utf16), "350", names, altit, Course::True},
        {"PLN with names in id", pln(plan, mojibake), "350", names, altit, Course::True},
        {"FMS 1100", fms1100(plan), "", idents, altit, Course::True},
        {"FMS 3", fms3(plan), "", idents, altit, Course::True},
        {"FPL", fpl(plan), "", idents, noAltit, Course::True},
        {"FPL in UTF-16, its table in another order", fpl(plan, fplUtf16), "350", idents,
         noAltit, Course::True},
        {"LNMPLN", lnmpln(plan), "350", names, altit, Course::True},
        {"LNMPLN with a mark", lnmpln(plan, true), "350", names, altit, Course::True},
        {"OFP", ofpXml(ofp), "350", names, altit, Course::Magnetic},
        {"OFP JSON", ofpJson(ofp), "350", names, altit, Course::Magnetic},
        {"OFP JSON with a mark, its navlog an array", ofpJson(ofpArray, true), "350", names,
         altit, Course::Magnetic},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const RouteImport read = readRouteBytes(f.bytes, "plan");
        // A fatal check, since the next line uses the pointer.
        ASSERT_NE(read.format, nullptr);
        EXPECT_EQ(read.format->course, f.course);
        const ImportResult& got = read.result;
        EXPECT_TRUE(got.notices.empty());
        EXPECT_EQ(got.fields.DEP, u"RJTT");
        EXPECT_EQ(got.fields.DES, u"RJCC");
        EXPECT_EQ(got.fields.CRSALT, QString::fromLatin1(f.crsAlt));
        EXPECT_EQ(got.fields.MEMO, f.memo);
        EXPECT_EQ(got.fields.ALTIT, f.altit);
        EXPECT_EQ(got.fields.IDFREQ[0], u"SEKIYADO");
        EXPECT_EQ(got.fields.DIS[2].size(), 3) << "a leg above 100 NM in whole miles";
        if (f.course == Course::True) {
            expectRows(got, plan);
        } else {
            // For a magnetic format the file's own tracks are the expectation. The distances still
            // come from the positions, as for the other formats.
            const std::array<QString, kLegRows> hdg = {"003", "360", "355"};
            EXPECT_EQ(got.fields.HDG, hdg);
            const Expected e = expected(plan);
            for (size_t r = 0; r < e.dis.size(); ++r)
                EXPECT_EQ(got.fields.DIS[r], e.dis[r]) << r;
        }
        EXPECT_TRUE(got.fields.AIRCRAFT.isEmpty() && got.fields.ETE.isEmpty() &&
                    got.fields.CRSSPD.isEmpty() && got.fields.FLPN.isEmpty());
        // Three legs fill rows 0 to 2, so row 3 must stay empty.
        EXPECT_TRUE(got.fields.IDFREQ[3].isEmpty());
    }
}

TEST_F(PlanImportTest, PublishedGeodesics) {
    // GeographicLib's published examples: Wellington to Salamanca, nearly antipodal, is
    // 19959679.267 m at an initial azimuth of 161.0677 degrees; JFK to LHR is 5551759.4 m.
    const Point wellington{"NZWN", {41, 19, 12, true}, {174, 48, 36}, 0};
    const Point salamanca{"LESA", {40, 57, 36}, {5, 30, 0, true}, 0};
    const Point jfk{"KJFK", {40, 36, 0}, {73, 48, 0, true}, 0};
    const Point lhr{"EGLL", {51, 36, 0}, {0, 30, 0, true}, 0};
    Plan far;
    // These plans name no departure or destination, so DEP and DES are expected from the first and
    // last waypoint. The values are compared with constants because the formula above is weak for
    // nearly antipodal points.
    far.points = {wellington, salamanca};
    for (const QByteArray& bytes : {pln(far), fms1100(far), fms3(far), fpl(far), lnmpln(far)}) {
        const ImportResult got = read(bytes);
        EXPECT_EQ(got.fields.HDG[0], u"161");
        EXPECT_EQ(got.fields.DIS[0], u"10K"); // 10777.4 NM has no room in four characters
        EXPECT_EQ(got.fields.DISTANCE, u"10777");
        EXPECT_EQ(got.fields.DEP, u"NZWN");
        EXPECT_EQ(got.fields.DES, u"LESA");
    }
    Plan atlantic;
    atlantic.points = {jfk, lhr, jfk};
    const ImportResult got = read(fms1100(atlantic));
    EXPECT_EQ(got.fields.DIS[0], u"2998"); // 2997.7 NM
    EXPECT_EQ(got.fields.DIS[1], u"2998");
    // Each leg of 2997.7 shows as 2998, but the total is 5995 and not 5996: it is summed before
    // rounding.
    EXPECT_EQ(got.fields.DISTANCE, u"5995"); // 5995.4 NM
    expectRows(got, atlantic);
}

TEST_F(PlanImportTest, AntimeridianAndPoles) {
    Plan plan;
    // The first leg crosses the antimeridian: one degree of longitude eastwards, not 359
    // westwards. A course from a pole depends on the longitude written for the pole: from POLE at
    // 0 to E89 at 90 the formula gives 90.
    plan.points = {{"E", {10, 0, 0}, {179, 30, 0}},      {"W", {10, 0, 0}, {179, 30, 0, true}},
                   {"S", {9, 0, 0}, {179, 30, 0, true}}, {"N89", {89, 0, 0}, {0, 0, 0}},
                   {"POLE", {90, 0, 0}, {0, 0, 0}},      {"E89", {89, 0, 0}, {90, 0, 0}}};
    Plan south;
    // The same for the south: the leg to SP runs due south, and the one away from it turns on the
    // 90 degrees between longitudes 45 and 135.
    south.points = {{"S89", {89, 0, 0, true}, {45, 0, 0}},
                    {"SP", {90, 0, 0, true}, {45, 0, 0}},
                    {"S80", {80, 0, 0, true}, {135, 0, 0}}};
    for (const QByteArray& bytes : {pln(plan), fms3(plan)}) {
        const ImportResult got = read(bytes);
        EXPECT_EQ(got.fields.HDG[0], u"090");
        EXPECT_EQ(got.fields.HDG[1], u"180");
        EXPECT_EQ(got.fields.HDG[3], u"360"); // due north, to the pole
        expectRows(got, plan);
    }
    for (const QByteArray& bytes : {pln(south), fms1100(south)}) {
        const ImportResult got = read(bytes);
        EXPECT_EQ(got.fields.HDG[0], u"180");
        expectRows(got, south);
    }
}

TEST_F(PlanImportTest, LongRoutesFillSeventeenRowsAndSumEveryLeg) {
    Plan plan;
    // 21 points make 20 legs. The integer division raises the latitude at every second point only,
    // so legs along a parallel alternate with slanting ones.
    for (int i = 0; i < 21; ++i)
        plan.points.push_back({QStringLiteral("WAYPOINT%1").arg(i), {30 + i / 2, 0, 0}, {i, 0, 0}});
    const ImportResult got = read(fms1100(plan));
    expectRows(got, plan);                          // the total over all 20 legs
    EXPECT_EQ(got.fields.IDFREQ[16], u"WAYPOINT1"); // cut to 9
    // DES holds seven characters, so WAYPOINT20 is cut to WAYPOIN, while MEMO in the next line
    // keeps the ident whole.
    EXPECT_EQ(got.fields.DES, u"WAYPOIN");
    EXPECT_EQ(got.fields.MEMO, u"FROM:WAYPOINT0\r\nTO  :WAYPOINT20\r\n");
    ASSERT_EQ(got.notices.size(), 1u);
    EXPECT_EQ(got.notices[0].kind, ImportNotice::NotAllRead);

    // The boundary: 18 points fill all 17 rows exactly, and the notice about legs left out must
    // not appear.
    plan.points.resize(18); // 17 legs fit
    const ImportResult fits = read(pln(plan));
    EXPECT_TRUE(fits.notices.empty());
    EXPECT_EQ(fits.fields.IDFREQ[16], u"WAYPOINT1");
    expectRows(fits, plan);
}

TEST_F(PlanImportTest, WaypointsWithoutPositionAndLegsThatDoNotMove) {
    Plan plan = shortPlan();
    // After the insertion the points are RJTT, RJTT, SEKIYADO, SNE, RJCC. Index 2 is therefore
    // SEKIYADO, and the unknown legs are rows 1 and 2.
    plan.points.insert(plan.points.begin() + 1, plan.points[0]); // a leg of length 0
    plan.points[2].located = false;
    const ImportResult got = read(pln(plan));
    EXPECT_EQ(got.fields.IDFREQ[0], u"RJTT");
    EXPECT_EQ(got.fields.ALTIT[0], u"21");
    EXPECT_EQ(got.fields.HDG[0], u""); // no course where the leg does not move
    // A leg that does not move has a known length of 0.0, unlike the legs below, whose length is
    // unknown and stays empty.
    EXPECT_EQ(got.fields.DIS[0], u"0.0");
    for (int r : {1, 2}) { // the legs to and from the waypoint without a position
        EXPECT_EQ(got.fields.HDG[r], u"");
        EXPECT_EQ(got.fields.DIS[r], u"");
    }
    EXPECT_EQ(got.fields.IDFREQ[1], u"SEKIYADO");
    EXPECT_EQ(got.fields.ALTIT[1], u""); // its altitude comes with its position
    EXPECT_FALSE(got.fields.HDG[3].isEmpty());
    // One leg of unknown length leaves the total empty; a sum of the known legs alone would look
    // complete.
    EXPECT_EQ(got.fields.DISTANCE, u"");
}

TEST_F(PlanImportTest, HeadFieldsAndIdents) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char16_t *dep, *des, *crsAlt, *memo, *first;
    } cases[] = {
        {"FMS with DEP and DES", fms1100(shortPlan(), {"DEP EDDM", "DES EDDN"}), u"EDDM", u"EDDN",
         u"", u"FROM:EDDM\r\nTO  :EDDN\r\n", u"SEKIYADO"},
        {"FMS with empty lines for them", fms1100(shortPlan(), {"ADEP", "DEP ", "ADES "}), u"RJTT",
         u"RJCC", u"", u"FROM:RJTT\r\nTO  :RJCC\r\n", u"SEKIYADO"},
        {"FMS with ADEP and DEP", fms1100(shortPlan(), {"DEP XXXX", "ADEP EDDM"}), u"EDDM", u"RJCC",
         u"", u"FROM:EDDM\r\nTO  :RJCC\r\n", u"SEKIYADO"},
        {"PLN with long idents",
         [] {
             // A lambda called on the spot, so that the changed plan can be built inside the
             // table. The null names make MEMO use the idents in full, while DEP keeps 8
             // characters, DES 7 and IDFREQ 9.
             Plan p = shortPlan();
             p.dep = "DEPARTURE1";
             p.des = "ARRIVAL12";
             p.depName = p.desName = QString();
             p.cruise = "2500.4";
             p.points[1].ident = "Ridge north of the lake";
             return pln(p);
         }(),
         u"DEPARTUR", u"ARRIVAL", u"2500", u"FROM:DEPARTURE1\r\nTO  :ARRIVAL12\r\n", u"Ridge nor"},
        {"PLN with names in id",
         [] {
             PlnStyle s;
             s.nameInId = true;
             Plan p = shortPlan();
             // A value that is no number leaves CRSALT empty and raises no notice check of its
             // own; the rest of the plan is still read.
             p.cruise = "FL350"; // no number
             return pln(p, s);
         }(),
         u"RJTT", u"RJCC", u"", u"FROM:東京国際空港\r\nTO  :New Chitose\r\n", u"SEKIYADO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult got = read(c.bytes);
        EXPECT_EQ(got.fields.DEP, QString::fromUtf16(c.dep));
        EXPECT_EQ(got.fields.DES, QString::fromUtf16(c.des));
        EXPECT_EQ(got.fields.CRSALT, QString::fromUtf16(c.crsAlt));
        EXPECT_EQ(got.fields.MEMO, QString::fromUtf16(c.memo));
        EXPECT_EQ(got.fields.IDFREQ[0], QString::fromUtf16(c.first));
    }
}

TEST_F(PlanImportTest, PositionsInTheirWrittenForms) {
    constexpr double lon = 139 + 46 / 60.0 + 52.25 / 3600;
    const struct {
        const char* position;
        bool located;
        const char* altit;
        // The position that the text should decode to, by default the one in the first row. Rows
        // with located false never use it.
        double lat = 35 + 33 / 60.0 + 12.5 / 3600, lon = 139 + 46 / 60.0 + 52.25 / 3600;
    } cases[] = {
        {"N35° 33' 12.50\",E139° 46' 52.25\",+000021.00", true, "21"},
        {"N35* 33' 12.50\",E139* 46' 52.25\", 000021.50", true, "22"},
        {"N35Â° 33' 12.50\",E139Â° 46' 52.25\",+000021.00", true, "21"},
        {"n35°33'12.5\",e139°46'52.25\",-000021.00", true, ""},
        {"N35° 33' 12.50\",E139° 46' 52.25\"", true, ""},
        {"N95° 0' 0.00\",E139° 46' 52.25\",+000021.00", false, "21"},
        {"N35° 61' 0.00\",E139° 46' 52.25\",+000021.00", false, "21"},
        // A planner's 59.995 rounded: what minutes and seconds under 61 add up to.
        {"N35° 33' 60.00\",E139° 46' 52.25\",+000021.00", true, "21", 35 + 34 / 60.0, lon},
        {"N35° 60' 12.50\",E139° 59' 60.99\",+000021.00", true, "21", 36 + 12.5 / 3600,
         139 + 59 / 60.0 + 60.99 / 3600},
        {"N35° 33' 61.00\",E139° 46' 52.25\",+000021.00", false, "21"},
        // A template's position that was never filled in keeps its altitude.
        {"%%%_TP3_latlong_%%%,+003000.00", false, "3000"},
        {"N35° 33' 12.50\",+003000.00", false, "3000"},
        {"35° 33' 12.50\",E139° 46' 52.25\",+000021.00", false, "21"},
        {"N35 33 12.50,E139 46 52.25,+21", false, "21"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // A fixed first point at 35 north, 139 east is followed by the position under test, so
        // each case shows up as one leg in row 0.
        const QByteArray bytes =
            QByteArray("<?xml version=\"1.0\"?><SimBase.Document><FlightPlan.FlightPlan>"
                       "<ATCWaypoint id=\"A\"><WorldPosition>N35° 0' 0.00\",E139° 0' 0.00\",+0"
                       "</WorldPosition></ATCWaypoint><ATCWaypoint id=\"B\"><WorldPosition>") +
            c.position +
            "</WorldPosition></ATCWaypoint></FlightPlan.FlightPlan></SimBase.Document>";
        const ImportResult got = read(bytes);
        // A position that cannot be read is no fault of the file: the waypoint and its ident stay,
        // and only the leg's course and length are missing.
        EXPECT_TRUE(got.notices.empty());
        EXPECT_EQ(got.fields.IDFREQ[0], u"B");
        EXPECT_EQ(got.fields.ALTIT[0], QString::fromLatin1(c.altit));
        if (c.located) {
            const Geodesic g = vincenty(35, 139, c.lat, c.lon);
            EXPECT_EQ(got.fields.DIS[0], QString::number(g.metres / 1852, 'f', 1));
            // Leaves out the change from 0 to 360, since the legs here run north-east. A case due
            // north would need it, as in expected().
            EXPECT_EQ(got.fields.HDG[0],
                      QStringLiteral("%1").arg(std::lround(g.course), 3, 10, QChar(u'0')));
        } else {
            EXPECT_EQ(got.fields.DIS[0], u"");
            EXPECT_EQ(got.fields.DISTANCE, u"");
        }
    }
}

// A Garmin FlightPlan of these table entries and route points, each a line of its own.
QByteArray garmin(const QStringList& table, const QStringList& route, bool ns = true) {
    // With both lists empty there are blank lines between the tags. The case with the route before
    // the table replaces exactly this text, so a change of the line ends here has to be made there
    // too.
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<flight-plan" +
            QString(ns ? " xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\"" : "") +
            ">\r\n<waypoint-table>\r\n" + table.join("\r\n") +
            "\r\n</waypoint-table>\r\n<route>\r\n" + route.join("\r\n") +
            "\r\n</route>\r\n</flight-plan>")
        .toUtf8();
}

// A null country leaves the element out, while "" writes an empty one; the two are different
// files, and a test below expects them to mean the same.
QString entry(const char* ident, const char* type, const char* country, double lat, double lon) {
    return QStringLiteral("<waypoint><identifier>%1</identifier><type>%2</type>%3<lat>%4</lat>"
                          "<lon>%5</lon><comment /></waypoint>")
        .arg(ident, type,
             country ? QStringLiteral("<country-code>%1</country-code>").arg(country)
                     : QString(),
             decimal(lat), decimal(lon));
}

// The same distinction between null and "" applies here. The identifier, type and country together
// have to match a table entry for the point to get a position.
QString routePoint(const char* ident, const char* type, const char* country) {
    return QStringLiteral("<route-point><waypoint-identifier>%1</waypoint-identifier>"
                          "<waypoint-type>%2</waypoint-type>%3</route-point>")
        .arg(ident, type,
             country ? QStringLiteral("<waypoint-country-code>%1</waypoint-country-code>")
                           .arg(country)
                     : QString());
}

TEST_F(PlanImportTest, EachFormatsQuirks) {
    // One degree of latitude north from 35N 139E, the leg every case measures where it can.
    const QString north = QString::number(vincenty(35, 139, 36, 139).metres / 1852, 'f', 1);
    // The table gives B an empty country code and the route gives it none, so the ordinary pair of
    // points already exercises that rule in the cases that use it.
    const QString a = entry("A", "AIRPORT", "RJ", 35, 139);
    const QString b = entry("B", "INT", "", 36, 139);
    const QString toA = routePoint("A", "AIRPORT", "RJ"), toB = routePoint("B", "INT", nullptr);
    // A single fix is an object here and not an array of one. It has no track, so HDG stays empty
    // although the positions would allow a course to be worked out.
    QJsonObject ofp{{"origin", QJsonObject{{"icao_code", "A"}, {"pos_lat", "35"},
                                           {"pos_long", "139"}}},
                    {"destination", QJsonObject{{"icao_code", "B"}}},
                    {"navlog", QJsonObject{{"fix", QJsonObject{{"ident", "B"},
                                                               {"type", "apt"},
                                                               {"pos_lat", "36.000000"},
                                                               {"pos_long", "139.000000"}}}}}};
    QJsonObject ofpTod = ofp;
    // The top of descent lies far away at 50 north, 0 east, with a track of 100. The leg must
    // still measure from A to B and take the track 000 of B, shown as 360.
    ofpTod["navlog"] = QJsonArray{
        QJsonObject{{"ident", "TOD"}, {"name", "Top of Descent"}, {"type", "ltlg"},
                    {"pos_lat", "50"}, {"pos_long", "0"}, {"track_mag", "100"}},
        QJsonObject{{"ident", "B"}, {"pos_lat", "36"}, {"pos_long", "139"}, {"track_mag", "000"}}};
    QJsonObject ofpTodXml = ofpTod;
    // For XML the list moves under "fix"; left directly under navlog it would be written as two
    // navlog elements.
    ofpTodXml["navlog"] = QJsonObject{{"fix", ofpTod["navlog"]}};
    const struct {
        const char* name;
        QByteArray bytes;
        const char* idFreq;
        const char* hdg; // "" where no course is given or worked out
        QString dis;     // "" where the leg has no length
    } cases[] = {
        {"FPL: an empty and a missing country code are the same", garmin({a, b}, {toA, toB}), "B",
         "360", north},
        {"FPL: the route before the table", garmin({}, {}).replace(
             "<waypoint-table>\r\n\r\n</waypoint-table>\r\n<route>\r\n\r\n</route>",
             ("<route>" + toA + toB + "</route><waypoint-table>" + a + b + "</waypoint-table>")
                 .toUtf8()),
         "B", "360", north},
        {"FPL: of two equal entries the first counts",
         garmin({a, b, entry("A", "AIRPORT", "RJ", 50, 10)}, {toA, toB}), "B", "360", north},
        {"FPL: a table entry that the route does not use",
         garmin({entry("C", "NDB", "RJ", 0, 0), a, b}, {toA, toB}), "B", "360", north},
        {"FPL: a point of another type has no entry, so no position",
         garmin({a, b}, {toA, routePoint("B", "VOR", nullptr)}), "B", "", ""},
        {"FPL: a point of another country code has no entry",
         garmin({a, b}, {toA, routePoint("B", "INT", "K1")}), "B", "", ""},
        {"LNMPLN: CruisingAltF stands in for CruisingAlt",
         "<LittleNavmap><Flightplan><Header><CruisingAltF>22000.0</CruisingAltF></Header>"
         "<Alternates><Alternate><Ident>ALT</Ident><Pos Lon=\"0\" Lat=\"0\"/></Alternate>"
         "</Alternates><Waypoints><Waypoint><Ident>A</Ident><Pos Lon=\"139\" Lat=\"35\"/>"
         "</Waypoint><Waypoint><Ident>B</Ident><Pos Lat=\"36\" Lon=\"139.0\" Alt=\"0\"/>"
         "</Waypoint></Waypoints></Flightplan></LittleNavmap>",
         "B", "360", north},
        {"LNMPLN: a position out of range",
         "<LittleNavmap><Flightplan><Waypoints><Waypoint><Ident>A</Ident><Pos Lon=\"139\" "
         "Lat=\"35\"/></Waypoint><Waypoint><Ident>B</Ident><Pos Lat=\"96\" Lon=\"139\"/>"
         "</Waypoint></Waypoints></Flightplan></LittleNavmap>",
         "B", "", ""},
        {"OFP JSON: a navlog of one fix, without a track", ofpJson(ofp), "B", "", north},
        {"OFP JSON: the leg through the top of descent joins the fixes", ofpJson(ofpTod), "B",
         "360", north},
        {"OFP XML: the same", ofpXml(ofpTodXml), "B", "360", north},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult got = read(c.bytes);
        EXPECT_TRUE(got.notices.empty());
        EXPECT_EQ(got.fields.DEP, u"A");
        EXPECT_EQ(got.fields.DES, u"B");
        EXPECT_EQ(got.fields.IDFREQ[0], QString::fromLatin1(c.idFreq));
        // Row 1 must be empty: an unused table entry, an alternate or a top of descent taken for a
        // waypoint would fill it.
        EXPECT_EQ(got.fields.IDFREQ[1], u"");
        EXPECT_EQ(got.fields.HDG[0], QString::fromLatin1(c.hdg));
        EXPECT_EQ(got.fields.DIS[0], c.dis);
        // With a single leg the total equals the leg, and is empty where the leg has no length.
        EXPECT_EQ(got.fields.DISTANCE, c.dis);
    }
    // A cruise altitude from the LNMPLN's floating-point twin.
    EXPECT_EQ(read(cases[6].bytes).fields.CRSALT, u"220");
}

TEST_F(PlanImportTest, BadFilesAreRefusedWithTheirKind) {
    const Plan plan = shortPlan();
    const QByteArray good = pln(plan);
    Plan single = plan;
    single.points.resize(1);
    QByteArray fewerLines = fms1100(plan);
    // Four point lines remain under a count of 5. If the writer's text changed and nothing were
    // replaced, the plan would stay valid and the case would fail for want of a notice.
    fewerLines.replace("NUMENR 4", "NUMENR 5");
    QByteArray fewerV3 = fms3(plan);
    // The count line of the version 3 file, searched with its line ends so that no other 3
    // matches.
    fewerV3.replace("\r\n3\r\n", "\r\n4\r\n");
    QByteArray badLine = fms1100(plan);
    // Dropping one word leaves the line a field short, so the numbers after it are no longer in
    // their places.
    badLine.replace("28 SNE DRCT", "28 SNE");
    // Two million levels, which a reader that keeps every open element holds in hundreds of MB.
    const QByteArray deep =
        QByteArray("<a>").repeated(2'000'000) + QByteArray("</a>").repeated(2'000'000);
    // The kinds differ: NotPlan is for contents in which no supported plan is recognised,
    // BrokenPlan for a recognised plan that is cut off, malformed or has too few waypoints. The
    // truncated cases are therefore cut after the part that identifies the format.
    const struct {
        const char* name;
        QByteArray bytes;
        ImportNotice::Kind kind;
    } cases[] = {
        {"truncated XML", good.left(good.size() / 2), ImportNotice::BrokenPlan},
        {"XML with garbage after it", good + "<x>", ImportNotice::BrokenPlan},
        {"another XML document",
         "<?xml version=\"1.0\"?><PropertyList><route><wp/></route></PropertyList>",
         ImportNotice::NotPlan},
        {"XML nested deeper than any plan",
         "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint>" + deep + "</ATCWaypoint>"
             "</FlightPlan.FlightPlan></SimBase.Document>",
         ImportNotice::BrokenPlan},
        {"XML nested deeper than any plan, in an element not read", "<SimBase.Document>" + deep +
             "</SimBase.Document>", ImportNotice::BrokenPlan},
        {"a document without a plan", "<SimBase.Document><Descr>x</Descr></SimBase.Document>",
         ImportNotice::NotPlan},
        {"no waypoints",
         "<SimBase.Document><FlightPlan.FlightPlan><DepartureID>RJTT"
         "</DepartureID></FlightPlan.FlightPlan></SimBase.Document>",
         ImportNotice::BrokenPlan},
        {"one waypoint", pln(single), ImportNotice::BrokenPlan},
        {"one FMS waypoint", fms1100(single), ImportNotice::BrokenPlan},
        {"fewer lines than NUMENR", fewerLines, ImportNotice::BrokenPlan},
        {"fewer lines than the version 3 count", fewerV3, ImportNotice::BrokenPlan},
        {"a waypoint line short of a field", badLine, ImportNotice::BrokenPlan},
        {"no NUMENR", "I\n1100 Version\nADEP RJTT\n", ImportNotice::BrokenPlan},
        {"NUMENR not a count", "I\n1100 Version\nNUMENR -1\n", ImportNotice::BrokenPlan},
        {"another version", "I\n1000 Version\nNUMENR 2\n", ImportNotice::NotPlan},
        {"a NAV text output", "Checkpoint           ID        To\r\n", ImportNotice::NotPlan},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ImportNotice::NotPlan},
        {"nothing", "", ImportNotice::NotPlan},
        {"truncated FPL", fpl(plan).left(300), ImportNotice::BrokenPlan},
        {"FPL of one route point", fpl(single), ImportNotice::BrokenPlan},
        {"FPL without its namespace", garmin({}, {}, false), ImportNotice::NotPlan},
        {"another root in an .fpl", "<?xml version=\"1.0\"?><other></other>",
         ImportNotice::NotPlan},
        {"truncated LNMPLN", lnmpln(plan).left(400), ImportNotice::BrokenPlan},
        {"LNMPLN without waypoints", lnmpln(Plan{}), ImportNotice::BrokenPlan},
        {"LNMPLN without a flight plan", "<LittleNavmap><Other/></LittleNavmap>",
         ImportNotice::NotPlan},
        {"truncated OFP", ofpXml(ofpTree(plan, {1, 2, 3})).left(500), ImportNotice::BrokenPlan},
        {"OFP without a navlog", "<OFP><origin><icao_code>RJTT</icao_code></origin></OFP>",
         ImportNotice::BrokenPlan},
        {"truncated OFP JSON", ofpJson(ofpTree(plan, {1, 2, 3})).left(500),
         ImportNotice::BrokenPlan},
        {"JSON that names a navlog but holds none", "{\"text\": \"origin, \\\"navlog\\\"\", "
         "\"\\\"origin\\\"\": 1}", ImportNotice::NotPlan},
        {"a JSON array", "[{\"navlog\": [], \"origin\": {}}]", ImportNotice::NotPlan},
        {"other JSON", "{\"route\": []}", ImportNotice::NotPlan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult got = read(c.bytes);
        // Fatal, because the next lines read the first notice.
        ASSERT_EQ(got.notices.size(), 1u);
        EXPECT_EQ(got.notices[0].kind, c.kind);
        EXPECT_EQ(got.notices[0].path, dir.filePath("plan"));
        // A refused file leaves nothing behind: even a plan that breaks off after some good
        // waypoints gives empty fields.
        EXPECT_EQ(got.fields, FmsData{});
    }
}

TEST_F(PlanImportTest, AFileLargerThanAnyPlanIsNotParsed) {
    // A well-formed plan, padded with blanks to one byte beyond the bound.
    QByteArray big = pln(shortPlan());
    // Blanks after the root element are allowed in XML, so only the size can be the reason for the
    // refusal.
    big += QByteArray(kImportFileLimit + 1 - big.size(), ' ');
    const QString path = dir.filePath("big.pln");
    writeAll(path, big);
    EXPECT_EQ(readRouteFile(path).result.notices,
              (std::vector<ImportNotice>{{ImportNotice::CantRead, path}}));
    // The limit holds for bytes already in memory too; the path serves here only for the notice.
    EXPECT_EQ(readRouteBytes(big, path).result.notices,
              (std::vector<ImportNotice>{{ImportNotice::CantRead, path}}));
    // One byte less is exactly kImportFileLimit, which is still accepted.
    big.chop(1);
    EXPECT_TRUE(readRouteBytes(big, path).result.notices.empty()) << "the bound itself is read";
}

TEST_F(PlanImportTest, FilesThatCannotBeReadAreTold) {
    const QString missing = dir.filePath("none.pln");
    EXPECT_EQ(readRouteFile(missing).result.notices,
              (std::vector<ImportNotice>{{ImportNotice::CantRead, missing}}));
    const QString path = dir.filePath("plan.fms");
    writeAll(path, fms1100(shortPlan()));
    // Made after the file is written and in force until the test ends. The file exists and holds a
    // good plan, so the notice can come only from the failed read.
    FailFileOp fail(platform::FileOp::Read);
    const ImportResult got = readRouteFile(path).result;
    EXPECT_EQ(got.notices, (std::vector<ImportNotice>{{ImportNotice::CantRead, path}}));
    EXPECT_EQ(got.fields, FmsData{});
}

} // namespace
