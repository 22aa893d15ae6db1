#include "core/Files.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/catalogue/frmFLPN.h"
#include "gui/catalogue/frmNDChange.h"
#include "gui/main/frmMain.h"
#include "pix/PixFile.h"
#include "settings/Settings.h"
#include "support/BenchSupport.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// An installation whose settings file holds plans, with its folders, and a main window on it.
struct Install : BenchInstall {
    explicit Install(int plans) : BenchInstall(manyPlans(true).first(plans)) {
        QDir().mkpath(app.settings().PanelDir);
        QDir().mkpath(app.settings().BackupDir);
    }
    QString store(const QString& name) const {
        return QDir(app.settings().BackupDir).filePath(name);
    }

    frmMain main{app};
};

// Builds the editor on the whole catalogue, shows it and its first selection display.
void BM_OpenEditorOn9999Plans(benchmark::State& state) {
    Install install(kMaxPlans);
    for (auto _ : state) {
        frmFLPN editor(install.app, nullptr);
        editor.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(editor.rowCount());
        editor.close();
    }
}
BENCHMARK(BM_OpenEditorOn9999Plans)->Unit(benchmark::kMillisecond);

// Update on the whole catalogue: the test of every slot, the rewrite, the reading back and the
// main window's list. Each round moves the last plan up or down first, so that there is a change
// to save.
void BM_SaveEditorOn9999Plans(benchmark::State& state) {
    Install install(kMaxPlans);
    frmFLPN editor(install.app, nullptr);
    editor.show();
    QCoreApplication::processEvents();
    auto* list = control<QListView>(editor, "lstFLPN");
    list->setCurrentIndex(list->model()->index(kMaxPlans - 1, 0));
    auto* up = control<QPushButton>(editor, "cmdUp");
    auto* down = control<QPushButton>(editor, "cmdDown");
    auto* update = control<QPushButton>(editor, "cmdUpdate");
    bool upwards = true;
    for (auto _ : state) {
        state.PauseTiming();
        (upwards ? up : down)->click();
        upwards = !upwards;
        state.ResumeTiming();
        update->click();
        if (update->isEnabled())
            state.SkipWithError("not saved");
    }
    if (install.app.settings().PlanCount() != kMaxPlans)
        state.SkipWithError("not saved whole");
}
BENCHMARK(BM_SaveEditorOn9999Plans)->Unit(benchmark::kMillisecond);

// The chooser on a store of 10000 pictures. All but the selected one are empty files, which
// would be told as foreign were any of them read (and a message ends the run).
void BM_OpenChooserOn10000Pictures(benchmark::State& state) {
    Install install(1);
    for (int i = 0; i < 10000; ++i)
        writeFileAtomic(install.store(QStringLiteral("p%1.pix").arg(i, 5, 10, QLatin1Char('0'))),
                        {});
    PixGrid grid;
    grid.fill(117);
    writePixGrid(install.store(QStringLiteral("sid1.pix")), install.app.palette().header, grid);
    for (auto _ : state) {
        frmNDChange chooser(install.app, PageSlot::Sid, QStringLiteral("sid1.pix"), nullptr);
        chooser.show();
        chooser.showCurrentFile();
        if (chooser.selectedFile() != u"sid1.pix" ||
            control<QListWidget>(chooser, "filPIX")->count() != 10001)
            state.SkipWithError("not preselected");
        chooser.reject();
    }
}
BENCHMARK(BM_OpenChooserOn10000Pictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
