// Runs one file operation of the program, for the fault tests: with the fault shim preloaded it
// arms the shim around the operation alone. Prints what the operation reported, whether the fault
// was injected, and how many calls of each kind the operation made.
//
//   fault_runner OPERATION FOLDER
//
// FOLDER holds TALMO.INI (and plans.mrg for merge, store/ and panel/ for install, store/in.bmp
// for convert).
#include "core/Encoding.h"
#include "core/Progress.h"
#include "pages/PageImage.h"
#include "pix/BmpFile.h"
#include "pix/PixEncoder.h"
#include "settings/Install.h"
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <functional>

namespace {

using Arm = void (*)(int);
using Counts = const long* (*)();
using Fired = int (*)();

template <class F> F shimFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Plans other than the ones in the settings file, so that a rewrite changes every plan.
QList<FlightPlanEntry> newPlans(int count) {
    QList<FlightPlanEntry> plans;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        plans.append({QStringLiteral("新 ") + n, QStringLiteral("n_sid") + n,
                      QStringLiteral("n_star"), QStringLiteral("n_ils"), QStringLiteral("n_fms1"),
                      QStringLiteral("n_fms2")});
    }
    return plans;
}

} // namespace

int main(int argc, char** argv) {
    // The page is drawn in a font: a window system without a screen serves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fault_runner OPERATION FOLDER\n");
        return 2;
    }
    const char* op = argv[1];
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    const QString ini = dir.filePath(QStringLiteral("TALMO.INI"));

    Settings settings;
    if (loadSettingsFile(ini, settings) != SettingsFileStatus::Ok) {
        std::fprintf(stderr, "fault_runner: no settings file\n");
        return 2;
    }
    const QList<FlightPlanEntry> plans = newPlans(kMaxPlans);

    std::function<bool()> run;
    if (std::strcmp(op, "rewrite") == 0) {
        run = [&] { return rewriteSettingsFile(ini, settings, plans) == SettingsFileStatus::Ok; };
    } else if (std::strcmp(op, "options") == 0) {
        run = [&] {
            return editSettingsFile(ini, [](ProfileDocument& doc, TextCodec& codec) {
                       doc.setValue("COMMON", "PANEL", QStringLiteral("/new/panel"), codec);
                       doc.setValue("COMMON", "BACKUP", QStringLiteral("/new/store"), codec);
                       return true;
                   }) == SettingsFileStatus::Ok;
        };
    } else if (std::strcmp(op, "merge") == 0) {
        run = [&] {
            return mergePlanFile(ini, dir.filePath(QStringLiteral("plans.mrg")),
                                 settings.PlanCount())
                       .status == SettingsFileStatus::Ok;
        };
    } else if (std::strcmp(op, "install") == 0) {
        run = [&] {
            bool clean = true;
            installPlan(settings.Plans.entry(0), settings.PanelDir, settings.BackupDir,
                        [&](PageSlot, InstallProblem, const QString&) { clean = false; });
            return clean;
        };
    } else if (std::strcmp(op, "convert") == 0) {
        // The bitmap is read before the shim is armed: the save is what is tested.
        static BmpImage image;
        KeptProgress bar;
        if (ReadBmpFile(dir.filePath(QStringLiteral("store/in.bmp")), image, bar) !=
            BmpRead::Complete) {
            std::fprintf(stderr, "fault_runner: no bitmap\n");
            return 2;
        }
        static const PaletteSet palette = InitPalette({}).set;
        run = [&] {
            KeptProgress progress;
            return WritePixFile(dir.filePath(QStringLiteral("store/out.pix")), image, 0, palette,
                                progress) == WriteStatus::Ok;
        };
    } else if (std::strcmp(op, "compose") == 0) {
        static QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
        DrawPageText(QStringLiteral("  RJTT-RJCC      1/2\r\n\r\nDEP RJTT 34R\r\n羽田"), page);
        static const PixHeader header = InitPalette({}).set.header;
        run = [&] {
            KeptProgress progress;
            return SavePagePix(dir.filePath(QStringLiteral("store/page")), page, header, progress)
                       .status == WriteStatus::Ok;
        };
    } else if (std::strcmp(op, "rewrite-loop") == 0) {
        // Writes the two catalogues in turn until killed.
        const QList<FlightPlanEntry> old = settings.Plans.entries();
        std::printf("ready\n");
        std::fflush(stdout);
        for (int i = 0; i < 1000; ++i)
            rewriteSettingsFile(ini, settings, i % 2 ? old : plans);
        return 0;
    } else {
        std::fprintf(stderr, "fault_runner: unknown operation %s\n", op);
        return 2;
    }

    const auto arm = shimFunction<Arm>("talmo_fault_arm");
    const auto counts = shimFunction<Counts>("talmo_fault_counts");
    const auto fired = shimFunction<Fired>("talmo_fault_fired");
    if (!arm || !counts || !fired) {
        std::fprintf(stderr, "fault_runner: the fault shim is not loaded\n");
        return 2;
    }
    arm(1);
    const bool ok = run();
    arm(0);
    const long* c = counts();
    std::printf("%s %d", ok ? "ok" : "failed", fired());
    for (int k = 0; k < 5; ++k)
        std::printf(" %ld", c[k]);
    std::printf("\n");
    return 0;
}
