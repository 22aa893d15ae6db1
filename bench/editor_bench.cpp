#include "BenchSupport.h"
#include "app/Settings.h"
#include "app/TalmoApp.h"
#include "app/frmMain.h"
#include "catalogue/frmFLPN.h"
#include "catalogue/frmNDChange.h"
#include "pix/PixFile.h"
#include "ui/Files.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// An installation whose settings file holds plans, and a main window on it.
struct Install {
    explicit Install(int plans) : app(prompter, dir.path()) {
        app.palette = InitPalette({}).set;
        QDir(dir.path()).mkpath(QStringLiteral("panel"));
        QDir(dir.path()).mkpath(QStringLiteral("store"));
        app.settings.PanelDir = QDir(dir.path()).filePath(QStringLiteral("panel"));
        app.settings.BackupDir = QDir(dir.path()).filePath(QStringLiteral("store"));
        app.settings.Language = QStringLiteral("JAPANESE");
        writeFileWhole(app.settings.IniPath,
                       settingsFileBytes(app.settings, manyPlans(plans, true)));
        app.loadSettings(nullptr);
    }
    QString store(const QString& name) const { return QDir(app.settings.BackupDir).filePath(name); }

    QTemporaryDir dir;
    CountingPrompter prompter;
    TalmoApp app;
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
    if (install.prompter.count != 0)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_OpenEditorOn9999Plans)->Unit(benchmark::kMillisecond);

// Update on the whole catalogue: the test of every slot, the rewrite, the reading back and the
// main window's list.
void BM_SaveEditorOn9999Plans(benchmark::State& state) {
    Install install(kMaxPlans);
    frmFLPN editor(install.app, nullptr);
    for (auto _ : state) {
        editor.setPendingChanges(true);
        if (!editor.saveCatalogue())
            state.SkipWithError("not saved");
    }
    if (install.prompter.count != 0 || install.app.settings.PlanCount() != kMaxPlans)
        state.SkipWithError("not saved whole");
}
BENCHMARK(BM_SaveEditorOn9999Plans)->Unit(benchmark::kMillisecond);

// The chooser on a store of 10000 pictures. All but the selected one are empty files, which
// would be told as foreign were any of them read.
void BM_OpenChooserOn10000Pictures(benchmark::State& state) {
    Install install(1);
    for (int i = 0; i < 10000; ++i)
        writeFileWhole(install.store(QStringLiteral("p%1.pix").arg(i, 5, 10, QLatin1Char('0'))),
                       {});
    PixGrid grid;
    grid.fill(117);
    writePixGrid(install.store(QStringLiteral("sid1.pix")), install.app.palette.header, grid);
    frmFLPN editor(install.app, nullptr);
    editor.selectRow(0);
    editor.EditSlot = QStringLiteral("SID");
    for (auto _ : state) {
        frmNDChange chooser(editor);
        chooser.show();
        chooser.showCurrentFile();
        if (chooser.selectedFile() != u"sid1.pix" || chooser.filPIX->count() != 10001)
            state.SkipWithError("not preselected");
        chooser.reject();
    }
    if (install.prompter.count != 0)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_OpenChooserOn10000Pictures)->Unit(benchmark::kMillisecond);

} // namespace
