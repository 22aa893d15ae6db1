#include "gui/Look.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // No windows on a display, unless the test runs on a server of its own under a window
    // manager (tests/gui/wm); a test may give the offscreen platform its screens.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(u"offscreen") &&
        !qEnvironmentVariableIsSet("TALMO_TEST_WINDOW_MANAGER"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
