// The one platform file: paths, the system's file calls, and what else differs between systems.
#include "core/Platform.h"

#include "core/Files.h"
#include "core/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

QChar separator() {
#ifdef _WIN32
    return u'\\';
#else
    return u'/';
#endif
}

QString joinPath(const QString& dir, const QString& name) {
    return dir + separator() + name;
}

QString displayPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool isBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
#ifdef _WIN32
    if (name.contains(u':'))
        return false;
#endif
    return true;
}

bool isNetworkPath(const QString& path) {
    if (path.startsWith(u"\\\\"))
        return true;
#ifdef _WIN32
    if (path.startsWith(u"//"))
        return true;
#endif
    return false;
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString environmentVariable(const char* name) {
    return qEnvironmentVariable(name);
}

QString windowsFolder(const Environment& env) {
    if (const QString windir = env("windir"); !windir.isEmpty())
        return windir;
#ifdef _WIN32
    return {};
#else
    QString prefix = env("WINEPREFIX");
    if (prefix.isEmpty()) {
        const QString home = env("HOME");
        if (home.isEmpty())
            return {};
        prefix = joinPath(home, QStringLiteral(".wine"));
    }
    return joinPath(joinPath(prefix, QStringLiteral("drive_c")), QStringLiteral("windows"));
#endif
}

const char* windowlessPlatform() {
#ifdef _WIN32
    return "";
#else
    return "offscreen";
#endif
}

bool writeText(std::FILE* to, const QString& text) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(to)));
    if (DWORD mode = 0; handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        if (std::fflush(to) != 0)
            return false;
        const auto* next = reinterpret_cast<const wchar_t*>(text.utf16());
        for (qsizetype left = text.size(); left > 0;) {
            DWORD written = 0;
            const auto chunk = DWORD(std::min<qsizetype>(left, 8192));
            if (!WriteConsoleW(handle, next, chunk, &written, nullptr) || written == 0)
                return false;
            next += written;
            left -= qsizetype(written);
        }
        return true;
    }
    // The C runtime would write every "\n" as "\r\n".
    if (std::fflush(to) != 0 || _setmode(_fileno(to), _O_BINARY) == -1)
        return false;
#endif
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to) == size_t(bytes.size());
}

bool writeUtf8(std::FILE* to, QByteArrayView utf8) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(to)));
    if (DWORD mode = 0; handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return writeText(to, QString::fromUtf8(utf8));
    if (std::fflush(to) != 0 || _setmode(_fileno(to), _O_BINARY) == -1)
        return false;
#endif
    return std::fwrite(utf8.data(), 1, size_t(utf8.size()), to) == size_t(utf8.size());
}

namespace {

std::function<int(FileOp)>& faultHook() {
    static std::function<int(FileOp)> hook;
    return hook;
}

// The error a test injects into op, 0 for none.
int injected(FileOp op) {
    const auto& hook = faultHook();
    return hook ? hook(op) : 0;
}

} // namespace

void setFaultHook(std::function<int(FileOp)> hook) {
    faultHook() = std::move(hook);
}

} // namespace platform

using platform::FileOp;
using platform::injected;

