#pragma once

#include "core/Platform.h"
#include "core/Progress.h"
#include "settings/Settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Lines joined with CR LF, each ending with it.
QByteArray crlf(std::initializer_list<const char*> lines);

// Lines in the system's ANSI encoding, each ending with eol.
QByteArray ansiLines(const QStringList& lines, const char* eol = "\r\n");

// A line with each text at its column (1-based); the texts are in column order.
QString columnsLine(std::initializer_list<std::pair<int, QString>> parts);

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

// Records every value a long operation sets, without the clamp of a bar.
class RecordingProgress : public Progress {
public:
    int Value() const override { return value; }
    void setValue(int v) override {
        steps.push_back(v);
        value = v;
    }

    int value = 0;
    std::vector<int> steps;
};

// The steps of a pass over rows rows of width, from 0, then back to 0.
std::vector<int> rowSteps(int width, int rows);

// While it lives, the nth operation op (counted from 1) of the program's file functions fails
// with error; nth 0 fails every one. Error kShortWrite makes a write store half its bytes.
class FailFileOp {
public:
    explicit FailFileOp(platform::FileOp op, int error = 5 /* EIO */, int nth = 1);
    ~FailFileOp();
    FailFileOp(const FailFileOp&) = delete;
    FailFileOp& operator=(const FailFileOp&) = delete;

    // How many operations op were asked for so far.
    int seen() const { return *seen_; }

private:
    std::shared_ptr<int> seen_ = std::make_shared<int>(0);
};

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
