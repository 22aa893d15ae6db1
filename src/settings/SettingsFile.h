#pragma once

#include "core/Files.h"
#include "settings/Settings.h"

#include <functional>

class ProfileDocument;

// Largest settings or merge file read: a few MiB above what 9999 plans with the longest values
// take.
inline constexpr qint64 kSettingsFileLimit = 16 << 20;

// What became of an operation on the settings file.
enum class SettingsFileStatus {
    Ok,
    NoFile,      // there is no settings file (nothing was written)
    Unreadable,  // it exists but could not be read (nothing written)
    TooLarge,    // it is larger than kSettingsFileLimit (nothing written)
    WriteFailed, // the new file could not be written whole; the old one is as it was
    NotDurable,  // the new file is in place, but the system could not confirm it is on the disk
    Refused,     // the edit found it could not be made; nothing was written
};

// Reads the settings file at path into every field of settings but IniPath. On any result but
// Ok, settings is left as it was.
SettingsFileStatus loadSettingsFile(const QString& path, Settings& settings);
// The same for the COMMON fields only, for work that needs no plan; the catalogue is left empty.
SettingsFileStatus loadCommonSettings(const QString& path, Settings& settings);

// Writes the settings file at path anew from the COMMON values of settings and the plans.
SettingsFileStatus rewriteSettingsFile(const QString& path, const Settings& settings,
                                       const QList<FlightPlanEntry>& plans);

// Applies edit to the settings file at path in place, every other line staying as it was, and
// writes it whole, in the encoding it was read in. Only a missing file starts a new one (in the
// ANSI code page); a file that cannot be read is left alone. An edit that gives false is not
// written (Refused).
SettingsFileStatus editSettingsFile(const QString& path,
                                    const std::function<bool(ProfileDocument&, TextCodec&)>& edit);
