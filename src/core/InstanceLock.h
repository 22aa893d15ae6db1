#pragma once

#include <QString>

class QLockFile;

// Name of the lock that keeps a second TALMO from running on the same program folder.
QString instanceLockPath(const QString& programFolder);

enum class InstanceLock {
    Acquired,
    HeldElsewhere, // another live TALMO of this program folder holds it
    Failed,        // the lock file could not be made (an unwritable temporary folder, say)
};

// Tries the instance lock once, without waiting.
InstanceLock acquireInstanceLock(QLockFile& lock);
