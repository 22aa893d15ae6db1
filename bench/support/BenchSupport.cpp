/*
 * Makes plan lists, installs them in a temporary program folder and runs the registered
 * benchmarks. BenchInstall formats the plans, writes them as the settings file and has its
 * application load that file, so a benchmark starts with disk and memory in step. An unexpected
 * prompt aborts the process instead of waiting for an answer.
 */
#include "support/BenchSupport.h"

#include "core/Files.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

void SilentPrompter::fail(const QString& what) {
    std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(what));
    std::abort();
}

QList<FlightPlanEntry> manyPlans(bool japanese, int count) {
    QList<FlightPlanEntry> plans;
    plans.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        // The number makes each name and file name distinct: plan 3 is "RJTT 34R - RJCC 01R #3"
        // with sid3.pix.
        const QString name = japanese ? QStringLiteral("羽田 34R - 新千歳 01R 便") + n
                                      : QStringLiteral("RJTT 34R - RJCC 01R #") + n;
        plans.append({name, QStringLiteral("sid") + n + QStringLiteral(".pix"),
                      QStringLiteral("star") + n + QStringLiteral(".pix"),
                      QStringLiteral("ils") + n + QStringLiteral(".pix"),
                      QStringLiteral("fms1_") + n + QStringLiteral(".pix"),
                      QStringLiteral("fms2_") + n + QStringLiteral(".pix")});
    }
    return plans;
}

BenchInstall::BenchInstall(const QList<FlightPlanEntry>& plans) : app(prompter, dir.path()) {
    Settings s;
    s.PanelDir = dir.filePath(QStringLiteral("panel"));
    s.BackupDir = dir.filePath(QStringLiteral("store"));
    s.Language = QStringLiteral("JAPANESE");
    iniBytes = settingsFileBytes(s, plans);
    writeFileAtomic(app.settings().IniPath, iniBytes);
    app.loadSettings(nullptr);
    app.initPalette(nullptr);
}

int runBenchmarks(int argc, char** argv) {
    // Set before QApplication is built, which reads it then; a platform chosen by the caller is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
