// The platform on POSIX systems: the file calls, locks and streams of Linux and the like.
#include "core/Platform.h"

#include "core/Encoding.h"
#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/PlatformShared.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QChar separator() {
    return u'/';
}

bool isNetworkPath(const QString& path) {
    return path.startsWith(u"\\\\");
}

const char* windowlessPlatform() {
    return "offscreen";
}

QStringList arguments(int argc, char** argv) {
    QStringList all;
    // Bytes that are no UTF-8 survive as lone surrogates, so nativePath gives back the exact name
    // and writeText prints its original bytes.
    for (int i = 0; i < argc; ++i)
        all.append(decodeNameBytes(argv[i]));
    return all;
}

bool writeText(std::FILE* to, const QString& text) {
    return writeUtf8(to, encodeNameBytes(text));
}

bool writeUtf8(std::FILE* to, QByteArrayView utf8) {
    return std::fwrite(utf8.data(), 1, size_t(utf8.size()), to) == size_t(utf8.size());
}

} // namespace platform

QStringView sysfile::nameSeparators() {
    return u"/\\";
}

QString sysfile::windowsFolderWithoutWindir(const platform::Environment& env) {
    // WINEPREFIX wins over HOME. With only HOME=/home/u the result is
    // /home/u/.wine/drive_c/windows; whether that folder exists is not checked.
    QString prefix = env("WINEPREFIX");
    if (prefix.isEmpty()) {
        const QString home = env("HOME");
        if (home.isEmpty())
            return {};
        prefix = platform::joinPath(home, QStringLiteral(".wine"));
    }
    return platform::joinPath(platform::joinPath(prefix, QStringLiteral("drive_c")),
                              QStringLiteral("windows"));
}

using platform::FileOp;
using sysfile::injected;
using sysfile::readBounded;
using sysfile::temporaryName;

