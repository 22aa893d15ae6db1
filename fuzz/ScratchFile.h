#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// A file of this process for a harness whose reader takes a path: in memory where the system
// has such a folder.
inline QString scratchFile(const char* name) {
    const QString dir =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/talmo-fuzz-%2-%3")
        .arg(dir)
        .arg(getpid())
        .arg(QLatin1StringView(name));
}

inline void writeScratch(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}
