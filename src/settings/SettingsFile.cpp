#include "settings/SettingsFile.h"

#include "core/Encoding.h"
#include "settings/Profile.h"

namespace {

// The settings file's text; a missing file gives NoFile, any other failure Unreadable.
SettingsFileStatus readSettingsText(const QString& path, platform::HeldText& text) {
    FileRead file = readFile(path, kSettingsFileLimit);
    switch (file.status) {
    case ReadStatus::Ok:
        text = platform::heldText(std::move(file.bytes));
        return SettingsFileStatus::Ok;
    case ReadStatus::NoFile:
        return SettingsFileStatus::NoFile;
    case ReadStatus::TooLarge:
    case ReadStatus::Unreadable:
        break;
    }
    return SettingsFileStatus::Unreadable;
}

} // namespace

SettingsFileStatus loadSettingsFile(const QString& path, Settings& settings) {
    platform::HeldText text;
    const SettingsFileStatus status = readSettingsText(path, text);
    if (status == SettingsFileStatus::Ok)
        readSettings(std::move(text.bytes), text.encoding, settings);
    return status;
}

SettingsFileStatus loadCommonSettings(const QString& path, Settings& settings) {
    platform::HeldText text;
    const SettingsFileStatus status = readSettingsText(path, text);
    if (status == SettingsFileStatus::Ok)
        readCommonSettings(std::move(text.bytes), text.encoding, settings);
    return status;
}

SettingsFileStatus rewriteSettingsFile(const QString& path, const Settings& settings,
                                       const QList<FlightPlanEntry>& plans) {
    return writeFileAtomic(path, settingsFileBytes(settings, plans))
               ? SettingsFileStatus::Ok
               : SettingsFileStatus::WriteFailed;
}

SettingsFileStatus
editSettingsFile(const QString& path,
                 const std::function<bool(ProfileDocument&, platform::TextCodec&)>& edit) {
    platform::HeldText text;
    const SettingsFileStatus read = readSettingsText(path, text);
    if (read != SettingsFileStatus::Ok && read != SettingsFileStatus::NoFile)
        return read;
    ProfileDocument doc(std::move(text.bytes), text.encoding);
    platform::TextCodec codec(text.encoding);
    if (!edit(doc, codec))
        return SettingsFileStatus::Refused;
    return writeFileAtomic(path, platform::fileBytes(text.encoding, doc.toBytes()))
               ? SettingsFileStatus::Ok
               : SettingsFileStatus::WriteFailed;
}