namespace {

// The system calls, each after the test's fault injection; -1 and errno on failure.
int sysOpen(const QByteArray& path, int flags, mode_t mode = 0) {
    if (const int e = injected(FileOp::Open)) {
        errno = e;
        return -1;
    }
    // A signal that interrupts the call is no failure, so it is repeated; the read, write, sync
    // and lock calls below do the same.
    int fd;
    do
        fd = ::open(path.constData(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int sysFstat(int fd, struct stat* st) {
    if (const int e = injected(FileOp::Stat)) {
        errno = e;
        return -1;
    }
    return ::fstat(fd, st);
}

int sysLstat(const QByteArray& path, struct stat* st) {
    if (const int e = injected(FileOp::Stat)) {
        errno = e;
        return -1;
    }
    return ::lstat(path.constData(), st);
}

int sysStat(const QByteArray& path, struct stat* st) {
    if (const int e = injected(FileOp::Stat)) {
        errno = e;
        return -1;
    }
    return ::stat(path.constData(), st);
}

ssize_t sysRead(int fd, char* buf, size_t n) {
    if (const int e = injected(FileOp::Read)) {
        errno = e;
        return -1;
    }
    ssize_t got;
    do
        got = ::read(fd, buf, n);
    while (got < 0 && errno == EINTR);
    return got;
}

ssize_t sysWrite(int fd, const char* buf, size_t n) {
    if (const int e = injected(FileOp::Write)) {
        if (e != platform::kShortWrite) {
            errno = e;
            return -1;
        }
        // A short write stores 5 of 10 bytes. At least 1 byte is kept, because writeAll takes a
        // write of 0 for a failure.
        n = std::max<size_t>(1, n / 2);
    }
    ssize_t put;
    do
        put = ::write(fd, buf, n);
    while (put < 0 && errno == EINTR);
    return put;
}

int sysSync(int fd, FileOp op) {
    if (const int e = injected(op)) {
        errno = e;
        return -1;
    }
    int r;
    do
#ifdef __APPLE__
        r = ::fsync(fd);
#else
        // fdatasync flushes the content and the size needed to read it back, but may leave out
        // such metadata as timestamps. Folders get a full fsync.
        r = op == FileOp::SyncFolder ? ::fsync(fd) : ::fdatasync(fd);
#endif
    while (r != 0 && errno == EINTR);
    return r;
}

int sysClose(int fd) {
    // Unlike the other calls, close is not repeated on EINTR: Linux has released the descriptor by
    // then, and its number may already belong to a file another thread opened.
    const int e = injected(FileOp::Close);
    const int r = ::close(fd); // the descriptor is released whatever the hook says
    if (e) {
        errno = e;
        return -1;
    }
    return r;
}

int sysRename(const QByteArray& from, const QByteArray& to) {
    if (const int e = injected(FileOp::Rename)) {
        errno = e;
        return -1;
    }
    return ::rename(from.constData(), to.constData());
}

int sysUnlink(const QByteArray& path) {
    if (const int e = injected(FileOp::Remove)) {
        errno = e;
        return -1;
    }
    return ::unlink(path.constData());
}

QByteArray nativePath(const QString& path) {
    return encodeNameBytes(path);
}

// Writes all of bytes to fd; false on any failure, a write that stores nothing included.
bool writeAll(int fd, QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One write may store less than it was asked to, so the loop moves on by what was really
        // stored. Pieces of at most 1 GiB stay below what Linux takes in one call.
        const ssize_t put = sysWrite(fd, p, size_t(std::min<qsizetype>(left, 1 << 30)));
        if (put <= 0)
            return false;
        p += put;
        left -= put;
    }
    return true;
}

// Syncs the folder that holds path, so that a rename in it is on the disk. A file system that
// cannot sync folders (EINVAL) has nothing more to do.
bool syncFolderOfNative(const QByteArray& path) {
    // "a.ini" gives ".", "/a.ini" gives "/" and "/d/a.ini" gives "/d".
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.first(slash);
    const int fd = sysOpen(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // errno is judged here, before the close below can overwrite it.
    const bool synced = sysSync(fd, FileOp::SyncFolder) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return synced;
}

} // namespace

FileRead sysfile::readOrdinaryFile(const QString& path, qint64 limit, BeyondLimit beyond) {
    FileRead result;
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. Both matter because the kind of file is known only after
    // the open.
    const int fd = sysOpen(nativePath(path), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is no folder, so the name cannot exist. Any other
        // error, such as EACCES, must not pass for a missing file.
        result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::NoFile
                        : errno == ENXIO                    ? ReadStatus::NotAFile // a socket
                                                            : ReadStatus::Unreadable;
        return result;
    }
    struct stat st {};
    if (sysFstat(fd, &st) != 0) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::NotAFile;
        return result;
    }
    // The size from fstat goes along with the limit, and the content comes through sysRead on the
    // same descriptor, so the file checked is the file read.
    result = readBounded(qint64(st.st_size), limit, beyond, [fd](char* into, qint64 n) {
        return qint64(sysRead(fd, into, size_t(n)));
    });
    ::close(fd);
    return result;
}

// Stages the content in steps: resolve a link, check the target, make the temporary file, write,
// sync and close it. Each early return leaves temp_ empty, so ok() is false and the destructor has
// nothing to remove.
StagedFile::StagedFile(const QString& path, QByteArrayView bytes) {
    QByteArray target = nativePath(path);
    if (target.isEmpty())
        return;
    struct stat st {};
    bool exists = false;
    // lstat looks at the name itself; stat would follow a link and hide it.
    if (sysLstat(target, &st) == 0) {
        if (S_ISLNK(st.st_mode)) { // write where the link points, and keep the link
            throughLink_ = true;
            const QString resolved = canonicalFilePath(path);
            if (resolved.isEmpty()) // a dangling link: the file it names is new
                return;
            target = nativePath(resolved);
            // st described the link until here. The checks and the permissions below need those of
            // the file it points to.
            if (sysStat(target, &st) != 0)
                return;
        }
        exists = true;
    } else if (errno != ENOENT) {
        return; // a failed check is never taken for a missing file
    }
    // A rename asks for write permission on the folder, not on the file replaced, so without this
    // test a read-only file would be overwritten.
    if (exists && (!S_ISREG(st.st_mode) || ::access(target.constData(), W_OK) != 0))
        return;

    // The mask drops the file type bits and keeps the permissions: 0100644 becomes 0644. A new
    // file gets 0666 less the process's umask.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    QByteArray temp;
    int fd = -1;
    // O_EXCL refuses a name that is taken, so nobody else's file is overwritten. Only that case
    // draws another name, up to 16 times; any other error ends the attempt.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = nativePath(temporaryName(decodeNameBytes(target)));
        fd = sysOpen(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return;
    }
    if (fd < 0)
        return;
    // With a umask of 022, a file of mode 0664 would be created as 0644; fchmod restores 0664.
    if (exists)
        ::fchmod(fd, mode); // the mask of new files does not apply to a replacement
    // The content has to be on the disk before moveIn renames the file. Otherwise a power loss
    // could leave the target's name on an empty or partial file.
    const bool written = writeAll(fd, bytes) && sysSync(fd, FileOp::Sync) == 0;
    // sysClose stands first so that the descriptor is closed even when the write failed. A failed
    // close counts as a failed write, since some file systems report write errors only there.
    if (sysClose(fd) != 0 || !written) {
        sysUnlink(temp);
        return;
    }
    // Set only now that the file is complete, as a temp_ that is not empty is what ok() reports.
    target_ = decodeNameBytes(target);
    temp_ = decodeNameBytes(temp);
}

StagedFile::~StagedFile() {
    // After moveIn, or once moved from, temp_ is empty and nothing is removed.
    if (!temp_.isEmpty())
        sysUnlink(nativePath(temp_));
}

bool StagedFile::moveIn() {
    if (temp_.isEmpty())
        return false;
    // Emptying temp_ first ends this object's claim on the file: whatever the rename does, the
    // destructor leaves that name alone, and a second moveIn returns false.
    const QByteArray temp = nativePath(std::exchange(temp_, {}));
    const QByteArray target = nativePath(target_);
    // Within one file system rename replaces the target in one step, so a reader finds the old
    // content or the new, never a mixture.
    if (sysRename(temp, target) != 0) {
        sysUnlink(temp);
        return false;
    }
    // The caller syncs the link's folder, not the file's.
    if (throughLink_)
        linkSynced_ = syncFolderOfNative(target);
    return true;
}

MoveResult moveFile(const QString& from, const QString& to) {
    if (sysRename(nativePath(from), nativePath(to)) == 0)
        return MoveResult::Moved;
    return errno == ENOENT ? MoveResult::NoSource : MoveResult::Failed;
}

bool removeFile(const QString& path) {
    // A file that is already gone counts as removed. errno is looked at only after unlink failed.
    return sysUnlink(nativePath(path)) == 0 || errno == ENOENT;
}

bool syncFolderOf(const QString& path) {
    return syncFolderOfNative(nativePath(path));
}

QString canonicalFilePath(const QString& path) {
    if (path.isEmpty())
        return {};
    // Given a null buffer, realpath allocates the result with malloc, so it has to be freed here
    // once it is decoded. It fails when any part of the path is missing.
    char* resolved = ::realpath(nativePath(path).constData(), nullptr);
    if (!resolved)
        return {};
    const QString canonical = decodeNameBytes(resolved);
    std::free(resolved);
    return canonical;
}

QStringList sysfile::fileNamesIn(const QString& folder) {
    QStringList names;
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    DIR* dir = ::opendir(nativePath(folder).constData());
    if (!dir)
        return names;
    // Every kind of entry is listed, subfolders included. Each name is decoded at once, because
    // the next readdir may overwrite the entry.
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(decodeNameBytes(entry->d_name));
    ::closedir(dir);
    return names;
}

bool isFolder(const QString& path) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as one. This check does not ask the fault
    // hook.
    return !path.isEmpty() && ::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Locks the open descriptor fd without waiting, or closes it.
FileLock::Result lockOpened(int fd, long long& handle) {
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Taken before close, which may change errno. EWOULDBLOCK is how flock says that another
        // open of the file holds the lock.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? FileLock::Result::HeldElsewhere : FileLock::Result::Failed;
    }
    // The lock lasts as long as this descriptor stays open, so the FileLock keeps it.
    handle = fd;
    return FileLock::Result::Acquired;
}

} // namespace

