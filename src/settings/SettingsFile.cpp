#include "settings/SettingsFile.h"

#include "core/Encoding.h"
#include "settings/Profile.h"

namespace {

// The settings file's bytes; a missing file gives NoFile, any other failure Unreadable.
SettingsFileStatus readSettingsBytes(const QString& path, QByteArray& bytes) {
    FileRead file = readFile(path, kSettingsFileLimit);
    switch (file.status) {
    case ReadStatus::Ok:
        bytes = std::move(file.bytes);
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
    QByteArray bytes;
    const SettingsFileStatus status = readSettingsBytes(path, bytes);
    if (status == SettingsFileStatus::Ok)
        readSettings(ProfileDocument(std::move(bytes)), settings);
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
                 const std::function<void(ProfileDocument&, platform::AnsiCodec&)>& edit) {
    QByteArray bytes;
    const SettingsFileStatus read = readSettingsBytes(path, bytes);
    if (read != SettingsFileStatus::Ok && read != SettingsFileStatus::NoFile)
        return read;
    ProfileDocument doc(std::move(bytes));
    platform::AnsiCodec codec;
    edit(doc, codec);
    return writeFileAtomic(path, doc.toBytes()) ? SettingsFileStatus::Ok
                                                : SettingsFileStatus::WriteFailed;
}
