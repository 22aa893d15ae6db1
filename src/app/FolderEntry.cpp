#include "FolderEntry.h"

#include "ui/Files.h"
#include "ui/Platform.h"

namespace {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

} // namespace

FolderEntryError checkFolderEntry(const QString& entry) {
    const QString trimmed = withoutTrailingBlanks(entry);
    if (trimmed.isEmpty())
        return FolderEntryError::Empty;
    if (platform::isNetworkPath(entry))
        return FolderEntryError::NetworkPath;
    if (!isFolder(trimmed))
        return FolderEntryError::Missing;
    return FolderEntryError::None;
}

QString folderSetting(const QString& entry) {
    QString folder = withoutTrailingBlanks(entry);
    if (folder.size() > 1 && folder.endsWith(platform::separator()))
        folder.chop(1);
    return folder;
}