FileLock::Result FileLock::tryLock(const QString& path) {
    // A lock held from before is given up first, even if the new one then cannot be had.
    unlock();
    const int fd =
        sysOpen(nativePath(path), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return Result::Failed;
    struct stat st {};
    // Only an ordinary file will do; a FIFO or device of that name gives Failed.
    if (sysFstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Failed;
    }
    return lockOpened(fd, handle_);
}

// A folder can be locked itself: nothing is made in it.
FileLock::Result FileLock::tryLockFolder(const QString& folder) {
    unlock();
    // Reading rights are enough for flock.
    const int fd = sysOpen(nativePath(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Result::Failed;
    return lockOpened(fd, handle_);
}

void FileLock::unlock() {
    // Closing the descriptor releases the lock, and the lock file stays in place. With handle_
    // back at kNone a second call, such as the destructor's, does nothing.
    if (handle_ != kNone)
        ::close(int(std::exchange(handle_, kNone)));
}

void FileLock::setHolder(QByteArrayView holder) {
    const int fd = int(handle_);
    // Emptied first, or the end of a longer old entry would remain: "TALMO\n" over "talmo-cli\n"
    // would leave "TALMO\ncli\n", which instanceLockHolder reads as Unknown. On a locked folder
    // ftruncate fails and nothing is written.
    if (handle_ == kNone || ::ftruncate(fd, 0) != 0)
        return;
    [[maybe_unused]] const ssize_t put = ::pwrite(fd, holder.data(), size_t(holder.size()), 0);
}
