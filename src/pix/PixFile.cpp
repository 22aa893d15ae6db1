/*
 * Converts between a PixGrid and the bytes of its file. Reading passes from readPixFile to
 * decodePix, which checks the whole header before it touches the grid; writing joins header and
 * pixels in memory first, then hands them over in one piece.
 */
#include "pix/PixFile.h"

#include "core/Files.h"

#include <algorithm>
#include <cstring>

PixRead decodePix(QByteArrayView bytes, const PixHeader& header, PixGrid& grid) {
    for (int i = 0; i < kPixHeaderBytes; ++i) {
        const std::uint8_t b = i < bytes.size() ? std::uint8_t(bytes[i]) : 0;
        if (b != header[size_t(i)])
            return PixRead::Foreign;
    }
    // A file of 9 to 11 bytes may match: the header ends in zeros.
    const qsizetype pixels =
        std::clamp<qsizetype>(bytes.size() - kPixHeaderBytes, 0, qsizetype(kPixPixels));
    // With no pixels, the address after the header could lie beyond the end of a short file.
    if (pixels > 0)
        std::memcpy(grid.index.data(), bytes.data() + kPixHeaderBytes, size_t(pixels));
    // Clears what an earlier picture left in the grid: a file of 112 bytes sets 100 pixels and
    // zeroes the other 22840.
    std::fill(grid.index.begin() + pixels, grid.index.end(), std::uint8_t(0));
    return PixRead::Picture;
}

PixRead readPixFile(const QString& path, const PixHeader& header, PixGrid& grid) {
    const FileRead file = readFile(path, kPixFileBytes, BeyondLimit::Ignored);
    switch (file.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::NoFile:
        return PixRead::NoFile;
    case ReadStatus::NotAFile:
        return PixRead::NotAFile;
    // PixRead has no value for a file too large, so it counts as unreadable.
    case ReadStatus::TooLarge:
    case ReadStatus::Unreadable:
        return PixRead::Unreadable;
    }
    return decodePix(file.bytes, header, grid);
}

QByteArray pixFileBytes(const PixHeader& header, const PixGrid& grid) {
    QByteArray bytes;
    bytes.reserve(kPixFileBytes);
    bytes.append(reinterpret_cast<const char*>(header.data()), kPixHeaderBytes);
    bytes.append(reinterpret_cast<const char*>(grid.index.data()), kPixPixels);
    return bytes;
}

WriteStatus writePixGrid(const QString& path, const PixHeader& header, const PixGrid& grid) {
    return writeFileAtomic(path, pixFileBytes(header, grid));
}
