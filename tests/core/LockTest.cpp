// Locks the kernel holds: they end with their process, and what a lock file holds keeps nobody
// out.
#include "core/InstanceLock.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Both locks belong to this one process, so the lock must be of a kind that also conflicts between
// two objects of the same process.
TEST(InstanceLock, LivesBesideTheSettingsFileAndTellsItsHolder) {
    TestInstall install;
    const QString lockPath = instanceLockPath(install.iniPath());
    EXPECT_EQ(lockPath, install.path("TALMO.lock"));
    FileLock first, second;
    ASSERT_EQ(acquireInstanceLock(first, install.iniPath(), LockHolder::CommandLine),
              InstanceLock::Acquired);
    EXPECT_EQ(acquireInstanceLock(second, install.iniPath(), LockHolder::Windows),
              InstanceLock::HeldElsewhere);
    // The refused attempt must not have written its own holder into the file.
    EXPECT_EQ(instanceLockHolder(lockPath), LockHolder::CommandLine);
    first.unlock();
    ASSERT_EQ(acquireInstanceLock(second, install.iniPath(), LockHolder::Windows),
              InstanceLock::Acquired);
    EXPECT_EQ(instanceLockHolder(lockPath), LockHolder::Windows);
}

// The content may be empty, garbage, a plain name or 5000 bytes that are no text; whether the lock
// is free never depends on it.
TEST(InstanceLock, ALockFileLeftFromBeforeBlocksNobody) {
    for (const QByteArray& left : {QByteArray(), QByteArray("garbage 4711\n"),
                                   QByteArray("talmo-cli\n"), QByteArray(5000, '\xFF')}) {
        TestInstall install;
        writeAll(install.path("TALMO.lock"), left);
        FileLock lock;
        EXPECT_EQ(acquireInstanceLock(lock, install.iniPath(), LockHolder::Windows),
                  InstanceLock::Acquired)
            << left.left(20).toStdString();
    }
}

TEST(InstanceLock, TheSettingsFilesLeftoversGoOnceItIsHeld) {
    TestInstall install;
    install.writeIni("[COMMON]\r\n");
    // Both names share the prefix and differ in what follows: five lower-case letters and digits
    // here, a longer word with a hyphen in the other. The prefix alone must not be enough to
    // delete a file.
    const QString left = install.path(".talmo-tmp-TALMO.INI.0ab9z");
    const QString notOurs = install.path(".talmo-tmp-TALMO.INI.keep-me");
    writeAll(left, "half");
    writeAll(notOurs, "x");
    FileLock lock;
    ASSERT_EQ(acquireInstanceLock(lock, install.iniPath(), LockHolder::Windows),
              InstanceLock::Acquired);
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(notOurs));
    EXPECT_EQ(install.ini(), "[COMMON]\r\n");
}

#ifndef _WIN32
// A holder killed with SIGKILL frees the lock at once, the panel folder's as the instance lock.
TEST(FileLock, AHolderKilledWithSigkillFreesItAtOnce) {
    TestInstall install;
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        // The child reports through this pipe once it has tried the lock; without it the parent
        // could try first and get it.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch, so no destructor unlocks: the lock can end only with
        // the process.
        if (child == 0) {
            FileLock lock;
            const FileLock::Result r =
                folder ? lock.lockFolder(install.panel, std::chrono::milliseconds(0))
                       : lock.tryLock(install.path("TALMO.lock"));
            // A failure is reported too, so the parent's read ends instead of waiting for a byte.
            const char c = r == FileLock::Result::Acquired ? 'y' : 'n';
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &c, 1);
            for (;;)
                ::pause();
        }
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ASSERT_EQ(c, 'y');
        const auto lock = [&](FileLock& l) {
            return folder ? l.lockFolder(install.panel, std::chrono::milliseconds(0))
                          : l.tryLock(install.path("TALMO.lock"));
        };
        FileLock mine;
        EXPECT_EQ(lock(mine), FileLock::Result::HeldElsewhere);
        ::kill(child, SIGKILL);
        int status = 0;
        // The signal takes effect some time after kill returns. Once the child is reaped its
        // descriptors are closed, so a lock attempt that does not wait must now succeed.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(lock(mine), FileLock::Result::Acquired);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}
#endif

} // namespace