namespace {

constexpr int kRandomPart = 5;

// A unique name for a temporary file beside target: kTemporaryPrefix, target's name, a dot and
// a random part.
QString temporaryName(const QString& target) {
    static std::atomic<unsigned> counter{0};
    static std::mt19937 random{std::random_device{}()};
    const qsizetype slash = std::max(target.lastIndexOf(u'/'), target.lastIndexOf(u'\\'));
    return target.left(slash + 1) + QString::fromUtf16(kTemporaryPrefix) + target.mid(slash + 1) +
           u'.' +
           QString::number((random() ^ (counter++ * 2654435761u)) % 60466176u, 36)
               .rightJustified(kRandomPart, u'0');
}

// Reads, with readSome (bytes read, 0 at the end, -1 on failure), a file that states its size as
// statedSize: at most limit bytes, or one more to tell a file that is too large. The stated size
// is only a first guess for the buffer, bounded by that.
template <class ReadSome>
FileRead readBounded(qint64 statedSize, qint64 limit, BeyondLimit beyond, ReadSome readSome) {
    FileRead result;
    const qint64 cap = beyond == BeyondLimit::TooLarge ? limit + 1 : limit;
    qint64 room = std::clamp<qint64>(statedSize + 1, 1, std::max<qint64>(cap, 1));
    QByteArray bytes(qsizetype(room), Qt::Uninitialized);
    qint64 got = 0;
    while (got < cap) {
        if (got == room) {
            room = std::min(cap, room * 2);
            bytes.resize(qsizetype(room));
        }
        const qint64 n = readSome(bytes.data() + got, std::min<qint64>(room - got, 1 << 30));
        if (n < 0) {
            result.status = ReadStatus::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (beyond == BeyondLimit::TooLarge && got > limit) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    bytes.resize(qsizetype(got));
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::exchange(other.temp_, {})),
      throughLink_(other.throughLink_), linkSynced_(other.linkSynced_) {
}

WriteStatus writeFileAtomic(const QString& path, QByteArrayView bytes, FolderSync folder) {
    StagedFile file(path, bytes);
    if (!file.moveIn())
        return WriteStatus::Failed;
    if (!file.linkFolderSynced())
        return WriteStatus::NotDurable;
    return folder == FolderSync::Later || syncFolderOf(path) ? WriteStatus::Ok
                                                             : WriteStatus::NotDurable;
}

void removeLeftovers(const QString& folder, const QStringList& targets) {
    const QString prefix = QString::fromUtf16(kTemporaryPrefix);
    QStringList filters;
    for (const QString& target : targets)
        filters.append(prefix + target + QStringLiteral(".*"));
    const QDir dir(folder);
    const QStringList names = dir.entryList(filters, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // Exactly the names temporaryName gives, nothing else that happens to match.
        const qsizetype dot = name.size() - kRandomPart - 1;
        if (dot <= prefix.size() || !name.startsWith(prefix) || name[dot] != u'.' ||
            !targets.contains(QStringView(name).sliced(prefix.size(), dot - prefix.size())))
            continue;
        const QStringView random = QStringView(name).sliced(dot + 1);
        if (!std::all_of(random.begin(), random.end(), [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
            }))
            continue;
        QFile::remove(dir.filePath(name)); // one that cannot be removed stays for the next time
    }
}

#ifndef _WIN32

namespace {

// The system calls, each after the test's fault injection; -1 and errno on failure.
int sysOpen(const QByteArray& path, int flags, mode_t mode = 0) {
    if (const int e = injected(FileOp::Open)) {
        errno = e;
        return -1;
    }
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
#ifdef __APPLE__
    return ::fsync(fd);
#else
    return op == FileOp::SyncFolder ? ::fsync(fd) : ::fdatasync(fd);
#endif
}

int sysClose(int fd) {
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

void sysUnlink(const QByteArray& path) {
    if (injected(FileOp::Remove))
        return;
    ::unlink(path.constData());
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// Writes all of bytes to fd; false on any failure, a write that stores nothing included.
bool writeAll(int fd, QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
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
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.first(slash);
    const int fd = sysOpen(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = sysSync(fd, FileOp::SyncFolder) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return synced;
}

} // namespace

FileRead readFile(const QString& path, qint64 limit, BeyondLimit beyond) {
    FileRead result;
    limit = std::max<qint64>(limit, 0);
    const int fd = sysOpen(nativePath(path), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::NoFile : ReadStatus::Unreadable;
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
        result.status = ReadStatus::NoFile;
        return result;
    }
    result = readBounded(qint64(st.st_size), limit, beyond, [fd](char* into, qint64 n) {
        return qint64(sysRead(fd, into, size_t(n)));
    });
    ::close(fd);
    return result;
}

StagedFile::StagedFile(const QString& path, QByteArrayView bytes) {
    QByteArray target = nativePath(path);
    if (target.isEmpty())
        return;
    struct stat st {};
    bool exists = false;
    if (sysLstat(target, &st) == 0) {
        if (S_ISLNK(st.st_mode)) { // write where the link points, and keep the link
            throughLink_ = true;
            const QString resolved = QFileInfo(path).canonicalFilePath();
            if (resolved.isEmpty()) // a dangling link: the file it names is new
                return;
            target = nativePath(resolved);
            if (sysStat(target, &st) != 0)
                return;
        }
        exists = true;
    } else if (errno != ENOENT) {
        return; // a failed check is never taken for a missing file
    }
    if (exists && (!S_ISREG(st.st_mode) || ::access(target.constData(), W_OK) != 0))
        return;

    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = nativePath(temporaryName(QFile::decodeName(target)));
        fd = sysOpen(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return;
    }
    if (fd < 0)
        return;
    if (exists)
        ::fchmod(fd, mode); // the mask of new files does not apply to a replacement
    const bool written = writeAll(fd, bytes) && sysSync(fd, FileOp::Sync) == 0;
    if (sysClose(fd) != 0 || !written) {
        sysUnlink(temp);
        return;
    }
    target_ = QFile::decodeName(target);
    temp_ = QFile::decodeName(temp);
}

StagedFile::~StagedFile() {
    if (!temp_.isEmpty())
        sysUnlink(nativePath(temp_));
}

bool StagedFile::moveIn() {
    if (temp_.isEmpty())
        return false;
    const QByteArray temp = nativePath(std::exchange(temp_, {}));
    const QByteArray target = nativePath(target_);
    if (sysRename(temp, target) != 0) {
        sysUnlink(temp);
        return false;
    }
    // The caller syncs the link's folder, not the file's.
    if (throughLink_)
        linkSynced_ = syncFolderOfNative(target);
    return true;
}

bool syncFolderOf(const QString& path) {
    return syncFolderOfNative(nativePath(path));
}

bool isFolder(const QString& path) {
    struct stat st {};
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
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? FileLock::Result::HeldElsewhere : FileLock::Result::Failed;
    }
    handle = fd;
    return FileLock::Result::Acquired;
}

} // namespace

FileLock::Result FileLock::tryLock(const QString& path) {
    unlock();
    const int fd =
        sysOpen(nativePath(path), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return Result::Failed;
    struct stat st {};
    if (sysFstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Failed;
    }
    return lockOpened(fd, handle_);
}

// A folder can be locked itself: nothing is made in it.
FileLock::Result FileLock::tryLockFolder(const QString& folder) {
    unlock();
    const int fd = sysOpen(nativePath(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Result::Failed;
    return lockOpened(fd, handle_);
}

void FileLock::unlock() {
    if (handle_ != kNone)
        ::close(int(std::exchange(handle_, kNone)));
}

void FileLock::setHolder(QByteArrayView holder) {
    const int fd = int(handle_);
    if (handle_ == kNone || ::ftruncate(fd, 0) != 0)
        return;
    [[maybe_unused]] const ssize_t put = ::pwrite(fd, holder.data(), size_t(holder.size()), 0);
}

#else // _WIN32

namespace {

std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

void fail(int error) {
    SetLastError(DWORD(error));
}

HANDLE sysOpen(const std::wstring& path, DWORD access, DWORD share, DWORD disposition,
               DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    if (const int e = injected(FileOp::Open)) {
        fail(e);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
}

bool writeAll(HANDLE h, QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD n = DWORD(std::min<qsizetype>(left, 1 << 30));
        if (const int e = injected(FileOp::Write)) {
            if (e != platform::kShortWrite)
                return false;
            n = std::max<DWORD>(1, n / 2);
        }
        DWORD put = 0;
        if (!WriteFile(h, p, n, &put, nullptr) || put == 0)
            return false;
        p += put;
        left -= put;
    }
    return true;
}

} // namespace

FileRead readFile(const QString& path, qint64 limit, BeyondLimit beyond) {
    FileRead result;
    limit = std::max<qint64>(limit, 0);
    const std::wstring native = nativePath(path);
    HANDLE h = path.isEmpty()
                   ? INVALID_HANDLE_VALUE
                   : sysOpen(native, GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = path.isEmpty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        const DWORD attributes = GetFileAttributesW(native.c_str());
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        result.status = (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ||
                         e == ERROR_INVALID_NAME || folder)
                            ? ReadStatus::NoFile
                            : ReadStatus::Unreadable;
        return result;
    }
    LARGE_INTEGER size{};
    if (injected(FileOp::Stat) || GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        result.status =
            GetFileType(h) != FILE_TYPE_DISK ? ReadStatus::NoFile : ReadStatus::Unreadable;
        CloseHandle(h);
        return result;
    }
    result = readBounded(size.QuadPart, limit, beyond, [h](char* into, qint64 n) -> qint64 {
        DWORD got = 0;
        if (injected(FileOp::Read) || !ReadFile(h, into, DWORD(n), &got, nullptr))
            return -1;
        return got;
    });
    CloseHandle(h);
    return result;
}

StagedFile::StagedFile(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty())
        return;
    QString targetPath = path;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        throughLink_ = true;
        targetPath = info.canonicalFilePath();
        if (targetPath.isEmpty())
            return;
    }
    const std::wstring target = nativePath(targetPath);
    if (const int e = injected(FileOp::Stat)) {
        fail(e);
        return; // a failed check is never taken for a missing file
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = GetLastError();
        if (e != ERROR_FILE_NOT_FOUND)
            return;
    } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        return;
    }
    QString tempPath;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath = temporaryName(targetPath);
        h = sysOpen(nativePath(tempPath), GENERIC_WRITE, 0, CREATE_NEW);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return;
    }
    if (h == INVALID_HANDLE_VALUE)
        return;
    const bool written = writeAll(h, bytes) && !injected(FileOp::Sync) && FlushFileBuffers(h);
    const bool closed = CloseHandle(h) && !injected(FileOp::Close);
    if (!written || !closed) {
        if (!injected(FileOp::Remove))
            DeleteFileW(nativePath(tempPath).c_str());
        return;
    }
    target_ = targetPath;
    temp_ = tempPath;
}

StagedFile::~StagedFile() {
    if (!temp_.isEmpty() && !injected(FileOp::Remove))
        DeleteFileW(nativePath(temp_).c_str());
}

// A move through MOVEFILE_WRITE_THROUGH is on the disk when it returns: the folder needs no sync
// of its own.
bool StagedFile::moveIn() {
    if (temp_.isEmpty())
        return false;
    const std::wstring temp = nativePath(std::exchange(temp_, {}));
    if (injected(FileOp::Rename) ||
        !MoveFileExW(temp.c_str(), nativePath(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (!injected(FileOp::Remove))
            DeleteFileW(temp.c_str());
        return false;
    }
    if (throughLink_)
        linkSynced_ = !injected(FileOp::SyncFolder);
    return true;
}

// The moves are written through; only a test's fault stands in for a failed sync.
bool syncFolderOf(const QString&) {
    return !injected(FileOp::SyncFolder);
}

// The byte locked, far beyond what a lock file holds, so that its content can still be read.
constexpr DWORD kLockedByteHigh = 0x40000000;

namespace {

// Opens, or makes, the lock file at path and locks it without waiting.
FileLock::Result lockFile(const QString& path, DWORD attributes, long long& handle) {
    HANDLE h =
        sysOpen(nativePath(path), GENERIC_READ | GENERIC_WRITE,
                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_ALWAYS, attributes);
    if (h == INVALID_HANDLE_VALUE)
        return FileLock::Result::Failed;
    if (injected(FileOp::Stat) || GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return FileLock::Result::Failed;
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD e = GetLastError();
        CloseHandle(h);
        return e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING ? FileLock::Result::HeldElsewhere
                                                                  : FileLock::Result::Failed;
    }
    handle = reinterpret_cast<long long>(h);
    return FileLock::Result::Acquired;
}

} // namespace

FileLock::Result FileLock::tryLock(const QString& path) {
    unlock();
    return lockFile(path, FILE_ATTRIBUTE_NORMAL, handle_);
}

// A folder cannot be locked itself here: a hidden lock file in it stands for it.
FileLock::Result FileLock::tryLockFolder(const QString& folder) {
    unlock();
    return lockFile(platform::joinPath(folder, QStringLiteral(".talmo-lock")),
                    FILE_ATTRIBUTE_HIDDEN, handle_);
}

void FileLock::unlock() {
    if (handle_ != kNone)
        CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kNone)));
}

void FileLock::setHolder(QByteArrayView holder) {
    if (handle_ == kNone)
        return;
    const HANDLE h = reinterpret_cast<HANDLE>(handle_);
    DWORD put = 0;
    if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(h))
        WriteFile(h, holder.data(), DWORD(holder.size()), &put, nullptr);
}

bool isFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const DWORD attributes = GetFileAttributesW(nativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

#endif
