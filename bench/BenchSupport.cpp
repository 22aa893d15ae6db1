/*
 * Builds catalogues of numbered plans for the benchmarks and holds the main that runs them. The
 * platform has to be settled before the application object exists, and that object has to exist
 * before the first benchmark runs.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

QList<FlightPlanEntry> manyPlans(int count, bool japanese) {
    QList<FlightPlanEntry> plans;
    plans.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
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

// Every benchmark runs with an application object, off screen unless told otherwise.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so a later change would do
    // nothing. A variable that is unset or empty gets "offscreen".
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
