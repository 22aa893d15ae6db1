/*
 * Finds, takes and reads the lock that guards one settings file, and waits for a folder lock.
 * acquireInstanceLock derives the lock's path, tries it once, and only when it is held writes the
 * holder line and clears leftovers. A process kept out can pass the same path to
 * instanceLockHolder to learn who has it.
 */
#include "core/InstanceLock.h"

#include "core/Files.h"
#include "core/Platform.h"

#include <QDir>
#include <QFileInfo>

#include <thread>

namespace {

constexpr QByteArrayView kWindowsHolder = "TALMO\n";
constexpr QByteArrayView kCommandLineHolder = "talmo-cli\n";

} // namespace

FileLock::Result FileLock::lockFolder(const QString& folder, std::chrono::milliseconds wait) {
    // The lock is tried at least once, even with a wait of 0, and Failed returns at once. With 50
    // ms, the tries come near 0, 20, 40 and 60 ms.
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const Result r = tryLockFolder(folder);
        if (r != Result::HeldElsewhere || std::chrono::steady_clock::now() >= until)
            return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

QString instanceLockPath(const QString& iniPath) {
    // The folder of the file itself where the settings file is a link.
    const QFileInfo ini(iniPath);
    // Empty while the settings file does not exist; the folder in iniPath then serves.
    const QString canonical = canonicalFilePath(iniPath);
    const QString folder = canonical.isEmpty() ? ini.absolutePath() : QFileInfo(canonical).path();
    return QDir(folder).filePath(QStringLiteral("TALMO.lock")); // Qt's separators, as folder has
}

InstanceLock acquireInstanceLock(FileLock& lock, const QString& iniPath, LockHolder self) {
    const QString path = instanceLockPath(iniPath);
    switch (lock.tryLock(path)) {
    case FileLock::Result::Acquired:
        break;
    case FileLock::Result::HeldElsewhere:
        return InstanceLock::HeldElsewhere;
    case FileLock::Result::Failed:
        return InstanceLock::Failed;
    }
    lock.setHolder(self == LockHolder::CommandLine ? kCommandLineHolder : kWindowsHolder);
    removeLeftovers(QFileInfo(path).path(), {QFileInfo(iniPath).fileName()});
    return InstanceLock::Acquired;
}

LockHolder instanceLockHolder(const QString& lockPath) {
    // More than 64 bytes reads as TooLarge and so gives Unknown.
    const FileRead held = readFile(lockPath, 64);
    if (held.ok() && held.bytes == kCommandLineHolder)
        return LockHolder::CommandLine;
    if (held.ok() && held.bytes == kWindowsHolder)
        return LockHolder::Windows;
    return LockHolder::Unknown;
}
