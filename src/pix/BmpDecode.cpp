// Bitmaps of every common form: the OS/2 1.x header (12 bytes), the OS/2 2.x header (16 to 64
// bytes), the Windows headers of 40, 52, 56, 108 and 124 bytes; 1, 2, 4, 8, 16, 24 and 32 bits
// per pixel; bit fields; RLE8 and RLE4; rows bottom first or, with a negative height, top first.
#include "pix/DecodeHelpers.h"
#include "pix/PictureDecode.h"

#include <array>
#include <bit>

namespace picture {
namespace {

enum Compression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6,
};

// One channel of a pixel given by a mask: its bits, moved down, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            bits = 32 - std::countl_zero(m) - shift; // from the lowest bit set to the highest
        }
    }
    std::uint8_t of(std::uint32_t pixel) const {
        return bits == 0 ? 0 : channelTo8((pixel & mask) >> shift, bits);
    }
};

struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = Rgb;
    std::uint32_t colorsUsed = 0;
    qint64 tableAt = 0;
    int entryBytes = 4;
    bool masks = false; // the pixels are given by the masks below
    Channel red, green, blue, alpha;
};

bool knownBitCount(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// The header's layout; Unknown for a form not read, Damaged for one cut short or contradictory.
PictureRead readLayout(const LittleEndian& in, Layout& l) {
    const std::uint32_t headerSize = in.u32(14);
    if (in.size() < 18 || in.size() < 14 + qint64(std::min<std::uint32_t>(headerSize, 124)))
        return PictureRead::Damaged;
    const bool windows = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                         headerSize == 108 || headerSize == 124;
    if (headerSize == 12) {
        l.width = in.u16(18);
        l.height = in.u16(20);
        l.bitCount = in.u16(24);
        l.entryBytes = 3;
    } else if (windows || (headerSize >= 16 && headerSize <= 64)) {
        // An OS/2 2.x header shares the Windows fields as far as it goes; the rest count as 0.
        const auto field = [&](qint64 at) { return at + 4 <= 14 + headerSize ? in.u32(at) : 0; };
        l.width = std::int32_t(in.u32(18));
        const std::int32_t height = std::int32_t(in.u32(22));
        l.topDown = height < 0;
        l.height = l.topDown ? -qint64(height) : qint64(height);
        l.bitCount = in.u16(28);
        l.compression = field(30);
        l.colorsUsed = field(46);
        if (!windows && l.compression > Rle4)
            return PictureRead::Unknown; // Huffman 1D, RLE24
    } else {
        return PictureRead::Unknown;
    }
    l.tableAt = 14 + qint64(headerSize);
    if (!knownBitCount(l.bitCount))
        return PictureRead::Unknown;
    switch (l.compression) {
    case Rgb:
        break;
    case Rle8:
    case Rle4:
        if (l.bitCount != (l.compression == Rle8 ? 8 : 4) || l.topDown)
            return PictureRead::Damaged;
        break;
    case BitFields:
    case AlphaBitFields: {
        if (l.bitCount != 16 && l.bitCount != 32)
            return PictureRead::Damaged;
        // The masks stand in the header from 52 bytes on, else right after the 40 bytes.
        const bool inHeader = headerSize >= 52;
        const bool withAlpha = l.compression == AlphaBitFields || headerSize >= 56;
        if (!inHeader) {
            l.tableAt += withAlpha ? 16 : 12;
            if (in.size() < l.tableAt)
                return PictureRead::Damaged;
        }
        l.masks = true;
        l.red = Channel(in.u32(54));
        l.green = Channel(in.u32(58));
        l.blue = Channel(in.u32(62));
        l.alpha = Channel(withAlpha ? in.u32(66) : 0);
        break;
    }
    default:
        return PictureRead::Unknown; // JPEG or PNG inside, CMYK
    }
    if (!l.masks && l.bitCount == 16) {
        l.masks = true; // 5 bits each, the top bit unused
        l.red = Channel(0x7C00);
        l.green = Channel(0x03E0);
        l.blue = Channel(0x001F);
    }
    return PictureRead::Complete;
}

class Canvas {
public:
    Canvas(RgbImage& image, const Layout& l)
        : pixels_(image.Pixels.data()), width_(l.width), height_(l.height), topDown_(l.topDown) {}

    // Pixel x of row r, counted in the file's order of rows.
    void put(qint64 x, qint64 r, RgbColor c) {
        if (x >= 0 && x < width_ && r >= 0 && r < height_)
            pixels_[(topDown_ ? r : height_ - 1 - r) * width_ + x] = c;
    }

private:
    RgbColor* pixels_;
    qint64 width_, height_;
    bool topDown_;
};

RgbColor masked(const Layout& l, std::uint32_t pixel) {
    const std::uint8_t r = l.red.of(pixel), g = l.green.of(pixel), b = l.blue.of(pixel);
    if (l.alpha.bits == 0)
        return rgbColor(r, g, b);
    const std::uint8_t a = l.alpha.of(pixel);
    return rgbColor(overBlack(r, a), overBlack(g, a), overBlack(b, a));
}

void decodeRows(const LittleEndian& in, qint64 rowsAt, const Layout& l,
                const std::array<RgbColor, 256>& colours, Canvas& canvas) {
    const qint64 stride = (l.width * l.bitCount + 31) / 32 * 4;
    const int bytesPerPixel = l.bitCount / 8;
    for (qint64 r = 0; r < l.height; ++r) {
        qint64 have = 0;
        const std::uint8_t* row = in.span(rowsAt + r * stride, stride, have);
        if (have == 0)
            break; // the rows that are not there stay black
        if (l.bitCount <= 8) {
            const int bits = l.bitCount, perByte = 8 / bits, mask = (1 << bits) - 1;
            for (qint64 x = 0, n = std::min(l.width, have * perByte); x < n; ++x) {
                const int shift = 8 - bits * int(x % perByte + 1); // the left pixel highest
                canvas.put(x, r, colours[size_t(row[x / perByte] >> shift & mask)]);
            }
            continue;
        }
        for (qint64 x = 0, n = std::min(l.width, have / bytesPerPixel); x < n; ++x) {
            const std::uint8_t* p = row + x * bytesPerPixel;
            if (l.bitCount == 24 || (l.bitCount == 32 && !l.masks)) {
                canvas.put(x, r, rgbColor(p[2], p[1], p[0]));
            } else {
                std::uint32_t v = 0;
                for (int i = bytesPerPixel - 1; i >= 0; --i)
                    v = v << 8 | p[i];
                canvas.put(x, r, masked(l, v));
            }
        }
    }
}

// Runs and escapes; what they skip, and what follows a code the file cuts off, stays black.
void decodeRle(const LittleEndian& in, qint64 at, const Layout& l,
               const std::array<RgbColor, 256>& colours, Canvas& canvas) {
    const bool four = l.compression == Rle4;
    qint64 x = 0, r = 0;
    while (r < l.height && at + 1 < in.size()) {
        const int count = in.u8(at), code = in.u8(at + 1);
        at += 2;
        if (count > 0) { // a run of count pixels of one byte (two alternating nibbles)
            for (int i = 0; i < count; ++i, ++x)
                canvas.put(x, r, colours[size_t(four ? (i % 2 ? code & 15 : code >> 4) : code)]);
            continue;
        }
        if (code == 0) { // end of line
            x = 0;
            ++r;
        } else if (code == 1) { // end of bitmap
            break;
        } else if (code == 2) { // move right and up
            if (at + 1 >= in.size())
                break;
            x += in.u8(at);
            r += in.u8(at + 1);
            at += 2;
        } else { // code pixels given one by one, padded to an even number of bytes
            const qint64 bytes = four ? (code + 1) / 2 : code;
            if (at + bytes > in.size())
                break;
            for (int i = 0; i < code; ++i, ++x) {
                const int b = in.u8(at + (four ? i / 2 : i));
                canvas.put(x, r, colours[size_t(four ? (i % 2 ? b & 15 : b >> 4) : b)]);
            }
            at += (bytes + 1) / 2 * 2;
        }
    }
}

} // namespace

