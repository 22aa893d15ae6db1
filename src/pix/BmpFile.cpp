/*
 * Reads uncompressed 4- and 8-bit bitmaps into pixels, and encodes a PixGrid as an 8-bit one. A
 * read first takes a bounded prefix of the file, enough to decode and judge the headers and colour
 * table. Only when an accepted bitmap's rows may reach past that prefix is the file read again, up
 * to the end of its last row. Everything is decoded into a local image that is moved to the
 * caller's on a verdict about the bitmap, so a failed file read leaves the caller's image alone.
 */
#include "pix/BmpFile.h"

#include "pix/DecodeHelpers.h"
#include "pix/PixFile.h"

#include "core/Files.h"
#include "core/Progress.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace {

// File header, the largest information header read and the largest colour table.
constexpr qint64 kHeadBytes = 14 + 40 + 256 * 4;

using Bytes = picture::LittleEndian;

// The colour-table positions of the two pixels of each byte of a 4-bit row, left one first,
// worked out once for every byte value the way the reader is defined: the HexDigitValue of each
// of the byte's two upper-case hexadecimal digits. They are the byte's high and low four bits.
const std::array<std::array<std::uint8_t, 2>, 256>& nibbles() {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 2>, 256> t{};
        for (int b = 0; b < 256; ++b) {
            // Padding to two digits matters for bytes below 16: 5 becomes "05" and gives {0, 5}. A
            // byte of 0x3A gives {3, 10}.
            const QString hex = QString::number(b, 16).toUpper().rightJustified(2, u'0');
            t[size_t(b)] = {std::uint8_t(HexDigitValue(QStringView(hex).first(1))),
                            std::uint8_t(HexDigitValue(QStringView(hex).sliced(1)))};
        }
        return t;
    }();
    return table;
}

bool acceptedBitCount(std::uint16_t bits) {
    return bits == 4 || bits == 8;
}

// Fills image field by field and stops at the first reason to refuse, so later fields keep their
// defaults. Missing bytes read as 0: an empty file has HeaderSize 0, takes the core layout, finds
// a BitCount of 0 and ends as ColorMode.
BmpRead readHeader(const Bytes& in, BmpImage& image) {
    image.FileType = in.u16(0);
    image.FileSize = in.u32(2);
    image.Reserved1 = in.u16(6);
    image.Reserved2 = in.u16(8);
    image.PixelOffset = in.u32(10);
    image.HeaderSize = in.u32(14);
    qint64 table = 0;
    int entryBytes = 0;
    if (image.HeaderSize == 40) {
        // Width and height are signed in this layout: a stored height of 0xFFFFFFFF becomes -1 and
        // is refused below as SizeOutOfRange.
        image.Width = std::int32_t(in.u32(18));
        image.Height = std::int32_t(in.u32(22));
        image.Planes = in.u16(26);
        image.BitCount = in.u16(28);
        if (!acceptedBitCount(image.BitCount))
            return BmpRead::ColorMode;
        image.Compression = in.u32(30);
        if (image.Compression != 0)
            return BmpRead::Compressed;
        image.ImageSize = in.u32(34);
        image.XPixelsPerMeter = in.u32(38);
        image.YPixelsPerMeter = in.u32(42);
        image.ColorsUsed = in.u32(46);
        image.ColorsImportant = in.u32(50);
        table = 54;
        entryBytes = 4;
    } else {
        image.Width = in.u16(18);
        image.Height = in.u16(20);
        image.Planes = in.u16(22);
        image.BitCount = in.u16(24);
        if (!acceptedBitCount(image.BitCount))
            return BmpRead::ColorMode;
        table = 26;
        entryBytes = 3;
    }
    // 16 or 256 entries. The bit count must have been checked by now, as it sets both the shift
    // and the size allocated.
    image.ColorTable.resize(size_t(1) << image.BitCount);
    for (BmpColor& c : image.ColorTable) {
        c.blue = in.u8(table);
        c.green = in.u8(table + 1);
        c.red = in.u8(table + 2);
        c.reserved = entryBytes == 4 ? in.u8(table + 3) : 0;
        table += entryBytes;
    }
    // Multiplied in 64 bits, since two large 32-bit sides would overflow an int. Coming last, this
    // refusal still leaves the header and colour table filled in.
    if (image.Width < 1 || image.Height < 1 || qint64(image.Width) * image.Height > kPictureMaxPixels)
        return BmpRead::SizeOutOfRange;
    return BmpRead::Complete;
}

// For failed reads only: a status of Ok would come out as Unreadable.
BmpRead statusOf(ReadStatus status) {
    return status == ReadStatus::NoFile || status == ReadStatus::NotAFile ? BmpRead::NoFile
                                                                          : BmpRead::Unreadable;
}

} // namespace

