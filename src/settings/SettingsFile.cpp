/*
 * Loads, rewrites and edits the settings file, and turns the results of the file functions into
 * SettingsFileStatus. Reads go through readSettingsText, which gives the text with its encoding;
 * writes go through writeFileAtomic and writeStatus. A load fills a Settings, whereas an edit
 * works on a ProfileDocument made from the file as it is now and touches no Settings, so a caller
 * that holds one has to bring it up to date itself. setFolders and setLanguage are such edits.
 */
#include "settings/SettingsFile.h"

#include "core/Encoding.h"
#include "settings/Profile.h"

namespace {

// The settings file's text; a missing file gives NoFile, any other failure Unreadable.
SettingsFileStatus readSettingsText(const QString& path, FileText& text) {
    FileRead file = readFile(path, kSettingsFileLimit);
    switch (file.status) {
    case ReadStatus::Ok:
        text = fileText(std::move(file.bytes));
        return SettingsFileStatus::Ok;
    case ReadStatus::NoFile:
        return SettingsFileStatus::NoFile;
    case ReadStatus::TooLarge:
    case ReadStatus::Unreadable:
        break;
    }
    return SettingsFileStatus::Unreadable;
}

// NotDurable stays apart from Failed because the new file is then already in place: a caller has
// to treat the change as made.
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

SettingsFileStatus loadSettingsFile(const QString& path, Settings& settings, SettingsPart part) {
    FileText text;
    const SettingsFileStatus status = readSettingsText(path, text);
    if (status != SettingsFileStatus::Ok)
        return status;
    if (part == SettingsPart::CommonOnly)
        readCommonSettings(std::move(text.bytes), text.encoding, settings);
    else
        readSettings(std::move(text.bytes), text.encoding, settings);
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
    // NoFile goes on with the text still empty, so the edit starts a new file. Unreadable has to
    // end here, or the write below would replace a file whose content was never seen.
    if (read != SettingsFileStatus::Ok && read != SettingsFileStatus::NoFile)
        return read;
    ProfileDocument doc(std::move(text.bytes), text.encoding);
    TextCodec codec(text.encoding);
    if (!edit(doc, codec))
        return SettingsFileStatus::Refused;
    // Only text.bytes was moved into doc, so text.encoding still holds the encoding that was read.
    return writeStatus(writeFileAtomic(path, fileBytes(text.encoding, doc.toBytes())));
}

SettingsEdit setFolders(const QString& path, const std::optional<QString>& panel,
                        const std::optional<QString>& backup) {
    const std::pair<CommonKey, const std::optional<QString>*> folders[] = {
        {CommonKey::Panel, &panel}, {CommonKey::Backup, &backup}};
    SettingsEdit result;
    result.status = editSettingsFile(path, [&](ProfileDocument& doc, TextCodec& codec) {
        // Both values are checked before either is set; when both are bad, PANEL is the one told.
        // *folder is the optional, **folder the path in it.
        for (const auto& [key, folder] : folders) {
            if (!*folder)
                continue;
            if (const std::optional<QString> bad = codec.firstUnencodable(**folder)) {
                result.unstorableValue = **folder;
                result.unstorableCharacter = *bad;
                return false;
            }
        }
        for (const auto& [key, folder] : folders)
            if (*folder)
                doc.setValue(kCommonSection, commonKey(key), **folder, codec);
        return true;
    });
    return result;
}

SettingsFileStatus setLanguage(const QString& path, bool english) {
    return editSettingsFile(path, [&](ProfileDocument& doc, TextCodec& codec) {
        doc.setValue(kCommonSection, commonKey(CommonKey::Language),
                     languageValue(english).toString(), codec);
        return true;
    });
}