PictureRead decodeBmp(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    const LittleEndian in(bytes);
    Layout l;
    if (const PictureRead layout = readLayout(in, l); layout != PictureRead::Complete)
        return layout;
    if (const PictureRead size = checkSize(l.width, l.height, accept, image);
        size != PictureRead::Complete)
        return size;

    // The colour table: ColorsUsed entries, or 2 ^ BitCount when it says 0 or more, and no more
    // than stand before the pixel rows. Entries it lacks, and those the file lacks, are black.
    std::array<RgbColor, 256> colours{};
    const std::uint32_t pixelOffset = in.u32(10);
    qint64 entries = 0;
    if (l.bitCount <= 8) {
        entries = qint64(1) << l.bitCount;
        if (l.colorsUsed != 0)
            entries = std::min<qint64>(entries, l.colorsUsed);
        if (pixelOffset > l.tableAt)
            entries = std::min<qint64>(entries, (pixelOffset - l.tableAt) / l.entryBytes);
        for (qint64 i = 0; i < entries; ++i) {
            const qint64 at = l.tableAt + i * l.entryBytes;
            colours[size_t(i)] = rgbColor(in.u8(at + 2), in.u8(at + 1), in.u8(at));
        }
    }
    // An offset inside the headers says nothing: the rows then follow the table.
    const qint64 rowsAt =
        pixelOffset >= l.tableAt ? qint64(pixelOffset) : l.tableAt + entries * l.entryBytes;

    image = RgbImage{};
    image.Width = int(l.width);
    image.Height = int(l.height);
    image.Pixels.assign(size_t(l.width * l.height), 0);
    Canvas canvas(image, l);
    if (l.compression == Rle8 || l.compression == Rle4)
        decodeRle(in, rowsAt, l, colours, canvas);
    else
        decodeRows(in, rowsAt, l, colours, canvas);
    return PictureRead::Complete;
}

} // namespace picture
