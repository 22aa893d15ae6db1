/*
 * Tells why a folder entry can't be used, testing for an empty entry, then a network path, then a
 * missing folder, and gives the form of an entry to be stored.
 */
#include "FolderEntry.h"

#include "ui/Files.h"
#include "ui/Platform.h"
#include "ui/Texts.h"

FolderEntryError checkFolderEntry(const QString& entry) {
    const QString trimmed = trimEnd(entry);
    if (trimmed.isEmpty())
        return FolderEntryError::Empty;
    if (platform::isNetworkPath(entry))
        return FolderEntryError::NetworkPath;
    if (!isFolder(trimmed))
        return FolderEntryError::Missing;
    return FolderEntryError::None;
}

QString folderSetting(const QString& entry) {
    QString folder = trimEnd(entry);
    // The size check keeps a lone separator, the root folder, from becoming empty.
    if (folder.size() > 1 && folder.endsWith(platform::separator()))
        folder.chop(1);
    return folder;
}
