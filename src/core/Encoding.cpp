/*
 * Turns the bytes of text files and file names into QStrings and back. fileText takes off a byte
 * order mark and brings UTF-16 to UTF-8, TextCodec decodes and encodes pieces of what is then
 * held, and fileBytes restores the mark and the encoding for writing. The ANSI side rests on one
 * shared set of code page 932 tables, built on first use and constant from then on. File names
 * take a path of their own, where bytes that are not UTF-8 travel as lone surrogates.
 */
#include "core/Encoding.h"

#include "core/Cp932Table.h"
#include "core/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

bool isAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time: none has its high bit set.
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        // Copied because p need not be aligned for a 64-bit read. The mask is the same in every
        // byte, so byte order does not matter.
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

// The generated tables, unfolded once into direct lookups.
struct Cp932 {
    // The row count must stay within the 64 rows that pairs has room for.
    std::array<std::int8_t, 256> row;           // index into pairs of a lead byte, else -1
    std::array<char16_t, 64 * 256> pairs;       // by row and trail
    std::array<std::uint16_t, 0x10000> encoded; // one byte, or lead << 8 | trail

    Cp932() {
        row.fill(-1);
        pairs.fill(kCp932Invalid);
        encoded.fill('?');
        // Marks the units that have an encoding already, so the first one found wins: single bytes
        // before pairs, then pairs in table order.
        std::array<bool, 0x10000> set{};
        // A lead byte is passed over, since written alone it would be read together with the byte
        // after it.
        for (int b = 0; b < 256; ++b)
            if (ansiCharBytes(static_cast<unsigned char>(b)) == 1 && !set[kCp932Single[b]]) {
                set[kCp932Single[b]] = true;
                encoded[kCp932Single[b]] = std::uint16_t(b);
            }
        for (int r = 0; r < kCp932RowCount; ++r) {
            const Cp932Row& line = kCp932Rows[r];
            row[line.lead] = std::int8_t(r);
            for (int t = line.first; t <= line.last; ++t) {
                const char16_t u = line.units[t - line.first];
                // Row 2 with trail 0x40 lands at 2 * 256 + 64 = 576. Every pair is decoded, even
                // one whose unit already has another encoding.
                pairs[std::size_t(r * 256 + t)] = u;
                if (!set[u]) {
                    set[u] = true;
                    encoded[u] = std::uint16_t(line.lead << 8 | t);
                }
            }
        }
        // Must come last, as these entries overwrite what the inverse of the decoding gave.
        for (int i = 0; i < kCp932ExtraCount; ++i)
            encoded[kCp932Extra[i].unit] = kCp932Extra[i].bytes;
    }

    // Decodes bytes into out, which has room for one unit a byte; the end of what it wrote.
    char16_t* decode(QByteArrayView bytes, char16_t* out) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto* const end = p + bytes.size();
        while (p < end) {
            const int r = row[*p];
            // A lead byte at the end or before NUL is taken alone, so a NUL is not swallowed as a
            // trail. Each unit uses up one or two bytes, which is why one unit a byte is room
            // enough.
            if (r >= 0 && end - p > 1 && p[1] != 0) {
                *out++ = pairs[std::size_t(r * 256 + p[1])];
                p += 2;
            } else {
                *out++ = kCp932Single[*p++];
            }
        }
        return out;
    }

    QByteArray encode(QStringView text) const {
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        for (const QChar c : text) {
            const std::uint16_t e = encoded[c.unicode()];
            // The high byte goes first: 0x8140 is written as 0x81, 0x40.
            if (e > 0xFF)
                bytes.append(char(e >> 8));
            bytes.append(char(e & 0xFF));
        }
        return bytes;
    }
};

const Cp932& cp932() {
    // A local static is built once, at the first call, even when threads arrive together.
    static const Cp932 tables;
    return tables;
}

} // namespace

FileText fileText(QByteArray fileBytes) {
    FileText held;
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
        // Without a mark the bytes are kept as they are and encoding keeps its initial value.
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
        // Both UTF-16 kinds go on below, where the held UTF-8 is converted by way of a QString.
        // The encoder writes no mark of its own, so it is put in front: "A" as Utf16LE becomes FF
        // FE 41 00.
        break;
    }
    const bool little = encoding == FileEncoding::Utf16LE;
    QStringEncoder utf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                         QStringEncoder::Flag::Stateless);
    return QByteArray(little ? kUtf16LEMark : kUtf16BEMark) +
           QByteArray(utf16.encode(QString::fromUtf8(held)));
}

