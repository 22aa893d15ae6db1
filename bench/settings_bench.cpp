// Reading and writing a catalogue of 9999 plans, next to plain file work on the same bytes.
#include "BenchSupport.h"
#include "app/Settings.h"
#include "app/TalmoApp.h"
#include "app/frmMain.h"
#include "ui/Files.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Aborts on a message, since nobody is there to answer it and waiting would spoil the timing. As
// abort does not return, message needs no answer to give back.
class SilentPrompter : public Prompter {
public:
    Answer message(QWidget*, const QString& text, int) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::abort();
    }
};

// Writes a full settings file but does not load it: app holds no plans until a benchmark calls
// loadSettings. The folder and prompter are declared before app, which is built from them, and so
// outlive it.
struct Catalogue {
    explicit Catalogue(bool japanese) : app(prompter, dir.path()) {
        app.settings.PanelDir = dir.filePath(QStringLiteral("panel"));
        app.settings.BackupDir = dir.filePath(QStringLiteral("store"));
        app.settings.Language = QStringLiteral("JAPANESE");
        plans = manyPlans(kMaxPlans, japanese);
        // Kept next to the plans, so that the rewrite benchmark has ready bytes for its baseline
        // and formats nothing there.
        bytes = settingsFileBytes(app.settings, plans);
        writeFileWhole(app.settings.IniPath, bytes);
    }
    QTemporaryDir dir;
    SilentPrompter prompter;
    TalmoApp app;
    QList<FlightPlanEntry> plans;
    QByteArray bytes;
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times op and baseline alternately; reports both and their ratio.
template <class Op, class Base> void compare(benchmark::State& state, Op op, Base baseline) {
    // The reading t1 ends op and starts baseline, so nothing between them goes uncounted. Google
    // Benchmark's own time covers both together, which is why the counters are needed to tell them
    // apart.
    double opTime = 0, baseTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        op();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        opTime += seconds(t1 - t0);
        baseTime += seconds(t2 - t1);
    }
    const double n = double(state.iterations());
    // Totals in seconds become milliseconds per iteration: 0.02 s over 4 iterations gives 5. With
    // 0.01 s for the baseline, that one is 2.5 and the ratio 2, taken from the totals and not
    // averaged over iterations.
    state.counters["op_ms"] = opTime / n * 1e3;
    state.counters["baseline_ms"] = baseTime / n * 1e3;
    state.counters["ratio"] = opTime / baseTime;
}

void readAndSplit(const QString& path) {
    const QByteArray bytes = readFileBytes(path).value();
    std::vector<QByteArrayView> lines;
    QByteArrayView rest(bytes);
    // The view shrinks past each line feed until none is left, so the loop ends on an empty file
    // too, with no lines.
    for (qsizetype nl; (nl = rest.indexOf('\n')) >= 0; rest = rest.sliced(nl + 1))
        lines.push_back(rest.first(nl));
    benchmark::DoNotOptimize(lines.data());
}

void BM_LoadSettings9999(benchmark::State& state) {
    Catalogue c(state.range(0) != 0);
    // Only the first iteration loads into an application without plans; the later ones read the
    // same file over what is already there.
    compare(
        state, [&] { c.app.loadSettings(nullptr); }, [&] { readAndSplit(c.app.settings.IniPath); });
    if (c.app.settings.PlanCount() != kMaxPlans)
        state.SkipWithError("plans were not read");
}
BENCHMARK(BM_LoadSettings9999)->ArgName("japanese")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RewriteSettingsFile9999(benchmark::State& state) {
    Catalogue c(state.range(0) != 0);
    compare(
        state, [&] { c.app.rewriteSettingsFile(c.plans, nullptr); },
        [&] { writeFileWhole(c.app.settings.IniPath, c.bytes); });
}
BENCHMARK(BM_RewriteSettingsFile9999)
    ->ArgName("japanese")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_FillPlanList9999(benchmark::State& state) {
    Catalogue c(false);
    // The Catalogue only wrote the file, so the plans have to be read before the window can list
    // them.
    c.app.loadSettings(nullptr);
    frmMain window(c.app);
    for (auto _ : state)
        window.fillPlans();
    if (window.cboFLPN->count() != kMaxPlans)
        state.SkipWithError("list not filled");
}
BENCHMARK(BM_FillPlanList9999)->Unit(benchmark::kMillisecond);

} // namespace
