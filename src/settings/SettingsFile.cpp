#include "settings/SettingsFile.h"

#include "core/Encoding.h"
#include "settings/Profile.h"

namespace {

// The settings file's text; a missing file (or a name of no ordinary file) gives NoFile.
SettingsFileStatus readSettingsText(const QString& path, FileText& text) {
    FileRead file = readFile(path, kSettingsFileLimit);
    switch (file.status) {
    case ReadStatus::Ok:
        text = fileText(std::move(file.bytes));
        return SettingsFileStatus::Ok;
    case ReadStatus::NoFile:
    case ReadStatus::NotAFile:
        return SettingsFileStatus::NoFile;
    case ReadStatus::TooLarge:
        return SettingsFileStatus::TooLarge;
    case ReadStatus::Unreadable:
        break;
    }
    return SettingsFileStatus::Unreadable;
}

SettingsFileStatus writeStatus(WriteStatus written) {
    switch (written) {
    case WriteStatus::Ok:
        break;
    case WriteStatus::NotDurable:
        return SettingsFileStatus::NotDurable;
    case WriteStatus::Failed:
        return SettingsFileStatus::WriteFailed;
    }
    return SettingsFileStatus::Ok;
}

} // namespace

SettingsFileStatus loadSettingsFile(const QString& path, Settings& settings) {
    FileText text;
    const SettingsFileStatus status = readSettingsText(path, text);
    if (status == SettingsFileStatus::Ok)
        readSettings(std::move(text.bytes), text.encoding, settings);
    return status;
}

SettingsFileStatus loadCommonSettings(const QString& path, Settings& settings) {
    FileText text;
    const SettingsFileStatus status = readSettingsText(path, text);
    if (status == SettingsFileStatus::Ok)
        readCommonSettings(std::move(text.bytes), text.encoding, settings);
    return status;
}

SettingsFileStatus rewriteSettingsFile(const QString& path, const Settings& settings,
                                       const QList<FlightPlanEntry>& plans) {
    return writeStatus(writeFileAtomic(path, settingsFileBytes(settings, plans)));
}

SettingsFileStatus editSettingsFile(const QString& path,
                                    const std::function<bool(ProfileDocument&, TextCodec&)>& edit) {
    FileText text;
    const SettingsFileStatus read = readSettingsText(path, text);
    if (read != SettingsFileStatus::Ok && read != SettingsFileStatus::NoFile)
        return read;
    ProfileDocument doc(std::move(text.bytes), text.encoding);
    TextCodec codec(text.encoding);
    if (!edit(doc, codec))
        return SettingsFileStatus::Refused;
    return writeStatus(writeFileAtomic(path, fileBytes(text.encoding, doc.toBytes())));
}
