#pragma once

#include "app/Settings.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Lines joined with CR LF, each ending with it.
QByteArray crlf(std::initializer_list<const char*> lines);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

// A program folder in a temporary folder, with a panel folder and a picture store beside it.
struct TestInstall {
    TestInstall();

    QString path(const QString& name) const { return dir.filePath(name); }
    QString iniPath() const { return path(QStringLiteral("TALMO.INI")); }
    void writeIni(const QByteArray& bytes) const { writeAll(iniPath(), bytes); }
    QByteArray ini() const { return readAll(iniPath()); }

    // A settings file naming both folders, with the given plans and language.
    void writeCatalogue(const QList<FlightPlanEntry>& plans, const QString& language = {}) const;

    // A complete PIX picture in the store whose every pixel is index.
    void writeStorePix(const QString& name, std::uint8_t index) const;

    QTemporaryDir dir;
    QString panel;
    QString store;
};

// A plan whose five pictures are prefix + "_sid.pix", "_star.pix" and so on.
FlightPlanEntry planOf(const QString& name, const QString& prefix);

// The bytes of a complete PIX file whose every pixel is index.
QByteArray pixBytes(std::uint8_t index);

#ifndef _WIN32
#include <sys/resource.h>

// While it lives, every write beyond limit bytes of a file fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};
#endif
