#pragma once

#include "core/Text.h"

#include <QString>

// Why a folder typed into the options dialog is refused.
enum class FolderEntryError { None, Empty, NetworkPath, Missing };

// Tests an entry as typed, in this order: empty without its trailing blanks, a network path,
// no existing folder.
FolderEntryError checkFolderEntry(const QString& entry);

// The folder setting for an accepted entry: trailing blanks and then one trailing separator
// removed; a relative entry becomes the absolute path of the folder it names now. A root folder
// that is the separator alone keeps it.
QString folderSetting(const QString& entry);

// What the user is told of a refused entry (error is not None).
Text2 folderEntryErrorText(FolderEntryError error);
