/*
 * Starts the program. A request for help or the version is answered on standard output before any
 * window system is needed. Otherwise the lock for this folder's TALMO.INI is taken first, then the
 * look, the application object and the first window are set up, and the event loop runs. The exit
 * status travels from the exit signal through a local variable to the return value.
 */
#include "core/Platform.h"
#include "core/Version.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"

#include <QApplication>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstring>

namespace {

enum class ShellRequest { None, Help, Version };

// The first argument recognised decides, so "--help --version" gives Help. Others are passed over:
// "x --version" still gives Version, and without a match the program starts normally.
ShellRequest shellRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return ShellRequest::Version;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return ShellRequest::Help;
    }
    return ShellRequest::None;
}

QString helpText() {
    return QStringLiteral(
               "Usage: TALMO [--help | --version]\n\n"
               "TALMO keeps the flight plans of the ND gauge and installs their pictures into "
               "the panel folder.\n"
               "Start it without arguments, from the desktop menu or from a shell of a desktop "
               "session (X11 or Wayland).\n"
               "It reads its settings from TALMO.INI in its own folder and ends with a message "
               "when that file is not there (an empty file serves for a new installation).\n"
               "Only one TALMO runs for a folder: starting it again does nothing.\n"
               "talmo-cli, beside it, does the same work from a script (talmo-cli --help).\n\n"
               "  -h, --help  this help\n"
               "  --version   the version\n\n"
               "This copy reads %1\n")
        .arg(platform::displayPath(
            platform::joinPath(platform::programFolder(), QStringLiteral("TALMO.INI"))));
}

// Answers --help or --version on standard output, without a window system.
int answerShell(int argc, char** argv, ShellRequest request) {
    const QCoreApplication shell(argc, argv);
    const bool written = platform::writeText(
        stdout, request == ShellRequest::Help ? helpText()
                                              : QStringLiteral("TALMO %1\nLicense: MIT\n").arg(programVersion()));
    // The flush stands first in the condition so that it runs even when writeText failed. Output
    // that cannot be delivered, on a full disk for instance, then gives status 1.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (const ShellRequest request = shellRequest(argc, argv); request != ShellRequest::None)
        return answerShell(argc, argv, request);
    QApplication qapp(argc, argv);
    // The menu entry the windows belong to (Wayland's application id; on X11 the class is the
    // program's name, TALMO).
    QGuiApplication::setDesktopFileName(QStringLiteral("talmo"));
    const QString folder = platform::programFolder();
    const QString iniPath = platform::joinPath(folder, QStringLiteral("TALMO.INI"));
    const QString lockPath = instanceLockPath(iniPath);
    // Declared before the application and the window, so it outlives both: locals are destroyed in
    // reverse order.
    FileLock lock;
    InstanceLock locked = acquireInstanceLock(lock, iniPath, LockHolder::Windows);
    // A command of talmo-cli ends soon: the windows wait for it.
    for (int i = 0; i < 500 && locked == InstanceLock::HeldElsewhere &&
                    instanceLockHolder(lockPath) == LockHolder::CommandLine;
         ++i) {
        // At most 500 rounds of 20 ms, about 10 seconds. The wait ends sooner when the lock is
        // obtained or its holder is no longer a command; if it is still held elsewhere after that,
        // the program ends below.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        locked = acquireInstanceLock(lock, iniPath, LockHolder::Windows);
    }
    if (locked == InstanceLock::HeldElsewhere)
        return 0; // another instance runs: end silently
    applyLook();

    QtPrompter prompter;
    TalmoApp app(prompter, folder);
    // The handler writes to this variable by reference, so it must live as long as signals can
    // arrive. It also keeps a status given during startUp, when QCoreApplication::exit has no
    // effect because no event loop runs yet.
    int status = 0;
    QObject::connect(&app.programExit(), &ProgramExit::exitRequested, [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    const auto window = startUp(app, locked, lockPath);
    if (!window)
        return status;
    prompter.setEnglish(app.english());
    qapp.exec();
    return status;
}
