/*
 * Tests a folder typed by the user and turns an accepted one into the text to store. folderSetting
 * tests nothing itself, so checkFolderEntry has to come first; both trim the entry alike, so the
 * folder stored is the one tested.
 */
#include "settings/FolderEntry.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Text.h"

#include <QDir>

namespace {

constexpr Text2 kEmpty{u"未入力です", u"Input Error."};
constexpr Text2 kNetwork{u"ﾈｯﾄﾜｰｸﾊﾟｽは指定できません", u"Not support Network."};
constexpr Text2 kMissing{u"ﾌｫﾙﾀﾞが存在しません", u"Can't find folder."};

} // namespace

Text2 folderEntryErrorText(FolderEntryError error) {
    switch (error) {
    case FolderEntryError::NetworkPath:
        return kNetwork;
    case FolderEntryError::Missing:
        return kMissing;
    case FolderEntryError::None:
    case FolderEntryError::Empty:
        break;
    }
    return kEmpty;
}

FolderEntryError checkFolderEntry(const QString& entry) {
    const QString trimmed = trimEnd(entry);
    if (trimmed.isEmpty())
        return FolderEntryError::Empty;
    // Comes before isFolder, so an entry recognised as a network path is refused without being
    // looked up.
    if (platform::isNetworkPath(entry))
        return FolderEntryError::NetworkPath;
    if (!isFolder(trimmed))
        return FolderEntryError::Missing;
    return FolderEntryError::None;
}

QString folderSetting(const QString& entry) {
    QString folder = trimEnd(entry);
    // A relative entry means the folder that passed the test, whatever the working folder at
    // the next start.
    if (QDir::isRelativePath(folder))
        folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(folder));
    // Relative entries have native separators by now, so this finds theirs too; the size test
    // keeps a lone "/" from becoming empty.
    if (folder.size() > 1 && folder.endsWith(platform::separator()))
        folder.chop(1);
    return folder;
}
