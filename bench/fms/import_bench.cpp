/*
 * Builds flight plans in four text formats, writes them to a temporary folder and times how long
 * the importers take to read them back. Each benchmark hands importFile a generator and a small
 * lambda round one importer. importFile makes and writes the file once, does one untimed import to
 * see that it is accepted, and only then starts the timed loop. The plan size comes from the
 * benchmark's argument and is also the N of the linear fit, so growth out of step with the size
 * shows in the report.
 */
#include "core/Files.h"
#include "fms/Import.h"
#include "fms/RouteFormats.h"
#include "support/BenchSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// line with text put at its column (1-based), spaces between.
void put(QByteArray& line, int column, QByteArrayView text) {
    // Padding stops one short of column, so text starts on it: after the ten letters of
    // "Checkpoint", column 22 takes 11 spaces. Nothing is overwritten or cut, so calls must go
    // from left to right, and a text that runs past the next column pushes the later ones out of
    // place.
    if (line.size() < column - 1)
        line.append(column - 1 - line.size(), ' ');
    line.append(text);
}

// A NAV text output of n legs, three lines each.
QByteArray navOutput(int n) {
    QByteArray out;
    // Enough to avoid growing: a leg takes at most 81 + 90 + 25 = 196 bytes, and the heading 174.
    out.reserve(qsizetype(n) * 200 + 200);
    QByteArray line;
    put(line, 1, "Checkpoint");
    put(line, 22, "ID");
    put(line, 32, "To");
    put(line, 53, "ID");
    put(line, 60, "Course");
    put(line, 75, "Dist");
    out += line + "\r\n" + QByteArray(90, '=') + "\r\n\r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray from = "POINT" + QByteArray::number(i);
        // One leg leads to a place that is not the next point. With n = 1000 it is leg 100, whose
        // ID is still P101, and leg 101 still starts at POINT101.
        const QByteArray to = i == n / 10 ? "top of climb" : "POINT" + QByteArray::number(i + 1);
        line.clear();
        put(line, 1, from);
        // The remainder keeps an ID within five characters, so IDs repeat in long plans: leg 10000
        // is P0 again.
        put(line, 22, "P" + QByteArray::number(i % 10000));
        put(line, 32, to);
        put(line, 53, "P" + QByteArray::number((i + 1) % 10000));
        put(line, 60, QByteArray::number(i % 360));
        put(line, 75, "123.4");
        out += line + "\r\n";
        line.clear();
        // Two legs in three have no frequency here. The empty text still pads the line, and the
        // next put fills up to column 53, so the later columns do not move.
        put(line, 22, i % 3 ? "" : "112.5");
        put(line, 53, "113.7");
        put(line, 75, "12345.6");
        put(line, 84, "12:34");
        out += line + "\r\n   wind 270/45 temp -56\r\n";
    }
    return out;
}

// An FSFS report of n lines: its head block and one table of 12 rows, then the rest of the
// report, read to its end: lines of other kinds and "#FMS" lines that fill nothing.
QByteArray fsfsReport(int n) {
    QByteArray out;
    out.reserve(qsizetype(n) * 40 + 400);
    out += "#FMS DEP: RJTT   DES: RJCC\r\n#FMS AIRCRAFT: B767-300\r\n"
           "#FMS   ID/FREQ   ALTIT HDG DIS\r\n";
    for (int i = 0; i < 12; ++i) {
        QByteArray line("#FMS");
        put(line, 6, "W" + QByteArray::number(i));
        put(line, 11, "112.3");
        put(line, 18, "FL350");
        put(line, 24, QByteArray::number(i * 30));
        put(line, 28, "123");
        out += line + "\r\n";
    }
    out += "#FMS ----------\r\n";
    for (int i = 17; i < n; ++i)
        out += i % 4 ? "   fuel burn 12.4  wind 270/45  temp -56\r\n"
                     : "#FMS WIND 270/45 TEMP -56 FUEL 12.4\r\n";
    return out;
}

// A waypoint i of n, a tenth of a degree apart along a slant from Tokyo towards Sapporo.
struct Waypoint {
    QByteArray ident;
    double lat, lon;
};
Waypoint waypoint(int i) {
    // The position starts again after 100 waypoints, which keeps latitude below 45.5 and longitude
    // below 146.7 for any n. The ident goes on counting, so W100 lies where W0 does but has its
    // own name.
    return {"W" + QByteArray::number(i), 35.5 + 0.1 * (i % 100), 139.7 + 0.07 * (i % 100)};
}

