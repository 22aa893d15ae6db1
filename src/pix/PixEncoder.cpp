#include "pix/PixEncoder.h"

#include "core/Files.h"
#include "core/Progress.h"

#include <QByteArray>

#include <algorithm>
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

std::uint8_t matchColor(RgbColor c, std::span<const MatchCandidate> candidates) {
    return NearestColour(candidates)(c);
}

NearestColour::NearestColour(std::span<const MatchCandidate> candidates)
    : count_(std::min(candidates.size(), kMax)) {
    for (size_t i = 0; i < count_; ++i) {
        red_[i] = std::uint8_t(redOf(candidates[i].color));
        green_[i] = std::uint8_t(greenOf(candidates[i].color));
        blue_[i] = std::uint8_t(blueOf(candidates[i].color));
        index_[i] = candidates[i].index;
    }
}

namespace {

std::uint8_t difference(std::uint8_t a, std::uint8_t b) {
    return std::uint8_t(std::max(a, b) - std::min(a, b));
}

} // namespace

std::uint8_t NearestColour::operator()(RgbColor c) const {
    // The first candidate at the least distance is the one the search one by one ends on: only a
    // strictly smaller distance wins, and an exact match (distance 0) is the least there is. With
    // the position below the distance, the least key is that candidate's.
    const std::uint8_t red = std::uint8_t(redOf(c)), green = std::uint8_t(greenOf(c)),
                       blue = std::uint8_t(blueOf(c));
    std::uint32_t least = 765u << 8;
    for (size_t i = 0; i < count_; ++i) {
        const std::uint32_t distance =
            difference(red, red_[i]) + difference(green, green_[i]) + difference(blue, blue_[i]);
        least = std::min(least, distance << 8 | std::uint32_t(i));
    }
    return least >> 8 == 765 ? 0 : index_[least & 0xFF]; // index 0 when nothing came below 765
}

ColourMatcher::ColourMatcher(std::span<const MatchCandidate> candidates) : nearest_(candidates) {
    slots_.fill(kEmpty);
}

std::uint8_t ColourMatcher::match(std::uint32_t key, std::uint32_t slot) {
    const std::uint8_t index = nearest_(RgbColor(key));
    if (kept_ < kMaxKept) {
        slots_[slot] = std::uint64_t(index) << 32 | key;
        ++kept_;
    }
    return index;
}

std::vector<std::uint8_t> encodePixels(const BmpImage& image,
                                       std::span<const MatchCandidate> candidates,
                                       Progress& progress) {
    const size_t count = image.Pixels.size();
    const size_t width = image.Width > 0 ? size_t(image.Width) : count;
    std::vector<std::uint8_t> out(count);
    ColourMatcher match(candidates);
    bool moving = true;
    for (size_t start = 0; start < count; start += width) {
        const size_t end = std::min(count, start + width);
        for (size_t i = start; i < end; ++i)
            out[i] = match(image.Pixels[i]);
        if (end - start == width && moving)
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
    const bool written = writeFileAtomic(path, bytes) == WriteStatus::Ok;
    progress.setValue(0);
    return written;
}
