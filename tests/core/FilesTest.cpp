/*
 * Checks reading with a size limit and atomic replacement of files against a real temporary
 * folder. Each test builds its own TestInstall, puts files in it, calls readFile or
 * writeFileAtomic, and then compares the status, the bytes on disk and often the folder's listing.
 * Failures that a real disk rarely gives are injected through the platform layer's fault hook,
 * directly or through FailFileOp. That hook is shared state, so files are prepared before it is
 * set, and it is cleared before the results are read back.
 */
#include "core/Files.h"
#include "core/Platform.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using platform::FileOp;

// Everything in dir, hidden files included.
QStringList entries(const QString& dir) {
    // Hidden entries count because a leftover temporary file may have a dot name. The list comes
    // sorted by name, so callers can compare it with a fixed list.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// One row of the limit table: content is written to disk and read back with limit and beyond. The
// limit is inclusive: 10 bytes pass a limit of 10, while 11 are refused, or cut to the limit under
// Ignored.
struct ReadCase {
    const char* name;
    QByteArray content;
    qint64 limit;
    BeyondLimit beyond;
    ReadStatus status;
    QByteArray bytes; // when Ok
};

TEST(ReadFile, ReadsOrdinaryFilesUpToTheLimit) {
    const ReadCase cases[] = {
        {"empty", "", 10, BeyondLimit::TooLarge, ReadStatus::Ok, ""},
        {"below the limit", "abc", 10, BeyondLimit::TooLarge, ReadStatus::Ok, "abc"},
        {"at the limit", "abcdefghij", 10, BeyondLimit::TooLarge, ReadStatus::Ok, "abcdefghij"},
        {"one beyond", "abcdefghijk", 10, BeyondLimit::TooLarge, ReadStatus::TooLarge, ""},
        {"beyond, ignored", "abcdefghijk", 4, BeyondLimit::Ignored, ReadStatus::Ok, "abcd"},
        {"limit 0", "a", 0, BeyondLimit::TooLarge, ReadStatus::TooLarge, ""},
        {"limit 0, ignored", "a", 0, BeyondLimit::Ignored, ReadStatus::Ok, ""},
    };
    TestInstall dir;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(dir.path("f"), c.content);
        const FileRead r = readFile(dir.path("f"), c.limit, c.beyond);
        EXPECT_EQ(r.status, c.status);
        // Compared for refused reads too: 11 bytes against a limit of 10 must give no bytes at
        // all, not the first 10.
        EXPECT_EQ(r.bytes, c.bytes);
    }
}

// A reader that sized its buffer from the stated size alone would return nothing here and still
// report Ok, so the content is checked as well as the status.
TEST(ReadFile, AFileLargerThanItsStatedSizeIsReadWhole) {
#ifdef __linux__
    // Files under /proc state a size of 0.
    const FileRead r = readFile(QStringLiteral("/proc/self/status"), 1 << 20);
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_TRUE(r.bytes.contains("Name:"));
#else
    GTEST_SKIP() << "no file that understates its size here";
#endif
}

TEST(ReadFile, OnlyAnOrdinaryFileIsAFile) {
    TestInstall dir;
    ASSERT_TRUE(QDir().mkdir(dir.path("folder")));
    EXPECT_EQ(readFile(dir.path("missing"), 10).status, ReadStatus::NoFile);
    // A missing parent folder and an empty path count as a missing file, not as a read error.
    EXPECT_EQ(readFile(dir.path("missing/below"), 10).status, ReadStatus::NoFile);
    EXPECT_EQ(readFile(QString(), 10).status, ReadStatus::NoFile);
    EXPECT_EQ(readFile(dir.path("folder"), 10).status, ReadStatus::NotAFile);
#ifndef _WIN32
    EXPECT_EQ(readFile(QStringLiteral("/dev/null"), 10).status, ReadStatus::NotAFile);
#else
    EXPECT_EQ(readFile(QStringLiteral("NUL"), 10).status, ReadStatus::NotAFile);
#endif
}

#ifndef _WIN32
TEST(ReadFile, AFifoIsNotAFileAndNeverWaitsForAWriter) {
    TestInstall dir;
    const QString fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Read on a thread of its own, so that a read that waits fails the test instead of hanging it.
    auto result = std::make_shared<std::promise<ReadStatus>>();
    // The future is taken before the thread starts. The detached thread shares ownership of the
    // promise, so it can outlive this test after a timeout without touching freed memory. A future
    // from a promise does not block when destroyed, unlike one from std::async.
    std::future<ReadStatus> status = result->get_future();
    std::thread([fifo, result] { result->set_value(readFile(fifo, 10).status); }).detach();
    ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the read waits on the FIFO";
    EXPECT_EQ(status.get(), ReadStatus::NotAFile);
}
#endif