void BmpImage::clearPicture() {
    // Width, Height and the other header fields stay as they are.
    ColorTable = {};
    Pixels = {};
}

int HexDigitValue(QStringView text) {
    // Also keeps front() from being called on an empty text.
    if (text.size() != 1)
        return -1;
    const char16_t c = text.front().unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

BmpRead ReadBmpFile(const QString& path, BmpImage& image, Progress& progress) {
    if (path.isEmpty())
        return BmpRead::NoFile;
    // The headers and the colour table first, so that a refused bitmap is not read whole.
    FileRead file = readFile(path, kHeadBytes, BeyondLimit::Ignored);
    if (!file.ok())
        return statusOf(file.status);
    BmpImage read;
    if (const BmpRead header = readHeader(Bytes(file.bytes), read); header != BmpRead::Complete) {
        image = std::move(read);
        return header;
    }

    const qint64 width = read.Width, height = read.Height;
    // Rows are stored in whole bytes, padded to a multiple of 4: 5 pixels of 4 bits are 20 bits,
    // so 3 bytes, stored as 4.
    const qint64 rowBytes = ((width * read.BitCount + 7) / 8 + 3) / 4 * 4;
    const qint64 end = std::min(read.PixelOffset + rowBytes * height, kBmpMaxFileBytes);
    // A first read shorter than its limit already holds the whole file, so a second could add
    // nothing.
    if (file.bytes.size() == kHeadBytes && end > kHeadBytes) {
        file = readFile(path, end, BeyondLimit::Ignored);
        if (!file.ok())
            return statusOf(file.status);
    }
    // Made only after the possible second read, because it points into file.bytes, which that read
    // replaces.
    const Bytes in(file.bytes);

    // Always 256 entries, so any byte is a valid index; a 4-bit bitmap fills the first 16.
    std::array<RgbColor, 256> colours{};
    for (size_t i = 0; i < read.ColorTable.size(); ++i)
        colours[i] = read.ColorTable[i].rgb();
    const auto& pairs = nibbles();
    read.Pixels.assign(size_t(width * height), colours[0]);
    bool moving = true;
    for (qint64 row = 0; row < height; ++row) {
        RgbColor* out = read.Pixels.data() + (height - 1 - row) * width;
        qint64 have = 0;
        // When no byte of the row is there, bytes is null and have is 0, so neither loop below
        // touches it.
        const std::uint8_t* bytes = in.span(read.PixelOffset + row * rowBytes, rowBytes, have);
        // Pixels past the end of the file keep colour 0, as if their bytes were 0.
        if (read.BitCount == 8) {
            for (qint64 x = 0, n = std::min(width, have); x < n; ++x)
                out[x] = colours[bytes[x]];
        } else {
            // Each byte present gives two pixels. With a width of 5, pixel 4 is the high half of
            // byte 2, whose low half is ignored.
            for (qint64 x = 0, n = std::min(width, 2 * have); x < n; ++x)
                out[x] = colours[pairs[bytes[x / 2]][size_t(x % 2)]];
        }
        // Once the bar stands still at its maximum, further steps would only redraw it alike.
        if (moving)
            moving = advanceProgress(progress, width);
    }
    image = std::move(read);
    progress.setValue(0);
    return BmpRead::Complete;
}

QByteArray bmpFileBytes(const PixGrid& grid, const Palette& palette) {
    constexpr std::uint32_t kHeaders = 14 + 40, kTable = 256 * 4;
    constexpr std::uint32_t kRows = std::uint32_t(kPixWidth) * kPixHeight; // 148: no padding
    QByteArray out;
    out.reserve(kHeaders + kTable + kRows);
    // Low byte first, and u32 builds on it low half first: 1078, the offset of the pixels, is
    // written as 36 04 00 00 in hexadecimal.
    const auto u16 = [&](std::uint32_t v) {
        out.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.append("BM");
    u32(kHeaders + kTable + kRows);
    u32(0);
    u32(kHeaders + kTable);
    u32(40);
    u32(kPixWidth);
    u32(kPixHeight);
    u16(1);
    u16(8);
    u32(0);
    u32(kRows);
    u32(2835); // 72 dots an inch
    u32(2835);
    u32(256);
    u32(0);
    for (RgbColor c : palette)
        out.append(char(blueOf(c))).append(char(greenOf(c))).append(char(redOf(c))).append('\0');
    // Bottom row first, to match the positive height written above.
    for (int y = kPixHeight - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(grid.row(y)), kPixWidth);
    return out;
}
