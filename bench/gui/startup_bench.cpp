// Start-up to the main window on a full catalogue, next to an empty main window with one label.
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"
#include "support/BenchSupport.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>

#include <memory>
#include <optional>

namespace {

// Hands compare three steps: the start-up, the plain window, and one that clears both away and
// makes a new application object. The first step dereferences app, so the third must have run
// before it.
void BM_StartUp9999(benchmark::State& state) {
    BenchInstall b(manyPlans(true));
    QDir().mkpath(b.app.settings().PanelDir);
    QDir().mkpath(b.app.settings().BackupDir);
    std::optional<TalmoApp> app;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<QMainWindow> plain;
    int listed = 0;
    compare(
        state,
        [&] {
            window = startUp(*app);
            QCoreApplication::processEvents();
            // A start-up that gives no window counts as 0 plans, which the check after the run
            // reports.
            listed = window ? control<QComboBox>(window, "cboFLPN")->count() : 0;
        },
        [&] {
            plain = std::make_unique<QMainWindow>();
            plain->setCentralWidget(new QLabel(QStringLiteral("TALMO")));
            plain->show();
            QCoreApplication::processEvents();
        },
        [&] {
            // The window was started on *app, so it must go before the object it uses. The new
            // object reads the same folder, which b keeps alive.
            window.reset();
            plain.reset();
            app.reset();
            app.emplace(b.prompter, b.dir.path());
        });
    if (listed != kMaxPlans)
        state.SkipWithError("the plans are not listed");
}
BENCHMARK(BM_StartUp9999)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
