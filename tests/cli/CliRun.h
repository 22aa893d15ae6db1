#pragma once

// talmo-cli run as a user runs it, for the command-line tests.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

struct Ran {
    int status = -1;
    QByteArray out, err;
};

// outFile, when given, takes the standard output.
inline Ran runCli(const QStringList& args, const QString& outFile = {},
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!outFile.isEmpty())
        p.setStandardOutputFile(outFile);
    p.start(QStringLiteral(TALMO_CLI), args);
    Ran r;
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "talmo-cli did not end";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    // Qt's own notes (a missing runtime folder when run as root) are no output of ours.
    for (const QByteArray& line : p.readAllStandardError().split('\n'))
        if (!line.startsWith("QStandardPaths:") && !line.isEmpty())
            r.err += line + '\n';
    return r;
}
