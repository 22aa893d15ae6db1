/*
 * Hides what differs between systems: path separators, network paths and the 8-bit encoding of
 * text files. Conversion tests for ASCII first and uses the Qt converters only for the rest. These
 * are stateless, so one codec can take unrelated values in turn without a broken character at the
 * end of one affecting the next.
 */
#include "Platform.h"

#include <QCoreApplication>
#include <QDir>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

QChar separator() {
#ifdef _WIN32
    return u'\\';
#else
    return u'/';
#endif
}

QString joinPath(const QString& dir, const QString& name) {
    return dir + separator() + name;
}

QString displayPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool isBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\'))
        return false;
#ifdef _WIN32
    // On Windows a colon makes "C:x" a path on a drive and "a:b" a stream of the file a.
    if (name.contains(u':'))
        return false;
#endif
    return true;
}

bool isNetworkPath(const QString& path) {
    if (path.startsWith(u"\\\\"))
        return true;
#ifdef _WIN32
    if (path.startsWith(u"//"))
        return true;
#endif
    return false;
}

const char* ansiEncodingName() {
#ifdef _WIN32
    return "System";
#else
    return "windows-31j";
#endif
}

#ifdef _WIN32
int ansiCharBytes(unsigned char b) {
    return IsDBCSLeadByte(b) ? 2 : 1;
}
#endif

#ifdef _WIN32
AnsiCodec::AnsiCodec()
    : decoder_(QStringDecoder::System, QStringDecoder::Flag::Stateless),
      encoder_(QStringEncoder::System, QStringEncoder::Flag::Stateless) {
}
#else
AnsiCodec::AnsiCodec()
    : decoder_(ansiEncodingName(), QStringDecoder::Flag::Stateless),
      encoder_(ansiEncodingName(), QStringEncoder::Flag::Stateless) {
}
#endif

bool isAscii(QByteArrayView bytes) {
    // char may be signed: without the cast, 0x83 would compare as -125 and pass for ASCII.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString AnsiCodec::decode(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decoder_.decode(bytes);
}

// The first pass adds up the room each part may need plus a terminator; the second fills it part
// by part. "AB" and "C" become A B 0 C 0, the first text viewing units 0 to 1 and the second unit
// 3. Each text keeps the whole buffer alive.
void AnsiCodec::decodeShared(const std::vector<QByteArrayView>& parts, QString* const* out) {
    qsizetype room = 0;
    for (QByteArrayView p : parts)
        room += decoder_.requiredSpace(p.size()) + 1;
    QString buffer(room, Qt::Uninitialized);
    QString::DataPointer& shared = buffer.data_ptr();
    char16_t* const base = shared.data();
    char16_t* at = base;
    for (size_t i = 0; i < parts.size(); ++i) {
        const QByteArrayView p = parts[i];
        if (p.isEmpty()) {
            *out[i] = QString();
            continue;
        }
        char16_t* const begin = at;
        // Gathers the bits of all bytes, so one test after the loop finds any non-ASCII byte: 0x41
        // | 0x83 = 0xC3.
        unsigned char high = 0;
        for (char c : p) {
            high |= static_cast<unsigned char>(c);
            *at++ = char16_t(static_cast<unsigned char>(c));
        }
        if (high >= 0x80) // not ASCII after all: decode it properly over the copy
            at = reinterpret_cast<char16_t*>(
                decoder_.appendToBuffer(reinterpret_cast<QChar*>(begin), p));
        *at++ = u'\0'; // every text stays terminated, as QString expects of its buffer
        // A view of the shared buffer that holds a reference of its own to it.
        QString::DataPointer view = shared;
        view.ptr = begin;
        // at is already past the terminator, which the size leaves out.
        view.size = at - 1 - begin;
        *out[i] = QString(std::move(view));
    }
}

QByteArray AnsiCodec::encode(QStringView text) {
    if (isAscii(text))
        return text.toLatin1();
    return encoder_.encode(text);
}

QByteArrayView ansiCut(QByteArrayView bytes, qsizetype maxBytes) {
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = 0;
    // Walks from the start because a second byte can look like ASCII: in CP932, 41 83 5C 42 cut to
    // 2 bytes gives only 41, as the next character would end at 3. Since next may not pass
    // maxBytes, which is below the size here, a lone lead byte at the end cannot carry end beyond
    // the data.
    while (end < bytes.size()) {
        const qsizetype next = end + ansiCharBytes(static_cast<unsigned char>(bytes[end]));
        if (next > maxBytes)
            break;
        end = next;
    }
    return bytes.first(end);
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
