#pragma once

// Programs run as a user runs them, for the command-line tests.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <utility>

struct Ran {
    int status = -1;
    QByteArray out, err;
};

// Without a runtime folder, where Qt would tell of the one it makes up; extra variables added to
// the environment. outFile, when given, takes the standard output.
inline Ran runProgram(const QString& program, const QStringList& args, const QString& outFile = {},
                      const QList<std::pair<QString, QString>>& extra = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    if (!outFile.isEmpty())
        p.setStandardOutputFile(outFile);
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not end";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

#ifdef TALMO_FAULT_SHIM
// The environment in which the first sync of a folder fails with EIO, through the preloaded
// fault shim, armed from the start.
inline QList<std::pair<QString, QString>> failingFolderSync() {
    return {{QStringLiteral("LD_PRELOAD"), QStringLiteral(TALMO_FAULT_SHIM)},
            {QStringLiteral("TALMO_FAULT"), QStringLiteral("syncdir:1:EIO")},
            {QStringLiteral("TALMO_FAULT_ARMED"), QStringLiteral("1")},
            // The shim stands before the sanitizer's runtime in the preload list.
            {QStringLiteral("ASAN_OPTIONS"),
             qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0")}};
}
#endif

// talmo-cli: every line on standard error must begin with the program's name, once; err holds
// the lines without it.
inline Ran runCli(const QStringList& args, const QString& outFile = {},
                  const QList<std::pair<QString, QString>>& extra = {}) {
    Ran r = runProgram(QStringLiteral(TALMO_CLI), args, outFile, extra);
    QByteArray lines;
    for (const QByteArray& line : r.err.split('\n')) {
        if (line.isEmpty())
            continue;
        if (!line.startsWith("talmo-cli: ") || line.mid(11).startsWith("talmo-cli"))
            ADD_FAILURE() << "not a message of talmo-cli: " << line.toStdString();
        lines += line.mid(11) + '\n';
    }
    r.err = lines;
    return r;
}
