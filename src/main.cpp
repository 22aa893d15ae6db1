#include "core/Platform.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const QString folder = platform::programFolder();
    const QString lockPath = instanceLockPath(folder);
    QLockFile lock(lockPath);
    const InstanceLock locked = acquireInstanceLock(lock);
    if (locked == InstanceLock::HeldElsewhere)
        return 0; // another instance runs: end silently
    applyLook();

    QtPrompter prompter;
    TalmoApp app(prompter, folder);
    int status = 0;
    QObject::connect(&app.programExit(), &ProgramExit::exitRequested, [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    const auto window = startUp(app, locked, lockPath);
    if (!window)
        return status;
    qapp.exec();
    return status;
}