namespace {

// The length of the valid UTF-8 sequence at bytes[i] (1 to 4), or 0 when none starts there:
// no overlong form, no surrogate, nothing above U+10FFFF.
int utf8SequenceAt(QByteArrayView bytes, qsizetype i) {
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80)
        return 1;
    int n;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // E0 A0 starts at U+0800, below which two bytes suffice; ED 9F ends at U+D7FF, just before
        // the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off by the end is not read past it.
    if (i + n > bytes.size() || b(i + 1) < low || b(i + 1) > high)
        return 0;
    for (int k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

} // namespace

QString decodeNameBytes(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    qsizetype valid = 0;
    for (int n; valid < bytes.size() && (n = utf8SequenceAt(bytes, valid)) > 0;)
        valid += n;
    if (valid == bytes.size())
        return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = utf8SequenceAt(bytes, i);
        if (n == 0) {
            // Only bytes from 0x80 up fail, so they become U+DC80 to U+DCFF, which valid UTF-8
            // cannot yield. One byte is taken at a time: E3 81 41 gives U+DCE3, U+DC81 and "A".
            name.append(QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        name.append(QString::fromUtf8(bytes.sliced(i, n)));
        i += n;
    }
    return name;
}

QByteArray encodeNameBytes(QStringView name) {
    if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isSurrogate(); }))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype n = codePointUnits(name, i);
        const QChar c = name[i];
        // Tested before the general surrogate case, because a unit that stands for a byte is a
        // lone surrogate too.
        if (n == 1 && isNameByte(c))
            bytes.append(char(c.unicode() - 0xDC00));
        else if (n == 1 && c.isSurrogate())
            bytes.append("\xEF\xBF\xBD"); // a lone surrogate of no name: U+FFFD
        else
            bytes.append(name.sliced(i, n).toUtf8());
        i += n;
    }
    return bytes;
}

QByteArrayView ansiCut(QByteArrayView bytes, qsizetype maxBytes) {
    if (bytes.size() <= maxBytes)
        return bytes;
    // Walks from the start, since a trail byte cannot be told by its value. For 41 81 40 and a
    // limit of 2 the pair would end at 3, so only the first byte is kept.
    qsizetype end = 0;
    while (end < bytes.size()) {
        const qsizetype next = end + ansiCharBytes(static_cast<unsigned char>(bytes[end]));
        if (next > maxBytes)
            break;
        end = next;
    }
    return bytes.first(end);
}

int ansiLength(char32_t c) {
    if (c < 0x80)
        return 1;
    if (c > 0xFFFF)
        return 2; // no pair of surrogates is in the code page
    const Cp932& t = cp932();
    const std::uint16_t e = t.encoded[c];
    char16_t back;
    if (e > 0xFF) {
        const int r = t.row[e >> 8];
        back = r >= 0 ? t.pairs[std::size_t(r * 256 + (e & 0xFF))] : kCp932Invalid;
    } else {
        back = kCp932Single[e];
    }
    // Two is given only to a character whose pair decodes back to it; one that comes back changed,
    // such as one encoded as "?", counts as one.
    return back == c ? (e > 0xFF ? 2 : 1) : 1;
}

// The UTF-8 converters serve UTF-16 files as well, because fileText holds those as UTF-8. For ANSI
// the tables are built here, ahead of the first conversion.
TextCodec::TextCodec(FileEncoding encoding)
    : encoding_(encoding), decoder_(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless),
      encoder_(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless) {
    if (encoding_ == FileEncoding::Ansi)
        cp932();
}

QString TextCodec::decode(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (encoding_ != FileEncoding::Ansi)
        return decoder_.decode(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(cp932().decode(bytes, begin) - begin);
    return text;
}

// Assigns text only when the decoded value differs, so an unchanged string keeps its buffer. Up to
// 256 units are decoded on the stack.
void TextCodec::decodeInto(QByteArrayView bytes, QString& text) {
    if (isAscii(bytes)) {
        if (text.size() != bytes.size() || text != QLatin1StringView(bytes))
            text = QString::fromLatin1(bytes);
        return;
    }
    QVarLengthArray<char16_t, 256> buffer;
    char16_t* end;
    if (encoding_ == FileEncoding::Ansi) {
        buffer.resize(bytes.size());
        end = cp932().decode(bytes, buffer.data());
    } else {
        buffer.resize(decoder_.requiredSpace(bytes.size()));
        end = reinterpret_cast<char16_t*>(
            decoder_.appendToBuffer(reinterpret_cast<QChar*>(buffer.data()), bytes));
    }
    const QStringView decoded(buffer.data(), end - buffer.data());
    if (text != decoded)
        text = decoded.toString();
}

QByteArray TextCodec::encode(QStringView text) {
    if (isAscii(text))
        return text.toLatin1();
    if (encoding_ != FileEncoding::Ansi)
        return encoder_.encode(text);
    return cp932().encode(text);
}

std::optional<QString> TextCodec::firstUnencodable(QStringView text) {
    if (isAscii(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = codePointUnits(text, i);
        const QStringView c = text.sliced(i, n);
        // A round trip finds both what has no encoding and what a best fit would turn into another
        // character. A surrogate pair is tested and returned whole.
        if (c.front().unicode() >= 0x80 && decode(encode(c)) != c)
            return c.toString();
        i += n;
    }
    return std::nullopt;
}
