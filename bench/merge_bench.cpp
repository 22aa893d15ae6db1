// Merging a full merge file into an empty catalogue, next to rewriting a full catalogue. Both
// go through the application object: write the settings file whole, then read it back.
#include "app/Merge.h"
#include "app/TalmoApp.h"
#include "ui/Files.h"
#include "ui/Prompter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// No message is expected; one that comes ends the run.
class SilentPrompter : public Prompter {
public:
    Answer message(QWidget*, const QString& text, int) override { fail(text); }
    QString ShowOpenDialog(QWidget*, const QString& title, const FileFilter&,
                           const QString&) override {
        fail(title);
    }
    QString ShowSaveDialog(QWidget*, const QString& title, const FileFilter&, const QString&,
                           const QString&) override {
        fail(title);
    }
    QString BrowseForFolder(QWidget*) override { fail(QStringLiteral("folder")); }

private:
    // Being noreturn, it lets the overrides above end without a return value. The text goes to
    // stderr first, so that the run tells which prompt stopped it.
    [[noreturn]] static void fail(const QString& what) {
        std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
        std::abort();
    }
};

// Plan 12 is "RJTT-RJBB 12" with sid12.pix to fms2_12.pix, so no two plans share a name or a
// picture.
QList<FlightPlanEntry> fullCatalogue() {
    QList<FlightPlanEntry> plans;
    for (int n = 1; n <= kMaxPlans; ++n) {
        const QString name = QStringLiteral("RJTT-RJBB %1").arg(n);
        plans.append({name, QStringLiteral("sid%1.pix").arg(n), QStringLiteral("star%1.pix").arg(n),
                      QStringLiteral("ils%1.pix").arg(n), QStringLiteral("fms1_%1.pix").arg(n),
                      QStringLiteral("fms2_%1.pix").arg(n)});
    }
    return plans;
}

// The order of the members matters: app is built from prompter and dir, so both must be declared
// before it, and they outlive it.
struct Install {
    Install() : app(prompter, dir.path()) {
        app.settings.PanelDir = dir.filePath(QStringLiteral("panel"));
        app.settings.BackupDir = dir.filePath(QStringLiteral("store"));
    }
    // Writes a settings file without plans and loads it, so that the file and the application
    // object agree.
    void emptyCatalogue() {
        writeFileWhole(app.settings.IniPath, settingsFileBytes(app.settings, {}));
        app.loadSettings(nullptr);
    }
    QTemporaryDir dir;
    SilentPrompter prompter;
    TalmoApp app;
};

void BM_MergeFullFileIntoEmptyCatalogue(benchmark::State& state) {
    Install inst;
    const QString mrg = inst.dir.filePath(QStringLiteral("plans.mrg"));
    // The merge file has the form of a settings file, so the same function makes its bytes.
    writeFileWhole(mrg, settingsFileBytes(inst.app.settings, fullCatalogue()));
    for (auto _ : state) {
        // Each merge fills the catalogue, so it is emptied again before the next one, with the
        // clock stopped.
        state.PauseTiming();
        inst.emptyCatalogue();
        state.ResumeTiming();
        if (!mergePlanFile(inst.app, mrg, nullptr))
            state.SkipWithError("merge failed");
    }
    // Checked once, on what the last round left behind.
    if (inst.app.settings.PlanCount() != kMaxPlans)
        state.SkipWithError("not all plans merged");
}
BENCHMARK(BM_MergeFullFileIntoEmptyCatalogue)->Unit(benchmark::kMillisecond);

// Every round writes the same full list, so nothing has to be reset in between.
void BM_RewriteFullCatalogue(benchmark::State& state) {
    Install inst;
    inst.emptyCatalogue();
    const QList<FlightPlanEntry> plans = fullCatalogue();
    for (auto _ : state) {
        if (!inst.app.rewriteSettingsFile(plans, nullptr))
            state.SkipWithError("rewrite failed");
    }
}
BENCHMARK(BM_RewriteFullCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The benchmarks pass no parent window and open none, so the core application object is
    // enough.
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
