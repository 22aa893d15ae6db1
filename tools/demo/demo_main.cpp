/*
 * Runs makeDemoInstallation() on the folder given; exits with 2 for wrong usage, 1 for a failure.
 */
#include "Demo.h"

#include <QGuiApplication>

#include <cstdio>

// Usage: talmo-demo FOLDER
int main(int argc, char** argv) {
    // QGuiApplication picks its platform when constructed, so this must come first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: talmo-demo FOLDER\n");
        return 2;
    }
    QString error;
    if (!makeDemoInstallation(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "talmo-demo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
