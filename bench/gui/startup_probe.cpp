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

// Ends the program at the first exposure of a top-level window, telling the time. It watches the
// whole application, so that both cases are measured at the same event.
class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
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
    qapp.installEventFilter(&probe);
    if (argc == 2 && std::strcmp(argv[1], "label") == 0) {
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("TALMO")));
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
    const auto window = startUp(app);
    if (!window)
        return 1;
    return qapp.exec();
}