// The file exists throughout, so NoFile would be a false answer that a caller could take for leave
// to start afresh.
TEST(ReadFile, AFailedCallIsUnreadableNeverMissing) {
    TestInstall dir;
    writeAll(dir.path("f"), "content");
    const std::pair<FileOp, int> faults[] = {
        {FileOp::Open, EACCES}, {FileOp::Open, EIO}, {FileOp::Stat, EIO}, {FileOp::Read, EIO}};
    for (const auto& [op, error] : faults) {
        SCOPED_TRACE(int(op));
        const FailFileOp fail(op, error);
        const FileRead r = readFile(dir.path("f"), 100);
        EXPECT_EQ(r.status, ReadStatus::Unreadable);
        EXPECT_TRUE(r.bytes.isEmpty());
    }
#ifdef __linux__
    // Opens, but every read fails.
    EXPECT_EQ(readFile(QStringLiteral("/proc/self/mem"), 100).status, ReadStatus::Unreadable);
#endif
}

TEST(WriteFileAtomic, WritesANewFileAndReplacesAnOldOneWhole) {
    TestInstall dir;
    const QString path = dir.path("f");
    ASSERT_EQ(writeFileAtomic(path, "first"), WriteStatus::Ok);
    EXPECT_EQ(readAll(path), "first");
    // The old content is far longer than the new: an overwrite in place without truncation would
    // leave a tail of x after the six new bytes.
    writeAll(path, QByteArray(30000, 'x'));
    ASSERT_EQ(writeFileAtomic(path, "second"), WriteStatus::Ok);
    EXPECT_EQ(readAll(path), "second");
    ASSERT_EQ(writeFileAtomic(path, {}), WriteStatus::Ok);
    EXPECT_EQ(readAll(path), "");
    // panel and store are the fixture's own folders; anything else beside f would be a leftover of
    // the writes.
    EXPECT_EQ(entries(dir.dir.path()), (QStringList{"f", "panel", "store"}));
}

