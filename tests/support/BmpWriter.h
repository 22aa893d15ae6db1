#pragma once

#include "pix/Palette.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A bitmap for a test to write: its header fields, colour table and pixels.
struct BmpDraft {
    std::int32_t width = 148;
    std::int32_t height = 155;
    int bitCount = 8;
    std::uint32_t compression = 0;
    // 12 writes the OS/2 core layout; any other size the Windows fields as far as it goes, then
    // zeros up to it.
    std::uint32_t headerSize = 40;
    std::uint32_t colorsUsed = 0;
    // Entries of the colour table; a missing one is written black. As many are written as
    // tableEntries says, by default 2 ^ bitCount up to 8 bits and none beyond.
    std::vector<RgbColor> table;
    std::optional<int> tableEntries;
    // Bytes between the colour table and the rows.
    int gap = 0;
    // Where the header says the rows begin; by default where they are written.
    std::optional<std::uint32_t> pixelOffset;
    // The colour-table position of pixel (x, y), y from the top; by default x + 3 y. Up to 8
    // bits per pixel.
    std::function<int(int x, int y)> index;
    // The value of pixel (x, y) at 16, 24 and 32 bits, stored little-endian; by default 0.
    std::function<std::uint32_t(int x, int y)> value;
    // Bit masks (red, green, blue, then alpha if any): in the header when it has room for them
    // (52 bytes and more), else right after its 40 bytes.
    std::vector<std::uint32_t> masks;
    // Rows first in the file from the top (the height written negative).
    bool topDown = false;
    // The bytes of the pixels as they stand, run-length codes for instance, instead of rows.
    std::optional<QByteArray> rows;
    // The byte that fills each row's padding.
    std::uint8_t padding = 0xEE;
};

// The bytes of the file, and where its parts lie.
struct BmpBytes {
    QByteArray bytes;
    qint64 tableAt = 0;
    int entryBytes = 4;
    qint64 rowsAt = 0;
    qint64 rowBytes = 0;
};

// Writes the bitmap as the format lays it out: rows bottom first, each padded to 4 bytes.
BmpBytes bmpBytes(const BmpDraft& draft);

// The colour of pixel (x, y) of draft as the format gives it: table[index(x, y)].
RgbColor draftColour(const BmpDraft& draft, int x, int y);
