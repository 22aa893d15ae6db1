#pragma once

#include "pix/Palette.h"
#include "pix/RgbImage.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class Progress;

// One entry of a bitmap's colour table, in the file's order.
struct BmpColor {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    RgbColor rgb() const { return rgbColor(red, green, blue); }
};

// A bitmap as ReadBmpFile read it: the header fields, the colour table and, as the picture it
// is, Width, Height and every pixel's colour.
struct BmpImage : RgbImage {
    std::uint16_t FileType = 0;
    std::uint32_t FileSize = 0;
    std::uint16_t Reserved1 = 0;
    std::uint16_t Reserved2 = 0;
    std::uint32_t PixelOffset = 0;
    std::uint32_t HeaderSize = 0; // 40: the Windows layout; anything else: the OS/2 core layout
    std::uint32_t Planes = 0;
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t ImageSize = 0;
    std::uint32_t XPixelsPerMeter = 0;
    std::uint32_t YPixelsPerMeter = 0;
    std::uint32_t ColorsUsed = 0; // read, never used: the table has 2 ^ BitCount entries
    std::uint32_t ColorsImportant = 0;
    std::vector<BmpColor> ColorTable;

    // Forgets the picture: no colour table, no pixels.
    void clearPicture();
};

enum class BmpRead {
    Complete = 0,   // read whole; Pixels holds Width x Height colours
    NoFile = 1,     // the path is empty or names no ordinary file; the image is untouched
    ColorMode = 2,  // bits per pixel neither 4 nor 8
    Compressed = 3, // the Windows layout states a compression other than 0
    Unreadable = 4, // an ordinary file that could not be opened or read; the image is untouched
    SizeOutOfRange =
        5, // width or height below 1, or more than kPictureMaxPixels pixels; no pixels read
};

// How much of a file the pixel rows are read from; bytes beyond count as missing.
inline constexpr qint64 kBmpMaxFileBytes = qint64(1) << 27;

// Reads the uncompressed 4- or 8-bit Windows or OS/2 bitmap at path into image. Bytes that the
// file lacks (a header, colour table or rows cut short) count as 0. Adds Width to progress's
// value after each row (never beyond the largest int) and sets it back to 0 once the read is
// complete; on any other result progress is left as it was. On ColorMode, Compressed and
// SizeOutOfRange the image holds the header fields read so far and no pixels.
BmpRead ReadBmpFile(const QString& path, BmpImage& image, Progress& progress);

struct PixGrid;

// An uncompressed 8-bit Windows bitmap of the picture, bottom row first, whose colour table is
// the palette: read and encoded again, every pixel gets its own index back, or the lowest index
// that has the same colour.
QByteArray bmpFileBytes(const PixGrid& grid, const Palette& palette);

// The value of one hexadecimal digit, "0" to "9", "a" to "f" or "A" to "F"; -1 for any other
// text, the empty one and longer ones included.
int HexDigitValue(QStringView text);
