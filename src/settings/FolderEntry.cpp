#include "settings/FolderEntry.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Text.h"

#include <QDir>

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
    // A relative entry means the folder that passed the test, whatever the working folder at
    // the next start.
    if (QDir::isRelativePath(folder))
        folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(folder));
    if (folder.size() > 1 && folder.endsWith(platform::separator()))
        folder.chop(1);
    return folder;
}
