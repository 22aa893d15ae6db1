#pragma once

#include <QString>

#include <memory>

class TalmoApp;
class frmMain;

// Name of the lock that keeps a second instance from starting for the same program folder.
QString instanceLockPath(const QString& programFolder);

// Start-up: reads the settings file, tests the folders, builds the palette, settles the language
// and shows the main window. Null when the program is to end (the reason has been shown).
std::unique_ptr<frmMain> startUp(TalmoApp& app);
