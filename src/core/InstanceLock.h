#pragma once

#include "core/Text.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// A lock that the kernel holds for an open file (flock, LockFileEx): it ends with its process,
// however the process ends, and what a lock file holds never keeps anyone out.
class FileLock {
public:
    enum class Result {
        Acquired,
        HeldElsewhere, // another process (or another FileLock of this one) holds it
        Failed,        // the lock file could not be opened or made, or the system refused
    };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { unlock(); }

    // Opens, or makes, the lock file at path and tries once to lock it, without waiting.
    Result tryLock(const QString& path);
    // Locks the folder itself where the system allows it (elsewhere a lock file in it), trying
    // until it is free or wait has passed.
    Result lockFolder(const QString& folder, std::chrono::milliseconds wait);
    bool locked() const { return handle_ != kNone; }
    void unlock();

    // Writes who holds the lock into the lock file, for the messages of those it keeps out.
    // Only a hint: a holder that is not written keeps nobody out either.
    void setHolder(QByteArrayView holder);

private:
    Result tryLockFolder(const QString& folder);

    static constexpr long long kNone = -1;
    long long handle_ = kNone; // a descriptor, or a HANDLE
};

// The lock that keeps a second TALMO from running on the settings file at iniPath: a file beside
// it. The windows hold it for their whole run, a command that changes what they show while it
// runs.
QString instanceLockPath(const QString& iniPath);

enum class InstanceLock {
    Acquired,
    HeldElsewhere, // another live TALMO of this settings file holds it
    Failed,        // the lock file could not be made (an unwritable program folder, say)
};

// Who holds an instance lock.
enum class LockHolder { Windows, CommandLine, Unknown };

// Tries the instance lock once, without waiting; once it is held, writes self as its holder and
// removes the leftovers of killed writes of the settings file.
InstanceLock acquireInstanceLock(FileLock& lock, const QString& iniPath, LockHolder self);

// Who holds the instance lock at lockPath, as far as its file tells.
LockHolder instanceLockHolder(const QString& lockPath);

// A lock file that cannot be made; %1 is its path.
inline constexpr Text2 kCantMakeLock{
    u"%1 を作成できません。TALMO の二重起動は防げません。",
    u"Can't create %1. TALMO can't keep a second copy from starting."};