#ifndef _WIN32
TEST(WriteFileAtomic, KeepsTheModeOfTheFileItReplaces) {
    TestInstall dir;
    const QString path = dir.path("f");
    writeAll(path, "old");
    // 0604 is an unlikely result of default creation modes, so finding it afterwards shows that it
    // was carried over to the new file.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0604), 0);
    ASSERT_EQ(writeFileAtomic(path, "new"), WriteStatus::Ok);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// Renaming a new file onto the link's own path would turn the link into an ordinary file and leave
// the target old, hence both checks.
TEST(WriteFileAtomic, WritesThroughALinkAndKeepsTheLink) {
    TestInstall dir;
    writeAll(dir.path("real"), "old");
    ASSERT_TRUE(QFile::link(dir.path("real"), dir.path("link")));
    ASSERT_EQ(writeFileAtomic(dir.path("link"), "new"), WriteStatus::Ok);
    EXPECT_TRUE(QFileInfo(dir.path("link")).isSymLink());
    EXPECT_EQ(readAll(dir.path("real")), "new");
}
#endif

TEST(WriteFileAtomic, RefusesWhatIsNoOrdinaryFile) {
    TestInstall dir;
    ASSERT_TRUE(QDir().mkdir(dir.path("folder")));
    EXPECT_EQ(writeFileAtomic(dir.path("folder"), "x"), WriteStatus::Failed);
    EXPECT_TRUE(QFileInfo(dir.path("folder")).isDir());
    EXPECT_EQ(writeFileAtomic(dir.path("missing/f"), "x"), WriteStatus::Failed);
    EXPECT_EQ(writeFileAtomic(QString(), "x"), WriteStatus::Failed);
#ifndef _WIN32
    EXPECT_EQ(writeFileAtomic(QStringLiteral("/dev/null"), "x"), WriteStatus::Failed);
    if (geteuid() != 0) { // root may write any file
        writeAll(dir.path("readonly"), "old");
        // On POSIX a rename needs write permission on the folder, not on the file it replaces, so
        // the refusal has to come from looking at the file's own permissions.
        ASSERT_EQ(chmod(QFile::encodeName(dir.path("readonly")).constData(), 0444), 0);
        EXPECT_EQ(writeFileAtomic(dir.path("readonly"), "new"), WriteStatus::Failed);
        EXPECT_EQ(readAll(dir.path("readonly")), "old");
    }
#endif
}

// A fault hook that fails the nth operation op with error.
std::function<int(FileOp)> failing(FileOp op, int error, int nth = 1) {
    // The count lives in the closure and grows only on calls of op, since the comparison comes
    // first. With nth 2, the first matching call gets 0, the second the error, and the third 0
    // again.
    return [op, error, nth, n = 0](FileOp asked) mutable {
        return asked == op && ++n == nth ? error : 0;
    };
}

// Each failing step of the write: reported, the old file whole, nothing left beside it.
TEST(WriteFileAtomic, AFailedStepKeepsTheOldFileAndLeavesNothingBehind) {
    const std::pair<const char*, std::function<int(FileOp)>> faults[] = {
        {"check", failing(FileOp::Stat, EIO)},
        {"create", failing(FileOp::Open, EACCES)},
        {"write", failing(FileOp::Write, EIO)},
        {"disk full", failing(FileOp::Write, ENOSPC)},
        {"write after a short one",
         [n = 0](FileOp op) mutable {
             // The first write is cut short and the next one fails, so the error strikes when part
             // of the content is already stored.
             return op != FileOp::Write ? 0 : ++n == 1 ? platform::kShortWrite : EIO;
         }},
        {"sync", failing(FileOp::Sync, EIO)},
        {"close", failing(FileOp::Close, EIO)},
        {"rename", failing(FileOp::Rename, EXDEV)},
    };
    TestInstall dir;
    const QString path = dir.path("f");
    for (const auto& [name, hook] : faults) {
        SCOPED_TRACE(name);
        writeAll(path, "old");
        platform::setFaultHook(hook);
        // EXPECT rather than ASSERT: a fatal failure would return from the test with the hook
        // still set, and later tests would run into it.
        EXPECT_EQ(writeFileAtomic(path, "new content"), WriteStatus::Failed);
        platform::setFaultHook({});
        EXPECT_EQ(readAll(path), "old");
        EXPECT_EQ(entries(dir.dir.path()), (QStringList{"f", "panel", "store"}));
    }
}

// The folder is synced after the rename, when the old file is already replaced. The result is
// therefore neither Ok nor Failed, and the new content must be readable.
TEST(WriteFileAtomic, AFolderThatCannotBeSyncedLeavesTheNewFileInPlaceNotDurable) {
    TestInstall dir;
    const QString path = dir.path("f");
    writeAll(path, "old");
    {
        const FailFileOp fail(FileOp::SyncFolder, EIO);
        EXPECT_EQ(writeFileAtomic(path, "new"), WriteStatus::NotDurable);
    }
    EXPECT_EQ(readAll(path), "new"); // in place, but not known to be on the disk
    EXPECT_EQ(entries(dir.dir.path()), (QStringList{"f", "panel", "store"}));
}

TEST(WriteFileAtomic, ShortWritesAreWrittenOnUntilAllIsThere) {
    TestInstall dir;
    const QString path = dir.path("f");
    const QByteArray bytes(100000, 'z');
    {
        const FailFileOp halves(FileOp::Write, platform::kShortWrite, 0);
        EXPECT_EQ(writeFileAtomic(path, bytes), WriteStatus::Ok);
        // Guards against a test that passes without short writes. If each call stores half of what
        // it is given, 100000 bytes still leave about 98 after ten calls.
        EXPECT_GT(halves.seen(), 10);
    }
    EXPECT_EQ(readAll(path), bytes);
}

#ifndef _WIN32
TEST(WriteFileAtomic, AFullDiskIsAFailure) {
    TestInstall dir;
    const QString path = dir.path("f");
    writeAll(path, "old");
    {
        // The limit of 64 bytes lies below the 1000 to be written, so the write cannot complete.
        // The inner scope ends the limit before the checks.
        FileSizeLimit full(64);
        EXPECT_EQ(writeFileAtomic(path, QByteArray(1000, 'n')), WriteStatus::Failed);
    }
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(entries(dir.dir.path()), (QStringList{"f", "panel", "store"}));
}
#endif

} // namespace
