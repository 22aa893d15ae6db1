// Reading and writing a catalogue of 9999 plans, next to plain file work on the same bytes.
#include "core/Files.h"
#include "gui/main/frmMain.h"
#include "support/BenchSupport.h"
#include "support/FindControl.h"

#include <QComboBox>

#include <optional>
#include <vector>

namespace {

// The plain work a load is measured against. The lines are views into bytes, not copies, so bytes
// has to outlive them.
void readAndSplit(const QString& path) {
    const QByteArray bytes = readFile(path, 1 << 30).bytes;
    std::vector<QByteArrayView> lines;
    QByteArrayView rest(bytes);
    // Each round takes the text before the next line feed and goes on behind it. "a\nb\nc" gives a
    // and b; a last piece without a line feed is not added.
    for (qsizetype nl; (nl = rest.indexOf('\n')) >= 0; rest = rest.sliced(nl + 1))
        lines.push_back(rest.first(nl));
    benchmark::DoNotOptimize(lines.data());
}

// The first reading, at start-up: into an application that holds nothing yet.
void BM_LoadSettings9999(benchmark::State& state) {
    BenchInstall b(manyPlans(state.range(0) != 0));
    // Optional, so that the setup can throw the application away and build a fresh one before each
    // timed part.
    std::optional<TalmoApp> app;
    int read = 0;
    compare(
        state,
        [&] {
            app->loadSettings(nullptr);
            // Copied out here, because the setup before the baseline destroys this application,
            // and the check after the loop needs the count.
            read = app->settings().PlanCount();
        },
        [&] { readAndSplit(b.app.settings().IniPath); },
        [&] {
            // Both the end of the old application and the building of the new one stay outside the
            // clocks.
            app.reset();
            app.emplace(b.prompter, b.dir.path());
        });
    if (read != kMaxPlans)
        state.SkipWithError("plans were not read");
}
BENCHMARK(BM_LoadSettings9999)->ArgName("japanese")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the same file again, as after an update or a merge: what did not change keeps its
// strings.
void BM_ReloadSettings9999(benchmark::State& state) {
    BenchInstall b(manyPlans(state.range(0) != 0));
    // The constructor of b has already loaded this file, so even the first timed call is a reload.
    compare(
        state, [&] { b.app.loadSettings(nullptr); },
        [&] { readAndSplit(b.app.settings().IniPath); });
    if (b.app.settings().PlanCount() != kMaxPlans)
        state.SkipWithError("plans were not read");
}
BENCHMARK(BM_ReloadSettings9999)
    ->ArgName("japanese")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_RewriteSettingsFile9999(benchmark::State& state) {
    const QList<FlightPlanEntry> plans = manyPlans(state.range(0) != 0);
    BenchInstall b(plans);
    // Both sides write the same plans, but b.iniBytes was formatted beforehand, so the ratio shows
    // what is spent beyond writing the bytes.
    compare(
        state, [&] { b.app.rewriteSettingsFile(plans, nullptr); },
        [&] { writeFileAtomic(b.app.settings().IniPath, b.iniBytes); });
}
BENCHMARK(BM_RewriteSettingsFile9999)
    ->ArgName("japanese")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_FillPlanList9999(benchmark::State& state) {
    BenchInstall b(manyPlans());
    frmMain window(b.app);
    for (auto _ : state)
        window.fillPlans();
    // Looked at after many fills, the count also shows that a fill replaces the old entries: two
    // fills that added up would give twice kMaxPlans.
    if (control<QComboBox>(window, "cboFLPN")->count() != kMaxPlans)
        state.SkipWithError("list not filled");
}
BENCHMARK(BM_FillPlanList9999)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
