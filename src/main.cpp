#include "app/Startup.h"
#include "app/TalmoApp.h"
#include "app/frmMain.h"
#include "ui/Look.h"
#include "ui/Platform.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const QString folder = platform::programFolder();
    QLockFile lock(instanceLockPath(folder));
    if (!lock.tryLock(0))
        return 0; // another instance runs: end silently
    applyLook();

    QtPrompter prompter;
    TalmoApp app(prompter, folder);
    int status = 0;
    QObject::connect(&app, &TalmoApp::exitRequested, [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    const auto window = startUp(app);
    if (!window)
        return status;
    qapp.exec();
    return status;
}
