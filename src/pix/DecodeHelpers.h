#pragma once

// What the picture decoders share: reading a file's numbers, the size check and the colour rules.

#include "pix/PictureFile.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>

namespace picture {

// Little-endian numbers at offsets of a file's bytes; a byte the file lacks counts as 0.
class LittleEndian {
public:
    explicit LittleEndian(const QByteArray& bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())), size_(bytes.size()) {}

    std::uint8_t u8(qint64 at) const { return at >= 0 && at < size_ ? data_[at] : 0; }
    std::uint16_t u16(qint64 at) const { return std::uint16_t(u8(at) | u8(at + 1) << 8); }
    std::uint32_t u32(qint64 at) const { return u16(at) | std::uint32_t(u16(at + 2)) << 16; }
    // The bytes from at that the file has, at most n of them; their count in have.
    const std::uint8_t* span(qint64 at, qint64 n, qint64& have) const {
        have = at < 0 || at >= size_ ? 0 : std::min(n, size_ - at);
        return have > 0 ? data_ + at : nullptr;
    }
    qint64 size() const { return size_; }

private:
    const std::uint8_t* data_;
    qint64 size_;
};

// Complete when a picture of width x height may be decoded: at least one pixel each way, within
// kPictureMaxPixels, and accepted by accept. On SizeRefused image holds the size.
PictureRead checkSize(qint64 width, qint64 height, const PictureSizeCheck& accept, RgbImage& image);

// round(v * 255 / (2^bits - 1)), halves up: a channel of 1 to 32 bits widened (or narrowed) to 8.
constexpr std::uint8_t channelTo8(std::uint64_t v, int bits) {
    const std::uint64_t max = (std::uint64_t(1) << bits) - 1;
    return std::uint8_t((v * 510 + max) / (2 * max));
}

// A channel c laid over black with alpha a, both 8-bit.
constexpr std::uint8_t overBlack(unsigned c, unsigned a) {
    return std::uint8_t((c * a + 127) / 255);
}

} // namespace picture
