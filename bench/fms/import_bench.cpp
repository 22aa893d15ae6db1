/*
 * Times the import of NAV plans and FSFS reports at growing sizes, to show whether the time grows
 * in step with the length of the text. The text is built in memory, with put setting each value at
 * its column, and importFile writes it once to a temporary folder. Only the import itself lies
 * inside the timed loop.
 */
#include "core/Files.h"
#include "fms/Import.h"
#include "support/BenchSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// line with text put at its column (1-based), spaces between.
void put(QByteArray& line, int column, QByteArrayView text) {
    // Pads up to the column before the text: "ID" for column 22 after the 10 characters of
    // "Checkpoint" gets 11 spaces. A line already past the column is not cut, the text just
    // follows, so calls for one line must go from left to right.
    if (line.size() < column - 1)
        line.append(column - 1 - line.size(), ' ');
    line.append(text);
}

// A NAV text output of n legs, three lines each.
QByteArray navOutput(int n) {
    QByteArray out;
    // A leg takes at most 196 bytes at the sizes used here (81, 90 and 25 for its three lines), so
    // the buffer does not grow while it is filled. The head fits in the extra 200.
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
        // One leg ends at a name with spaces in it: with 1000 legs it is leg 100. Its ID stays
        // P101, and the next leg still starts from POINT101.
        const QByteArray to = i == n / 10 ? "top of climb" : "POINT" + QByteArray::number(i + 1);
        line.clear();
        put(line, 1, from);
        put(line, 22, "P" + QByteArray::number(i % 10000));
        put(line, 32, to);
        put(line, 53, "P" + QByteArray::number((i + 1) % 10000));
        put(line, 60, QByteArray::number(i % 360));
        put(line, 75, "123.4");
        out += line + "\r\n";
        line.clear();
        // Legs 0, 3, 6 and so on carry a frequency here. For the others the empty text still pads
        // the line, and the next put goes on from there.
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
    // Where i divides by 4 the line bears the "#FMS" mark; the three between do not.
    for (int i = 17; i < n; ++i)
        out += i % 4 ? "   fuel burn 12.4  wind 270/45  temp -56\r\n"
                     : "#FMS WIND 270/45 TEMP -56 FUEL 12.4\r\n";
    return out;
}

// make turns the size into the file's bytes, and import gets the file's path and that of a
// nav.ini, which is not written here.
template <class Make, class Import>
void importFile(benchmark::State& state, Make make, Import import) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan"));
    const QByteArray bytes = make(int(state.range(0)));
    if (writeFileAtomic(path, bytes) != WriteStatus::Ok) {
        state.SkipWithError("not written");
        return;
    }
    for (auto _ : state) {
        const ImportResult result = import(path, dir.filePath(QStringLiteral("nav.ini")));
        benchmark::DoNotOptimize(result.fields.IDFREQ[0].constData());
    }
    // Complexity() fits its curve to this number, so it must be set for each size: legs for NAV,
    // lines for FSFS.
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
    importFile(state, fsfsReport,
               [](const QString& path, const QString&) { return ReadFsfsReport(path); });
}
BENCHMARK(BM_ReadFsfsReport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
