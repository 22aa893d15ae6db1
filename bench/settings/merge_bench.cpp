// Merging a full plan file into an empty catalogue, next to rewriting a full catalogue.
#include "core/Files.h"
#include "settings/Merge.h"
#include "support/BenchSupport.h"

namespace {

void BM_MergeNextToRewrite9999(benchmark::State& state) {
    // Built without plans, so b.iniBytes is a settings file with an empty catalogue.
    BenchInstall b;
    const QList<FlightPlanEntry> plans = manyPlans();
    const QString mrg = b.dir.filePath(QStringLiteral("plans.mrg"));
    writeFileAtomic(mrg, settingsFileBytes(b.app.settings(), plans));
    compare(
        state,
        [&] {
            if (!b.app.mergePlanFile(mrg, nullptr))
                state.SkipWithError("merge failed");
        },
        [&] { b.app.rewriteSettingsFile(plans, nullptr); },
        [&] {
            // Runs untimed before the merge and again before the rewrite; without it the second
            // merge would start from a catalogue that already holds plans. The file goes first,
            // because loadSettings reads it.
            writeFileAtomic(b.app.settings().IniPath, b.iniBytes);
            b.app.loadSettings(nullptr);
        });
    if (b.app.settings().PlanCount() != kMaxPlans)
        state.SkipWithError("not all plans merged");
}
BENCHMARK(BM_MergeNextToRewrite9999)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
