#pragma once

#include "core/Files.h"
#include "core/Text.h"
#include "settings/Settings.h"

#include <functional>
#include <optional>

class ProfileDocument;

// Largest settings or merge file read: a few MiB above what 9999 plans with the longest values
// take.
inline constexpr qint64 kSettingsFileLimit = 16 << 20;

// What became of an operation on the settings file.
enum class SettingsFileStatus {
    Ok,
    NoFile,      // there is no settings file (nothing was written)
    Unreadable,  // it exists but could not be read, or is too large to be one (nothing written)
    WriteFailed, // the new file could not be written whole; the old one is as it was
    NotDurable,  // the new file is in place, but the system could not confirm it is on the disk
    Refused,     // the edit found it could not be made; nothing was written
};

// How much of the settings file a load reads.
enum class SettingsPart {
    Everything,
    CommonOnly, // the COMMON fields, for work that needs no plan; the catalogue is left empty
};

// Reads the settings file at path into every field of settings but IniPath (or only the COMMON
// ones). On any result but Ok, settings is left as it was.
SettingsFileStatus loadSettingsFile(const QString& path, Settings& settings,
                                    SettingsPart part = SettingsPart::Everything);

// Writes the settings file at path anew from the COMMON values of settings and the plans.
SettingsFileStatus rewriteSettingsFile(const QString& path, const Settings& settings,
                                       const QList<FlightPlanEntry>& plans);

// Applies edit to the settings file at path in place, every other line staying as it was, and
// writes it whole, in the encoding it was read in. Only a missing file starts a new one (in the
// ANSI code page); a file that cannot be read is left alone. An edit that gives false is not
// written (Refused).
SettingsFileStatus editSettingsFile(const QString& path,
                                    const std::function<bool(ProfileDocument&, TextCodec&)>& edit);

// A value that holds a character the settings file's encoding cannot hold; %1 is the value, %2
// the character.
inline constexpr Text2 kUnstorable{u"%1 は設定ﾌｧｲﾙに保存できない文字を含んでいます。\n文字: %2",
                                   u"%1 contains a character that the settings file cannot hold.\n"
                                   u"Character: %2"};

// What became of a write of values into the settings file.
struct SettingsEdit {
    SettingsFileStatus status = SettingsFileStatus::Ok;
    // For Refused: the value that holds a character the file's encoding cannot hold, and it.
    QString unstorableValue, unstorableCharacter;
};

// Writes PANEL and BACKUP of COMMON in place, each that is given. Refused, with nothing written,
// when the file's encoding (as it is now: it may have been saved in another since it was read)
// cannot hold one.
SettingsEdit setFolders(const QString& path, const std::optional<QString>& panel,
                        const std::optional<QString>& backup);

// Writes LANGUAGE of COMMON in place: ENGLISH or JAPANESE.
SettingsFileStatus setLanguage(const QString& path, bool english);
