#pragma once

// What the system files of the platform (PlatformPosix.cpp, PlatformWindows.cpp) share with
// Platform.cpp, and what each of them gives it. Only those files include it.
#include "core/Files.h"
#include "core/Platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace sysfile {

// The error a test injects into op, 0 for none.
int injected(platform::FileOp op);

// A unique name for a temporary file beside target: kTemporaryPrefix, target's name, a dot and
// a random part.
QString temporaryName(const QString& target);

// readFile without its limit recorded; limit is at least 0.
FileRead readOrdinaryFile(const QString& path, qint64 limit, BeyondLimit beyond);

// The names of the files in folder (of every kind, hidden ones too); empty when it cannot be
// listed.
QStringList fileNamesIn(const QString& folder);

// The characters that separate folders in a path on this system.
QStringView nameSeparators();

// The Windows folder where windir is not set.
QString windowsFolderWithoutWindir(const platform::Environment& env);

// Reads, with readSome (bytes read, 0 at the end, -1 on failure), a file that states its size as
// statedSize: at most limit bytes, or one more to tell a file that is too large. The stated size
// is only a first guess for the buffer, bounded by that.
template <class ReadSome>
FileRead readBounded(qint64 statedSize, qint64 limit, BeyondLimit beyond, ReadSome readSome) {
    FileRead result;
    const qint64 cap = beyond == BeyondLimit::TooLarge ? limit + 1 : limit;
    qint64 room = std::clamp<qint64>(statedSize + 1, 1, std::max<qint64>(cap, 1));
    QByteArray bytes(qsizetype(room), Qt::Uninitialized);
    qint64 got = 0;
    while (got < cap) {
        if (got == room) {
            room = std::min(cap, room * 2);
            bytes.resize(qsizetype(room));
        }
        const qint64 n = readSome(bytes.data() + got, std::min<qint64>(room - got, 1 << 30));
        if (n < 0) {
            result.status = ReadStatus::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (beyond == BeyondLimit::TooLarge && got > limit) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    bytes.resize(qsizetype(got));
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace sysfile
