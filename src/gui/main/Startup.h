#pragma once

#include <QString>

#include <memory>

class QLockFile;
class TalmoApp;
class frmMain;

// Name of the lock that keeps a second instance from starting for the same program folder.
QString instanceLockPath(const QString& programFolder);

enum class InstanceLock {
    Acquired,
    HeldElsewhere, // another live TALMO of this program folder holds it
    Failed,        // the lock file could not be made (an unwritable temporary folder, say)
};

// Tries the instance lock once, without waiting.
InstanceLock acquireInstanceLock(QLockFile& lock);

// Start-up: reads the settings file, tests the folders, builds the palette, settles the language
// and shows the main window. A lock that failed is told once the language is known. Null when
// the program is to end (the reason has been shown).
std::unique_ptr<frmMain> startUp(TalmoApp& app, InstanceLock lock = InstanceLock::Acquired,
                                 const QString& lockPath = {});
