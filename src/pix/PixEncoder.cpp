#include "pix/PixEncoder.h"

#include "core/Files.h"
#include "core/Progress.h"

#include <QByteArray>

#include <cstdlib>

std::vector<MatchCandidate> matchCandidates(const PaletteSet& palette, int mode) {
    std::vector<MatchCandidate> out;
    if (mode != 0) {
        for (const ReducedColor& r : palette.reduced)
            out.push_back({r.Color, r.Index});
    } else {
        for (size_t i = 0; i < palette.palette.size(); ++i)
            out.push_back({palette.palette[i], std::uint8_t(i)});
    }
    return out;
}

std::uint8_t MatchColor(RgbColor c, std::span<const MatchCandidate> candidates) {
    const int red = redOf(c), green = greenOf(c), blue = blueOf(c);
    int best = 765;
    std::uint8_t index = 0;
    for (const MatchCandidate& k : candidates) {
        const int d = std::abs(red - redOf(k.color)) + std::abs(green - greenOf(k.color)) +
                      std::abs(blue - blueOf(k.color));
        if (d < best) {
            best = d;
            index = k.index;
            if (d == 0)
                break; // an exact match: nothing later can win
        }
    }
    return index;
}

ColourMatcher::ColourMatcher(std::span<const MatchCandidate> candidates) : candidates_(candidates) {
    keys_.fill(kEmpty);
}

std::uint8_t ColourMatcher::operator()(RgbColor c) {
    const std::uint32_t key = std::uint32_t(c) & 0xFFFFFFu;
    std::uint32_t slot = (key * 2654435761u) >> 20; // 12 bits: kSlots
    for (;;) {
        if (keys_[slot] == key)
            return values_[slot];
        if (keys_[slot] == kEmpty)
            break;
        slot = (slot + 1) % kSlots;
    }
    const std::uint8_t index = MatchColor(c, candidates_);
    if (kept_ < kMaxKept) {
        keys_[slot] = key;
        values_[slot] = index;
        ++kept_;
    }
    return index;
}

std::vector<std::uint8_t> encodePixels(const BmpImage& image,
                                       std::span<const MatchCandidate> candidates,
                                       Progress& progress) {
    const size_t width = size_t(std::max(image.Width, 0));
    std::vector<std::uint8_t> out(image.Pixels.size());
    ColourMatcher match(candidates);
    bool moving = true;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = match(image.Pixels[i]);
        if (i % width == width - 1 && moving)
            moving = advanceProgress(progress, qint64(width));
    }
    return out;
}

bool WritePixFile(const QString& path, const BmpImage& image, int mode, const PaletteSet& palette,
                  Progress& progress) {
    const qint64 pixels = qint64(image.Width) * image.Height;
    if (image.Width < 1 || image.Height < 1 || pixels > kBmpMaxPixels ||
        qint64(image.Pixels.size()) != pixels)
        return false;
    const std::vector<MatchCandidate> candidates = matchCandidates(palette, mode);
    const std::vector<std::uint8_t> indices = encodePixels(image, candidates, progress);
    QByteArray bytes;
    bytes.reserve(qsizetype(12 + pixels));
    for (const std::uint32_t n :
         {std::uint32_t(pixels + 12), std::uint32_t(image.Width), std::uint32_t(image.Height)})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((n >> shift) & 0xFF));
    bytes.append(reinterpret_cast<const char*>(indices.data()), qsizetype(indices.size()));
    const bool written = writeFileAtomic(path, bytes);
    progress.setValue(0);
    return written;
}