// lat or lon in degrees, minutes and seconds, as a PLN's WorldPosition has them.
QByteArray dms(double v, char positive, char negative) {
    const char hemisphere = v < 0 ? negative : positive;
    v = std::fabs(v);
    // The sign is already in the hemisphere letter, so each cast just drops the fraction: 139.77
    // gives 139 degrees, 0.77 * 60 = 46.2 gives 46 minutes, and the 0.2 left over gives 12.00
    // seconds.
    const int deg = int(v);
    const int min = int((v - deg) * 60);
    const double sec = (v - deg - min / 60.0) * 3600;
    return hemisphere + QByteArray::number(deg) + "\xC2\xB0 " + QByteArray::number(min) + "' " +
           QByteArray::number(sec, 'f', 2) + '"';
}

// An XML flight plan (PLN) of n waypoints.
QByteArray plnPlan(int n) {
    QByteArray out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
                     "<Descr>AceXML Document</Descr>\n<FlightPlan.FlightPlan>\n"
                     "  <Title>RJTT to RJCC</Title>\n  <FPType>IFR</FPType>\n"
                     "  <CruisingAlt>35000</CruisingAlt>\n  <DepartureID>RJTT</DepartureID>\n"
                     "  <DestinationID>RJCC</DestinationID>\n";
    out.reserve(qsizetype(n) * 220 + out.size() + 64);
    for (int i = 0; i < n; ++i) {
        const Waypoint w = waypoint(i);
        out += "  <ATCWaypoint id=\"" + w.ident +
               "\">\n    <ATCWaypointType>Intersection</ATCWaypointType>\n    <WorldPosition>" +
               dms(w.lat, 'N', 'S') + "," + dms(w.lon, 'E', 'W') +
               ",+035000.00</WorldPosition>\n    <ICAO><ICAOIdent>" + w.ident +
               "</ICAOIdent></ICAO>\n  </ATCWaypoint>\n";
    }
    return out + "</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
}

// An X-Plane FMS file of version 1100 of n waypoints.
QByteArray xplaneFms(int n) {
    // The NUMENR line gives the number of rows ahead of them, so it must use the same n as the
    // loop below.
    QByteArray out =
        "I\n1100 Version\nCYCLE 2401\nADEP RJTT\nADES RJCC\nNUMENR " + QByteArray::number(n) + "\n";
    out.reserve(qsizetype(n) * 48 + out.size());
    for (int i = 0; i < n; ++i) {
        const Waypoint w = waypoint(i);
        out += "11 " + w.ident + " DRCT 35000.000000 " + QByteArray::number(w.lat, 'f', 6) + " " +
               QByteArray::number(w.lon, 'f', 6) + "\n";
    }
    return out;
}

template <class Make, class Import>
void importFile(benchmark::State& state, Make make, Import import) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan"));
    const QByteArray bytes = make(int(state.range(0)));
    if (writeFileAtomic(path, bytes) != WriteStatus::Ok) {
        state.SkipWithError("not written");
        return;
    }
    // Only a file that reads is timed.
    for (const ImportNotice& n : import(path, dir.filePath(QStringLiteral("nav.ini"))).notices)
        if (n.kind != ImportNotice::NotAllRead) {
            state.SkipWithError(qPrintable("not read: " + n.detail));
            return;
        }
    // Each round opens and reads the file anew. The result is freed inside the loop, so that is
    // timed too.
    for (auto _ : state) {
        const ImportResult result = import(path, dir.filePath(QStringLiteral("nav.ini")));
        benchmark::DoNotOptimize(result.fields.IDFREQ[0].constData());
    }
    // Complexity(oN) fits the times against this value; without it there is no N to fit.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadNavPlan(benchmark::State& state) {
    importFile(state, navOutput,
               [](const QString& path, const QString& ini) { return ReadNavPlan(path, ini); });
}
BENCHMARK(BM_ReadNavPlan)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReadFsfsReport(benchmark::State& state) {
    // This reader takes no ini path; the lambda drops it to fit the two-argument call in
    // importFile.
    importFile(state, fsfsReport,
               [](const QString& path, const QString&) { return ReadFsfsReport(path); });
}
BENCHMARK(BM_ReadFsfsReport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A plan as planners write them (17 legs), and long ones.
void BM_ReadPlnPlan(benchmark::State& state) {
    // The lambda returns by value, so the import result outlives the route file object it is taken
    // from.
    importFile(state, plnPlan,
               [](const QString& path, const QString&) { return readRouteFile(path).result; });
}
// 18 waypoints are joined by 17 legs.
BENCHMARK(BM_ReadPlnPlan)
    ->Arg(18)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReadXPlaneFms(benchmark::State& state) {
    importFile(state, xplaneFms,
               [](const QString& path, const QString&) { return readRouteFile(path).result; });
}
BENCHMARK(BM_ReadXPlaneFms)
    ->Arg(18)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
