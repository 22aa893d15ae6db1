// The platform on Windows: its file calls, locks and console.
#include "core/Platform.h"

#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/PlatformShared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// Writes bytes to a file or pipe as they are.
bool writeBytes(std::FILE* to, QByteArrayView bytes) {
    // The C runtime would write every "\n" as "\r\n".
    if (std::fflush(to) != 0 || _setmode(_fileno(to), _O_BINARY) == -1)
        return false;
    return std::fwrite(bytes.data(), 1, size_t(bytes.size()), to) == size_t(bytes.size());
}

} // namespace

namespace platform {

// Backslash, though nameSeparators() accepts a slash and a colon as well.
QChar separator() {
    return u'\\';
}

// Looks only at the text and asks nothing of the system. Both spellings count because Qt writes
// paths with forward slashes: "//server/share" is the same place as "\\server\share".
bool isNetworkPath(const QString& path) {
    return path.startsWith(u"\\\\") || path.startsWith(u"//");
}

const char* windowlessPlatform() {
    return "";
}

// argc and argv go unused: on Windows argv holds the ANSI code page's version of the command line,
// which loses characters outside it, while Qt reads the Unicode one. A QCoreApplication must exist
// before this is called.
QStringList arguments(int, char**) {
    return QCoreApplication::arguments();
}

// GetConsoleMode succeeds only on a console handle, so it tells a console from a redirected file
// or pipe. A console gets UTF-16 directly, whatever its code page; anything else gets UTF-8 bytes.
bool writeText(std::FILE* to, const QString& text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(to)));
    if (DWORD mode = 0; handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        // WriteConsoleW goes past the stdio buffer, so text still waiting there must go out first
        // or it would appear after this one.
        if (std::fflush(to) != 0)
            return false;
        const auto* next = reinterpret_cast<const wchar_t*>(text.utf16());
        for (qsizetype left = text.size(); left > 0;) {
            DWORD written = 0;
            // Long texts go out in pieces: 20000 units are asked for as 8192, 8192 and 3616. The
            // loop advances by what was really written, and a call that writes nothing ends it as
            // a failure instead of repeating forever.
            const auto chunk = DWORD(std::min<qsizetype>(left, 8192));
            if (!WriteConsoleW(handle, next, chunk, &written, nullptr) || written == 0)
                return false;
            next += written;
            left -= qsizetype(written);
        }
        return true;
    }
    return writeBytes(to, text.toUtf8());
}

// Decodes only for a console; a file or pipe gets the given bytes unchanged, with no round trip
// through QString.
bool writeUtf8(std::FILE* to, QByteArrayView utf8) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(to)));
    if (DWORD mode = 0; handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return writeText(to, QString::fromUtf8(utf8));
    return writeBytes(to, utf8);
}

} // namespace platform

// The colon counts because a name may follow a drive directly, as in "C:file".
QStringView sysfile::nameSeparators() {
    return u"/\\:";
}

QString sysfile::windowsFolderWithoutWindir(const platform::Environment&) {
    return {};
}

using platform::FileOp;
using sysfile::injected;
using sysfile::readBounded;
using sysfile::temporaryName;

