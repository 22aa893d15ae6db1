#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The only two ways the program touches its files: one bounded read, one durable write.

enum class ReadStatus {
    Ok,         // bytes holds the file's content
    NoFile,     // the name does not exist
    NotAFile,   // it names no ordinary file: a folder, a FIFO, a device, a socket
    TooLarge,   // an ordinary file of more bytes than the limit
    Unreadable, // it exists, but a stat, open or read failed, whatever the error
};

struct FileRead {
    ReadStatus status = ReadStatus::NoFile;
    QByteArray bytes;
    qint64 limit = 0; // the limit it was read with

    bool ok() const { return status == ReadStatus::Ok; }
    // No ordinary file of that name: none at all, or something else.
    bool noFile() const { return status == ReadStatus::NoFile || status == ReadStatus::NotAFile; }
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

// What became of a write.
enum class WriteStatus {
    Ok,         // the new content is in place and on the disk
    NotDurable, // the new content is in place, but the folder could not be synced: the system
                // did not confirm that the change survives a power loss
    Failed,     // nothing changed: path holds its old content
};

// Writes bytes into a new file beside path, syncs it, moves it over path and syncs the folder.
// Ok only once all of that succeeded; NotDurable when only the folder sync failed. On Failed,
// path holds its old content and no temporary file is left. An existing path must be an ordinary
// file that may be written (a symbolic link is followed); its permissions carry over to the new
// file. The temporary file's name starts with kTemporaryPrefix.
// With FolderSync::Later the folder is not synced (a file moved through a link excepted): the
// caller writes several files into one folder and then syncs it once with syncFolderOf; until
// then the writes do not count.
enum class FolderSync { Now, Later };
WriteStatus writeFileAtomic(const QString& path, QByteArrayView bytes,
                            FolderSync folder = FolderSync::Now);

// The start of the name of every temporary file the program writes: the name of its target
// follows, then a dot and a random part.
inline constexpr char16_t kTemporaryPrefix[] = u".talmo-tmp-";

// A file written whole and synced beside its target, not yet moved over it. Moving it in is a
// rename and nothing more, so several of them can be prepared first and then moved in one after
// the other. Destroyed before it is moved in, it removes its file.
class StagedFile {
public:
    // Writes bytes beside path (the rules of writeFileAtomic); ok() tells whether it was.
    StagedFile(const QString& path, QByteArrayView bytes);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    bool ok() const { return !temp_.isEmpty(); }
    // The file written, and the file it is to replace (where a link points); empty unless ok().
    const QString& stagedPath() const { return temp_; }
    const QString& targetPath() const { return target_; }
    // Moves the file over its target; false (and the file removed) when that failed. The folder
    // is not synced, a target reached through a link excepted: syncFolderOf follows.
    bool moveIn();
    // True when the file was moved through a link and its folder synced, or that sync failed.
    bool linkFolderSynced() const { return linkSynced_; }

private:
    QString target_; // the file moved over: where a link points
    QString temp_;
    bool throughLink_ = false;
    bool linkSynced_ = true;
};

// Syncs the folder that holds path, so that files moved into it are on the disk. False when it
// could not be synced.
bool syncFolderOf(const QString& path);

// True when name is a name that a temporary file of a write of target (a file name) takes.
bool isTemporaryNameOf(QStringView name, QStringView target);

// Renames from over to, as moving a StagedFile in does; the folder is not synced.
enum class MoveResult {
    Moved,
    NoSource, // from is not there; nothing changed
    Failed,   // nothing changed
};
MoveResult moveFile(const QString& from, const QString& to);

// Removes the file at path; true when it is gone (or was never there).
bool removeFile(const QString& path);

// Removes the temporary files that writes of targets (file names) in folder left behind when
// they were ended before their rename, listing the folder once. Only for folders whose writes the
// caller's lock holds.
void removeLeftovers(const QString& folder, const QStringList& targets);

// The absolute path of the file that path names, every link followed; empty when there is none.
QString canonicalFilePath(const QString& path);

// True when path names an existing folder.
bool isFolder(const QString& path);
