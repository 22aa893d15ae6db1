// Starts as TALMO starts, or as a plain Qt main window with one label, and prints the wall-clock
// time (nanoseconds since the epoch) at which the main window is first exposed, then ends.
//   startup_probe talmo FOLDER   TALMO's start-up on the settings file in FOLDER
//   startup_probe label          a QMainWindow with one QLabel
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Ends the program at the window's first exposure, telling the time.
class FirstExposure : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf(
                "%lld\n",
                (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
            std::fflush(stdout);
            std::_Exit(0); // what comes after the window is mapped is not measured
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    FirstExposure probe;
    if (argc == 2 && std::strcmp(argv[1], "label") == 0) {
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("TALMO")));
        window.installEventFilter(&probe);
        window.windowHandle();
        window.show();
        return qapp.exec();
    }
    if (argc != 3 || std::strcmp(argv[1], "talmo") != 0) {
        std::fprintf(stderr, "usage: startup_probe talmo FOLDER | startup_probe label\n");
        return 2;
    }
    applyLook();
    QtPrompter prompter;
    TalmoApp app(prompter, QString::fromLocal8Bit(argv[2]));
    // The main window is made and shown inside start-up: watch for it among the top-level ones.
    qapp.installEventFilter(&probe);
    const auto window = startUp(app);
    if (!window)
        return 1;
    return qapp.exec();
}
