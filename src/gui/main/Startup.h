#pragma once

#include "core/InstanceLock.h"
#include "settings/Install.h"

#include <QString>

#include <memory>

class QWidget;
class TalmoApp;
class frmMain;

// Start-up: reads the settings file, tests the folders, builds the palette, settles the language,
// finishes an install into the panel folder that was cut short (and says so) and shows the main
// window. A lock that failed is told once the language is known. Null when
// the program is to end (the reason has been shown).
std::unique_ptr<frmMain> startUp(TalmoApp& app, InstanceLock lock = InstanceLock::Acquired,
                                 const QString& lockPath = {});

// Tells the user, once, what became of an install that was cut short.
void tellRecovery(const TalmoApp& app, QWidget* owner, const InstallRecovery& recovery,
                  const QString& panelDir);
