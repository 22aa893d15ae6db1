#include "core/Encoding.h"

#include <QVarLengthArray>

#include <cstdint>
#include <cstring>

namespace platform {

#ifndef _WIN32
const char* ansiEncodingName() {
    return "windows-31j";
}
#endif

bool isAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time: none has its high bit set.
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull)
            return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LEMark[] = "\xFF\xFE";
constexpr char kUtf16BEMark[] = "\xFE\xFF";

int utf8CharBytes(unsigned char b) {
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 1;
}

QStringDecoder decoderFor(FileEncoding e) {
#ifdef _WIN32
    if (e == FileEncoding::Ansi)
        return QStringDecoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
#else
    if (e == FileEncoding::Ansi)
        return QStringDecoder(ansiEncodingName(), QStringDecoder::Flag::Stateless);
#endif
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
}

QStringEncoder encoderFor(FileEncoding e) {
#ifdef _WIN32
    if (e == FileEncoding::Ansi)
        return QStringEncoder(QStringEncoder::System, QStringEncoder::Flag::Stateless);
#else
    if (e == FileEncoding::Ansi)
        return QStringEncoder(ansiEncodingName(), QStringEncoder::Flag::Stateless);
#endif
    return QStringEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
}

} // namespace

HeldText heldText(QByteArray fileBytes) {
    HeldText held;
    const QByteArrayView bytes(fileBytes);
    if (bytes.startsWith(kUtf8Mark)) {
        held.encoding = FileEncoding::Utf8;
        held.bytes = fileBytes.sliced(3);
    } else if (bytes.startsWith(kUtf16LEMark) || bytes.startsWith(kUtf16BEMark)) {
        const bool little = bytes.startsWith(kUtf16LEMark);
        held.encoding = little ? FileEncoding::Utf16LE : FileEncoding::Utf16BE;
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        held.bytes = QString(utf16.decode(bytes.sliced(2))).toUtf8();
    } else {
        held.bytes = std::move(fileBytes);
    }
    return held;
}

QByteArray fileBytes(FileEncoding encoding, QByteArray held) {
    switch (encoding) {
    case FileEncoding::Ansi:
        return held;
    case FileEncoding::Utf8:
        return QByteArray(kUtf8Mark) + held;
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE:
        break;
    }
    const bool little = encoding == FileEncoding::Utf16LE;
    QStringEncoder utf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                         QStringEncoder::Flag::Stateless);
    return QByteArray(little ? kUtf16LEMark : kUtf16BEMark) +
           QByteArray(utf16.encode(QString::fromUtf8(held)));
}

QByteArrayView heldCut(FileEncoding encoding, QByteArrayView held, qsizetype maxBytes) {
    if (encoding == FileEncoding::Ansi)
        return ansiCut(held, maxBytes);
    const bool utf16 = encoding != FileEncoding::Utf8;
    qsizetype end = 0, size = 0;
    while (end < held.size()) {
        const int n = utf8CharBytes(static_cast<unsigned char>(held[end]));
        // In UTF-16 a character of four UTF-8 bytes is a surrogate pair, every other one unit.
        const qsizetype own = utf16 ? (n == 4 ? 4 : 2) : n;
        if (size + own > maxBytes || end + n > held.size())
            break;
        end += n;
        size += own;
    }
    return held.first(end);
}

QByteArrayView ansiCut(QByteArrayView bytes, qsizetype maxBytes) {
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = 0;
    while (end < bytes.size()) {
        const qsizetype next = end + ansiCharBytes(static_cast<unsigned char>(bytes[end]));
        if (next > maxBytes)
            break;
        end = next;
    }
    return bytes.first(end);
}

TextCodec::TextCodec(FileEncoding encoding)
    : encoding_(encoding), decoder_(decoderFor(encoding)), encoder_(encoderFor(encoding)) {
}

QString TextCodec::decode(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decoder_.decode(bytes);
}

void TextCodec::decodeInto(QByteArrayView bytes, QString& text) {
    if (isAscii(bytes)) {
        if (text.size() != bytes.size() || text != QLatin1StringView(bytes))
            text = QString::fromLatin1(bytes);
        return;
    }
    QVarLengthArray<QChar, 256> buffer(decoder_.requiredSpace(bytes.size()));
    QChar* const end = decoder_.appendToBuffer(buffer.data(), bytes);
    const QStringView decoded(buffer.data(), end - buffer.data());
    if (text != decoded)
        text = decoded.toString();
}

QByteArray TextCodec::encode(QStringView text) {
    if (isAscii(text))
        return text.toLatin1();
    return encoder_.encode(text);
}

std::optional<QString> TextCodec::firstUnencodable(QStringView text) {
    if (isAscii(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size();) {
        // One code point: a surrogate pair stays together.
        const qsizetype n =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const QStringView c = text.sliced(i, n);
        if (c.front().unicode() >= 0x80 && decode(encode(c)) != c)
            return c.toString();
        i += n;
    }
    return std::nullopt;
}

} // namespace platform
