#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

#include <unistd.h>

// A file of this process for a harness whose reader takes a path: in memory where the system
// has such a folder. It is removed when the process ends normally.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
        : path_(QStringLiteral("%1/talmo-fuzz-%2-%3")
                    .arg(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                   : QDir::tempPath())
                    .arg(getpid())
                    .arg(QLatin1StringView(name))) {}
    ~ScratchFile() { QFile::remove(path_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return path_; }

    void write(const QByteArray& bytes) const {
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }

private:
    QString path_;
};
