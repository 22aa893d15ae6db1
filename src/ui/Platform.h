#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

// Everything that differs between Windows and the other systems lives here.
namespace platform {

// Path separator of this system ("\" on Windows, "/" elsewhere).
QChar separator();

// dir + separator + name.
QString joinPath(const QString& dir, const QString& name);

// The path as the user expects to read it in a message.
QString displayPath(const QString& path);

// True when name can be joined to a folder: no separator of either system, not "." or "..",
// not empty.
bool isBareFileName(const QString& name);

// True when path names a network share ("\\server\share"; on Windows also "//server").
bool isNetworkPath(const QString& path);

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

    // Decodes parts[i] into *out[i], for many short texts at once: they share one buffer, so
    // that the values of a whole file cost one allocation instead of one each.
    void decodeShared(const std::vector<QByteArrayView>& parts, QString* const* out);

private:
    QStringDecoder decoder_;
    QStringEncoder encoder_;
};

// The longest prefix of bytes of at most maxBytes that ends on a character boundary.
QByteArrayView ansiCut(QByteArrayView bytes, qsizetype maxBytes);

// The folder the program runs from.
QString programFolder();

} // namespace platform
