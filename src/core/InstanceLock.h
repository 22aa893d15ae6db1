#pragma once

#include "core/Text.h"

#include <QString>

class QLockFile;

// Name of the lock that keeps a second TALMO from running on the same program folder.
QString instanceLockPath(const QString& programFolder);

enum class InstanceLock {
    Acquired,
    HeldElsewhere, // another live TALMO of this program folder holds it
    Failed,        // the lock file could not be made (an unwritable temporary folder, say)
};

// A lock file that cannot be made; %1 is its path.
inline constexpr Text2 kCantMakeLock{
    u"%1 を作成できません。TALMO の二重起動は防げません。",
    u"Can't create %1. TALMO can't keep a second copy from starting."};

// Tries the instance lock once, without waiting.
InstanceLock acquireInstanceLock(QLockFile& lock);
