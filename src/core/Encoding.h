#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

// The 8-bit encoding of the text files this program exchanges ("ANSI" below) is code page 932,
// converted as Windows converts it, on every system.

// Byte length of the character that starts with byte b in the ANSI encoding: 2 for a lead byte.
inline int ansiCharBytes(unsigned char b) {
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}

// True when every byte or character is ASCII, which reads the same in every encoding here.
bool isAscii(QByteArrayView bytes);
bool isAscii(QStringView text);

// File names on systems where a name is bytes: UTF-8, where each byte that is not part of a valid
// UTF-8 sequence stands as one lone surrogate, U+DC80 to U+DCFF for the bytes 0x80 to 0xFF. Every
// name decodes, and encodes back to the same bytes; valid UTF-8 reads as its characters.
QString decodeNameBytes(QByteArrayView bytes);
QByteArray encodeNameBytes(QStringView name);

// True for a character that stands for a byte of a name that is no UTF-8 (see above).
inline bool isNameByte(QChar c) {
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

// The encoding of a text file: the ANSI code page, or a Unicode form that a byte-order mark at
// its start announces (as editors save "UTF-8" and "Unicode" files).
enum class FileEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// A text file as it is held for reading and editing: its bytes without the byte-order mark, in
// the ANSI code page for an ANSI file and in UTF-8 for every Unicode one.
struct FileText {
    FileEncoding encoding = FileEncoding::Ansi;
    QByteArray bytes;
};

// What a file's bytes hold: a file without a mark is ANSI.
FileText fileText(QByteArray fileBytes);

// The bytes of a file in encoding, mark included, for held text.
QByteArray fileBytes(FileEncoding encoding, QByteArray held);

// The longest prefix of bytes of at most maxBytes that ends on a character boundary.
QByteArrayView ansiCut(QByteArrayView bytes, qsizetype maxBytes);

// Bytes that code point c takes once encoded in the ANSI code page: a character the code page
// lacks (that would not come back the same) as one "?" for each of its UTF-16 units.
int ansiLength(char32_t c);

// Converts between held text and QString. One codec serves a whole file; it is cheap for ASCII
// text, which most settings are. ANSI text decodes and encodes as Windows does it: every byte
// sequence decodes (what the code page leaves out as U+30FB, a lead byte at the end or before NUL
// alone), and every character encodes (through the best-fit mappings, else as one "?" for each
// UTF-16 unit).
class TextCodec {
public:
    explicit TextCodec(FileEncoding encoding = FileEncoding::Ansi);

    FileEncoding encoding() const { return encoding_; }
    QString decode(QByteArrayView bytes);
    QByteArray encode(QStringView text);

    // Decodes bytes into text; text that holds that already keeps its string, so that reading a
    // file again allocates only for what changed.
    void decodeInto(QByteArrayView bytes, QString& text);

    // The first character of text that the encoding cannot hold (encoded and decoded again, it
    // would not come back the same); nullopt when it holds all of them.
    std::optional<QString> firstUnencodable(QStringView text);

private:
    FileEncoding encoding_;
    QStringDecoder decoder_; // UTF-8 only
    QStringEncoder encoder_;
};

