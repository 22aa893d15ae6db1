#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The only two ways the program touches its files: one bounded read, one durable write.

enum class ReadStatus {
    Ok,         // bytes holds the file's content
    NoFile,     // the name does not exist, or names no ordinary file (a folder, a FIFO, a device)
    TooLarge,   // an ordinary file of more bytes than the limit
    Unreadable, // it exists, but a stat, open or read failed, whatever the error
};

struct FileRead {
    ReadStatus status = ReadStatus::NoFile;
    QByteArray bytes;

    bool ok() const { return status == ReadStatus::Ok; }
};

// What becomes of the bytes of a file beyond the limit.
enum class BeyondLimit {
    TooLarge, // the file is refused
    Ignored,  // its first limit bytes are read
};

// Reads an ordinary file of at most limit bytes. The file is opened first (without blocking on a
// FIFO) and its kind is asked of the opened descriptor, so nothing can be swapped in between a
// check and the open. Nothing is allocated beyond limit + 1 bytes, whatever the file claims.
FileRead readFile(const QString& path, qint64 limit, BeyondLimit beyond = BeyondLimit::TooLarge);

// Writes bytes into a new file beside path, syncs it, moves it over path and syncs the folder.
// True only once all of that succeeded. Otherwise path holds its old content and no temporary
// file is left. An existing path must be an ordinary file that may be written (a symbolic link is
// followed); its permissions carry over to the new file.
// With FolderSync::Later the folder is not synced (a file moved through a link excepted): the
// caller writes several files into one folder and then syncs it once with syncFolderOf; until
// then the writes do not count.
enum class FolderSync { Now, Later };
bool writeFileAtomic(const QString& path, QByteArrayView bytes,
                     FolderSync folder = FolderSync::Now);

// Syncs the folder that holds path, so that files moved into it are on the disk. False when it
// could not be synced.
bool syncFolderOf(const QString& path);

// True when path names an existing folder.
bool isFolder(const QString& path);
