#pragma once

#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

// No message is expected in a benchmark, and no dialog but those answered here: one that comes
// ends the run.
class SilentPrompter : public Prompter {
public:
    Answer message(QWidget*, const QString& text, MsgStyle) override { fail(text); }
    QString ShowOpenDialog(QWidget*, const QString& title, const FileFilter&,
                           const QString&) override {
        if (openAnswer.isEmpty())
            fail(title);
        return openAnswer;
    }
    QStringList ShowOpenFilesDialog(QWidget*, const QString& title, const FileFilter&,
                                    const QString&) override {
        fail(title);
    }
    QString ShowSaveDialog(QWidget*, const QString& title, const FileFilter&, const QString&,
                           const QString&) override {
        if (saveAnswer.isEmpty())
            fail(title);
        return saveAnswer;
    }

    // What the open and the save dialog give back, while not empty.
    QString openAnswer;
    QString saveAnswer;
    QString BrowseForFolder(QWidget*, const QString&) override { fail(QStringLiteral("folder picker")); }

private:
    [[noreturn]] static void fail(const QString& what);
};

// A catalogue of count plans (full by default), with ASCII or with Japanese names.
QList<FlightPlanEntry> manyPlans(bool japanese = false, int count = kMaxPlans);

// An application over a program folder of its own, whose settings file holds plans.
struct BenchInstall {
    explicit BenchInstall(const QList<FlightPlanEntry>& plans = {});
    QTemporaryDir dir;
    SilentPrompter prompter;
    TalmoApp app;
    QByteArray iniBytes; // what the settings file held at the start
};

// Times op and baseline alternately, each after an untimed setup, and reports both in
// milliseconds and their ratio.
template <class Op, class Base, class Setup>
void compare(benchmark::State& state, Op op, Base baseline, Setup setup) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double opTime = 0, baseTime = 0;
    for (auto _ : state) {
        setup();
        const auto t0 = Clock::now();
        op();
        const auto t1 = Clock::now();
        setup();
        const auto t2 = Clock::now();
        baseline();
        const auto t3 = Clock::now();
        opTime += seconds(t1 - t0);
        baseTime += seconds(t3 - t2);
    }
    const double n = double(state.iterations());
    state.counters["op_ms"] = opTime / n * 1e3;
    state.counters["baseline_ms"] = baseTime / n * 1e3;
    state.counters["ratio"] = opTime / baseTime;
}
template <class Op, class Base> void compare(benchmark::State& state, Op op, Base baseline) {
    compare(state, op, baseline, [] {});
}

// main of a benchmark program: the windows need an application, offscreen.
int runBenchmarks(int argc, char** argv);
