#pragma once

#include "core/Files.h"
#include "pix/Palette.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

inline constexpr int kPixWidth = 148;
inline constexpr int kPixHeight = 155;
inline constexpr int kPixPixels = kPixWidth * kPixHeight; // 22940
inline constexpr int kPixHeaderBytes = 12;
inline constexpr int kPixFileBytes = kPixHeaderBytes + kPixPixels; // 22952

// The pixels of one ND picture: palette indices, row by row from the top, x varying fastest.
struct PixGrid {
    std::array<std::uint8_t, kPixPixels> index{};

    std::uint8_t& at(int x, int y) { return index[size_t(y * kPixWidth + x)]; }
    std::uint8_t at(int x, int y) const { return index[size_t(y * kPixWidth + x)]; }
    const std::uint8_t* row(int y) const { return index.data() + size_t(y * kPixWidth); }
    void fill(std::uint8_t i) { index.fill(i); }
    bool operator==(const PixGrid&) const = default;
};

enum class PixRead {
    Picture,    // the grid holds the picture; pixels the file lacks are index 0
    NoFile,     // nothing of that name (an empty name too)
    NotAFile,   // no ordinary file: a folder, a FIFO, a device
    Unreadable, // an ordinary file that could not be opened or read
    Foreign,    // the first 12 bytes are not the header; a byte the file lacks counts as 0
};

// Decodes the bytes of a PIX file into grid. Bytes past the picture are ignored. On Foreign the
// grid is left as it was.
PixRead decodePix(QByteArrayView bytes, const PixHeader& header, PixGrid& grid);

// Reads the PIX file at path into grid. Reads no more than one picture's bytes from the file, and
// opens nothing but an ordinary file. On any result but Picture the grid is left as it was.
PixRead readPixFile(const QString& path, const PixHeader& header, PixGrid& grid);

// The bytes of a PIX file: header, then the pixels.
QByteArray pixFileBytes(const PixHeader& header, const PixGrid& grid);

// Writes a PIX file whole, as writeFileAtomic does; on Failed the old file stays.
WriteStatus writePixGrid(const QString& path, const PixHeader& header, const PixGrid& grid);

// A file that is no ND picture; %1 is its path.
inline constexpr Text2 kNotPixFile{u"%1 はND画面ﾌｧｲﾙではありません", u"%1 isn't ND file."};
