/*
 * Tests, reads and replaces files through Qt, reporting failure only by the return value. Both
 * writers fill a QSaveFile, which holds the new content in a temporary file until commit() renames
 * it over the target.
 */
#include "Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool isOrdinaryFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile();
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes) {
    QFile file(path);
    // Unbuffered, so that a bounded read asks the system for no more than maxBytes.
    const QIODevice::OpenMode mode =
        maxBytes < 0 ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Unbuffered;
    if (!file.open(mode))
        return std::nullopt;
    // A negative maxBytes means no limit. With a limit of 4, a 10-byte file gives its first 4
    // bytes and no sign that more follow.
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    // A failed read can give the same empty array as an empty file; only error() tells them apart.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool writeFileWhole(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() alone misses a short write (a full disk): flush() reports it.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool copyFileWhole(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        // A read may give fewer bytes than the chunk holds, so only n bytes are written. Zero is
        // the end of the file, a negative n a failure.
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(chunk.constData(), n) != n || !out.flush()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
