// Makes a program folder for the start-up measurement: a settings file of N plans whose folders
// exist.
//   startup_catalogue FOLDER N
#include "core/Files.h"
#include "core/Platform.h"
#include "settings/Settings.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Ends with 2 for wrong arguments, 1 when a folder or the file can't be made, and 0 on success.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_catalogue FOLDER N\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    Settings s;
    s.PanelDir = platform::joinPath(folder, QStringLiteral("panel"));
    s.BackupDir = platform::joinPath(folder, QStringLiteral("store"));
    s.Language = QStringLiteral("JAPANESE");
    const QList<FlightPlanEntry> plans = manyPlans(true, count);
    // The folders come first, because mkpath also makes missing parents and the settings file
    // needs its folder. A folder that exists already counts as success, so the program can be run
    // again on the same one.
    if (!QDir().mkpath(s.PanelDir) || !QDir().mkpath(s.BackupDir) ||
        writeFileAtomic(platform::joinPath(folder, QStringLiteral("TALMO.INI")),
                        settingsFileBytes(s, plans)) != WriteStatus::Ok) {
        std::fprintf(stderr, "startup_catalogue: can't make %s\n", argv[1]);
        return 1;
    }
    return 0;
}
