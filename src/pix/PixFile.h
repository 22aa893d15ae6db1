#pragma once

#include "Palette.h"

#include <QByteArray>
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
    void fill(std::uint8_t i) { index.fill(i); }
};

// The bytes of a PIX file: header, then the pixels.
QByteArray pixFileBytes(const PixHeader& header, const PixGrid& grid);

// Writes a PIX file whole; false when it could not be written (the old file then stays).
bool writePixGrid(const QString& path, const PixHeader& header, const PixGrid& grid);
