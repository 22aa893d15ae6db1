#pragma once

#include "core/InstanceLock.h"

#include <QString>

#include <memory>

class TalmoApp;
class frmMain;

// Start-up: reads the settings file, tests the folders, builds the palette, settles the language
// and shows the main window. A lock that failed is told once the language is known. Null when
// the program is to end (the reason has been shown).
std::unique_ptr<frmMain> startUp(TalmoApp& app, InstanceLock lock = InstanceLock::Acquired,
                                 const QString& lockPath = {});
