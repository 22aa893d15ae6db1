/*
 * Builds file contents and folders for tests, and makes file operations fail on demand. The byte
 * builders only return data; TestInstall puts such data in its temporary folder through writeAll.
 * FailFileOp and FileSizeLimit switch a failure on in the constructor and off in the destructor,
 * so the scope of the object bounds it.
 */
#include "support/Fixtures.h"

#include "core/Encoding.h"
#include "pix/Palette.h"
#include "pix/PixFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#endif

QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines)
        out.append(l).append("\r\n");
    return out;
}

QByteArray ansiLines(const QStringList& lines, const char* eol) {
    TextCodec codec;
    QByteArray out;
    for (const QString& l : lines)
        out += codec.encode(l) + eol;
    return out;
}

QString columnsLine(std::initializer_list<std::pair<int, QString>> parts) {
    QString line;
    // Pads up to the column before adding the text, so column 5 after "AB" gets two spaces. A line
    // already past the column is not cut; the text just follows.
    for (const auto& [column, text] : parts)
        line = line.leftJustified(column - 1, u' ') + text;
    return line;
}

QByteArray readAll(const QString& path) {
    // A file that can't be opened fails the test but still gives back empty bytes, so the caller
    // runs on.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT leaves only this function; the calling test goes on unless it checks for the failure
    // itself.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TestInstall::TestInstall() {
    EXPECT_TRUE(dir.isValid());
    panel = path(QStringLiteral("panel"));
    store = path(QStringLiteral("store"));
    QDir().mkpath(panel);
    QDir().mkpath(store);
}

void TestInstall::writeCatalogue(const QList<FlightPlanEntry>& plans,
                                 const QString& language) const {
    Settings s;
    s.PanelDir = panel;
    s.BackupDir = store;
    s.Language = language;
    writeIni(settingsFileBytes(s, plans));
}

void TestInstall::writeStorePix(const QString& name, std::uint8_t index) const {
    writeAll(QDir(store).filePath(name), pixBytes(index));
}

FlightPlanEntry planOf(const QString& name, const QString& prefix) {
    return {name,
            prefix + QStringLiteral("_sid.pix"),
            prefix + QStringLiteral("_star.pix"),
            prefix + QStringLiteral("_ils.pix"),
            prefix + QStringLiteral("_fms1.pix"),
            prefix + QStringLiteral("_fms2.pix")};
}

QByteArray pixBytes(std::uint8_t index) {
    PixGrid grid;
    grid.fill(index);
    return pixFileBytes(InitPalette({}).set.header, grid);
}

std::vector<int> rowSteps(int width, int rows) {
    std::vector<int> steps;
    // For width 148 and 3 rows the steps are 148, 296, 444, 0.
    for (int r = 1; r <= rows; ++r)
        steps.push_back(r * width);
    steps.push_back(0);
    return steps;
}

FailFileOp::FailFileOp(platform::FileOp op, int error, int nth) {
    // The hook holds its own share of the counter, so seen() and the hook count on the same
    // number. Other operations pass with 0 and aren't counted.
    platform::setFaultHook([op, error, nth, seen = seen_](platform::FileOp asked) {
        if (asked != op)
            return 0;
        ++*seen;
        return nth == 0 || *seen == nth ? error : 0;
    });
}

FailFileOp::~FailFileOp() {
    // Leaves no hook at all rather than an earlier one, so these objects are not to be nested.
    platform::setFaultHook({});
}

#ifndef _WIN32
FileSizeLimit::FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    // Lowers only the soft limit, as the destructor could not raise a lowered hard limit again
    // without privileges.
    r.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes back before the signal handler, so no write meets the low limit with the
    // signal active.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
}
#endif
