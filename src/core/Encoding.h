#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace platform {

// Name of the 8-bit encoding of the text files this program exchanges: the ANSI code page on
// Windows, CP932 elsewhere.
const char* ansiEncodingName();

// Byte length of the character that starts with lead byte b in the ANSI encoding (1 or 2).
#ifdef _WIN32
int ansiCharBytes(unsigned char b);
#else
inline int ansiCharBytes(unsigned char b) {
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}
#endif

// True when every byte or character is ASCII, which reads the same in every encoding here.
bool isAscii(QByteArrayView bytes);
bool isAscii(QStringView text);

// Converts between the file's bytes and text. One codec serves a whole file; it is cheap for
// ASCII text, which most settings are.
class AnsiCodec {
public:
    AnsiCodec();
    QString decode(QByteArrayView bytes);
    QByteArray encode(QStringView text);

    // Decodes bytes into text; text that holds that already keeps its string, so that reading a
    // file again allocates only for what changed.
    void decodeInto(QByteArrayView bytes, QString& text);

    // The first character of text that the encoding cannot hold (encoded and decoded again, it
    // would not come back the same); nullopt when it holds all of them.
    std::optional<QString> firstUnencodable(QStringView text);

private:
    QStringDecoder decoder_;
    QStringEncoder encoder_;
};

// The longest prefix of bytes of at most maxBytes that ends on a character boundary.
QByteArrayView ansiCut(QByteArrayView bytes, qsizetype maxBytes);

} // namespace platform
