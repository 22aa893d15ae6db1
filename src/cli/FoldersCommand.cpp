// folders: the panel folder and the picture store, shown or set as the options dialog sets them.
#include "cli/CatalogueEdit.h"

#include "core/Platform.h"
#include "settings/FolderEntry.h"

namespace {

// Without options, prints both folders from the loaded settings as tab-separated lines; with
// --panel or --store, checks each entry, writes the new values to the settings file and tells what
// was set. A refused entry ends the command before the settings file is touched, so two options
// are never half applied because one was bad.
constexpr Text2 kPanelSet{u"ﾊﾟﾈﾙﾌｫﾙﾀﾞ: %1", u"Panel folder: %1"};
constexpr Text2 kStoreSet{u"ﾋﾟｸﾁｬｰｽﾄｱ: %1", u"Picture store: %1"};

const QString kPanel = QStringLiteral("panel");
const QString kStore = QStringLiteral("store");

// The setting for the entry of option, or nothing after telling why it is refused.
std::optional<QString> entry(const Context& c, const QString& option, const QString& typed) {
    // typed is what the user gave and what a refusal quotes; the value returned is folderSetting's
    // form of it, which is also what the final message shows.
    const FolderEntryError error = checkFolderEntry(typed);
    if (error == FolderEntryError::None)
        return folderSetting(typed);
    print(stderr,
          QStringLiteral("--%1 %2: %3").arg(option, typed, folderEntryErrorText(error).in(c.english())));
    return std::nullopt;
}

int folders(Context& c, const QCommandLineParser& args) {
    const bool setPanel = args.isSet(kPanel), setStore = args.isSet(kStore);
    if (!setPanel && !setStore) {
        if (!c.loaded())
            return c.notLoaded();
        print(stdout, QStringLiteral("panel\t%1").arg(c.settings.PanelDir));
        print(stdout, QStringLiteral("store\t%1").arg(c.settings.BackupDir));
        return printed(c);
    }
    // Both entries are tested before anything is written, the panel first.
    std::optional<QString> panel, store;
    // The test asks whether entry gave a value at all, not whether the string is empty. An option
    // that wasn't given leaves its optional empty, which setFolders receives as such.
    if (setPanel && !(panel = entry(c, kPanel, args.value(kPanel))))
        return Refused;
    if (setStore && !(store = entry(c, kStore, args.value(kStore))))
        return Refused;
    // Named, not a temporary, so that it lives until the function returns and spans the write
    // below.
    const SettingsChange change(c);
    if (!change.ok())
        return change.status();
    const SettingsEdit edit = setFolders(c.iniPath, panel, store);
    if (edit.status == SettingsFileStatus::Refused) {
        tellUnstorable(c, edit.unstorableValue, edit.unstorableCharacter);
        return Refused;
    }
    const int status = settingsWritten(c, edit.status);
    // NotDurable means the file did change, so the new folders are still reported, but the exit
    // status stays Failed. Any other problem ends here without claiming a change.
    if (status != Done && edit.status != SettingsFileStatus::NotDurable)
        return status;
    QStringList did;
    if (panel)
        did.append(kPanelSet.in(c.english(), {*panel}));
    if (store)
        did.append(kStoreSet.in(c.english(), {*store}));
    print(stdout, did.join(QStringLiteral(", ")));
    const int out = printed(c);
    return status != Done ? status : out;
}

} // namespace

Command foldersCommand() {
    return {"folders",
            "Shows the panel folder and the picture store, or sets them as the options dialog "
            "does (an existing folder, no network path).",
            {},
            {QCommandLineOption(kPanel, QStringLiteral("Sets the panel folder (PANEL)."),
                                QStringLiteral("DIR")),
             QCommandLineOption(kStore, QStringLiteral("Sets the picture store (BACKUP)."),
                                QStringLiteral("DIR"))},
            folders};
}
