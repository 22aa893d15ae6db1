#include "core/Platform.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"

#include <QApplication>

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const QString folder = platform::programFolder();
    const QString iniPath = platform::joinPath(folder, QStringLiteral("TALMO.INI"));
    const QString lockPath = instanceLockPath(iniPath);
    FileLock lock;
    InstanceLock locked = acquireInstanceLock(lock, iniPath, LockHolder::Windows);
    // A command of talmo-cli ends soon: the windows wait for it.
    for (int i = 0; i < 500 && locked == InstanceLock::HeldElsewhere &&
                    instanceLockHolder(lockPath) == LockHolder::CommandLine;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        locked = acquireInstanceLock(lock, iniPath, LockHolder::Windows);
    }
    if (locked == InstanceLock::HeldElsewhere)
        return 0; // another instance runs: end silently
    applyLook();

    QtPrompter prompter;
    TalmoApp app(prompter, folder);
    int status = 0;
    QObject::connect(&app, &TalmoApp::exitRequested, [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    const auto window = startUp(app, locked, lockPath);
    if (!window)
        return status;
    qapp.exec();
    return status;
}