namespace {

std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Leaves an injected error where GetLastError finds it, so that callers handle it like one from
// the system.
void fail(int error) {
    SetLastError(DWORD(error));
}

// Returns INVALID_HANDLE_VALUE on failure, with the reason in GetLastError. The caller owns the
// handle and closes it.
HANDLE sysOpen(const std::wstring& path, DWORD access, DWORD share, DWORD disposition,
               DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    if (const int e = injected(FileOp::Open)) {
        fail(e);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
}

// Loops because WriteFile may take fewer bytes than offered. No bytes at all is a success without
// any call.
bool writeAll(HANDLE h, QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD n = DWORD(std::min<qsizetype>(left, 1 << 30));
        if (const int e = injected(FileOp::Write)) {
            if (e != platform::kShortWrite)
                return false;
            // An injected short write offers half, but at least one byte so that the loop still
            // ends: 10 bytes go out as 5, 2, 1, 1 and 1.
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

FileRead sysfile::readOrdinaryFile(const QString& path, qint64 limit, BeyondLimit beyond) {
    FileRead result;
    const std::wstring native = nativePath(path);
    // Sharing everything, deletion included, lets others write, rename or replace the file while
    // it is being read. An empty path never reaches the system.
    HANDLE h = path.isEmpty()
                   ? INVALID_HANDLE_VALUE
                   : sysOpen(native, GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        // The error is taken before GetFileAttributesW, which would overwrite it.
        const DWORD e = path.isEmpty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        const DWORD attributes = GetFileAttributesW(native.c_str());
        // Opening a folder this way fails with an error that doesn't say it is a folder, so the
        // attributes decide that first.
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        result.status =
            folder ? ReadStatus::NotAFile
            : e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND || e == ERROR_INVALID_NAME
                ? ReadStatus::NoFile
                : ReadStatus::Unreadable;
        return result;
    }
    LARGE_INTEGER size{};
    // Pipes and devices such as NUL open like files but are not disk files; they are turned away
    // before anything is read. An injected fault on a disk file comes out as Unreadable.
    if (injected(FileOp::Stat) || GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        result.status =
            GetFileType(h) != FILE_TYPE_DISK ? ReadStatus::NotAFile : ReadStatus::Unreadable;
        CloseHandle(h);
        return result;
    }
    // readBounded asks for at most 1 << 30 bytes at a time, so n fits a DWORD. A file stating 3
    // bytes, under a larger limit, gets a buffer of 4: the first read fills 3 and the next finds
    // the end without growing it.
    result = readBounded(size.QuadPart, limit, beyond, [h](char* into, qint64 n) -> qint64 {
        DWORD got = 0;
        if (injected(FileOp::Read) || !ReadFile(h, into, DWORD(n), &got, nullptr))
            return -1;
        return got;
    });
    CloseHandle(h);
    return result;
}

// Writes the bytes to a temporary file beside the target, leaving the target itself alone until
// moveIn(). Every early return leaves temp_ empty, which is how moveIn() and the destructor know
// that nothing is staged.
StagedFile::StagedFile(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty())
        return;
    QString targetPath = path;
    const QFileInfo info(path);
    // The file behind a link is the one to replace; moving onto the link's own path would put an
    // ordinary file in its place. A link that leads nowhere has no canonical path and stages
    // nothing.
    if (info.isSymLink()) {
        throughLink_ = true;
        targetPath = canonicalFilePath(path);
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
        // Only a missing file may be created. A missing folder gives ERROR_PATH_NOT_FOUND and ends
        // here, like any other error.
        const DWORD e = GetLastError();
        if (e != ERROR_FILE_NOT_FOUND)
            return;
    } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        return;
    }
    QString tempPath;
    HANDLE h = INVALID_HANDLE_VALUE;
    // CREATE_NEW never opens an existing file, so a name already taken fails with
    // ERROR_FILE_EXISTS and another is tried, 16 at most. Any other error would not go away with a
    // new name.
    for (int attempt = 0; attempt < 16 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath = temporaryName(targetPath);
        h = sysOpen(nativePath(tempPath), GENERIC_WRITE, 0, CREATE_NEW);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return;
    }
    if (h == INVALID_HANDLE_VALUE)
        return;
    // The content is flushed to the disk before moveIn() can give it the target's name; otherwise
    // a power loss could leave that name on incomplete data.
    const bool written = writeAll(h, bytes) && !injected(FileOp::Sync) && FlushFileBuffers(h);
    // CloseHandle comes first in the test so that the handle is closed even when a fault is
    // injected. It must be closed before the deletion below, as it was opened without sharing.
    const bool closed = CloseHandle(h) && !injected(FileOp::Close);
    if (!written || !closed) {
        if (!injected(FileOp::Remove))
            DeleteFileW(nativePath(tempPath).c_str());
        return;
    }
    target_ = targetPath;
    temp_ = tempPath;
}

// Removes a staged file that was never moved in.
StagedFile::~StagedFile() {
    if (!temp_.isEmpty())
        removeFile(temp_);
}

// A move through MOVEFILE_WRITE_THROUGH is on the disk when it returns: the folder needs no sync
// of its own.
bool StagedFile::moveIn() {
    if (temp_.isEmpty())
        return false;
    // Emptying temp_ first hands the file over to this call: the destructor won't touch it again,
    // and a second moveIn() returns false.
    const QString temp = std::exchange(temp_, {});
    if (moveFile(temp, target_) != MoveResult::Moved) {
        removeFile(temp);
        return false;
    }
    if (throughLink_)
        linkSynced_ = !injected(FileOp::SyncFolder);
    return true;
}

MoveResult moveFile(const QString& from, const QString& to) {
    if (const int e = injected(FileOp::Rename)) {
        fail(e);
        return MoveResult::Failed;
    }
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy. A
    // staged file lies in its target's folder, so this doesn't affect it.
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return MoveResult::Moved;
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? MoveResult::NoSource
                                                                  : MoveResult::Failed;
}

bool removeFile(const QString& path) {
    if (const int e = injected(FileOp::Remove)) {
        fail(e);
        return false;
    }
    if (DeleteFileW(nativePath(path).c_str()))
        return true;
    // A file that is already gone counts as removed.
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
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
    // Everything is shared so that a second process can open the file too and learn from the lock,
    // not from a failed open, that it is held.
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
    // As the high half of the offset this gives 0x40000000 * 2^32 = 2^62. Windows allows locking a
    // range past the end of a file, and the file doesn't grow.
    at.OffsetHigh = kLockedByteHigh;
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        // Saved before CloseHandle can change it.
        const DWORD e = GetLastError();
        CloseHandle(h);
        return e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING ? FileLock::Result::HeldElsewhere
                                                                  : FileLock::Result::Failed;
    }
    // Set only on success. The open handle is the lock, so the caller must keep it until it wants
    // to release it.
    handle = reinterpret_cast<long long>(h);
    return FileLock::Result::Acquired;
}

} // namespace

// Gives up any lock already held before trying, so after a failure this object holds none, not
// even the former one.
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

// Closing the handle releases the lock; the lock file itself stays. Does nothing when no lock is
// held.
void FileLock::unlock() {
    if (handle_ != kNone)
        CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kNone)));
}

void FileLock::setHolder(QByteArrayView holder) {
    if (handle_ == kNone)
        return;
    const HANDLE h = reinterpret_cast<HANDLE>(handle_);
    DWORD put = 0;
    // Going back to the start and cutting the file there keeps a shorter holder from leaving the
    // tail of a longer one: "99" after "12345" must not read "99345".
    if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(h))
        WriteFile(h, holder.data(), DWORD(holder.size()), &put, nullptr);
}

QString canonicalFilePath(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

QStringList sysfile::fileNamesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// False as well for a path that doesn't exist or can't be queried.
bool isFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const DWORD attributes = GetFileAttributesW(nativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
