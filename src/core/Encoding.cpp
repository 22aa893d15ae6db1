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

QString AnsiCodec::decode(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decoder_.decode(bytes);
}

void AnsiCodec::decodeInto(QByteArrayView bytes, QString& text) {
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

QByteArray AnsiCodec::encode(QStringView text) {
    if (isAscii(text))
        return text.toLatin1();
    return encoder_.encode(text);
}

std::optional<QString> AnsiCodec::firstUnencodable(QStringView text) {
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

} // namespace platform
