#include "pix/PixEncoder.h"

#include "core/Files.h"
#include "core/Progress.h"

#include <QByteArray>

#include <algorithm>
#include <climits>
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
    // The first candidate at the least distance is the one the search one by one ends on: only a
    // strictly smaller distance wins, and an exact match (distance 0) is the least there is. With
    // the position below the distance, the least key is that candidate's.
    const int red = redOf(c), green = greenOf(c), blue = blueOf(c);
    std::uint32_t least = 765u << 8;
    for (size_t i = 0; i < std::min<size_t>(candidates.size(), 256); ++i) {
        const RgbColor k = candidates[i].color;
        const int distance =
            std::abs(red - redOf(k)) + std::abs(green - greenOf(k)) + std::abs(blue - blueOf(k));
        least = std::min(least, std::uint32_t(distance) << 8 | std::uint32_t(i));
    }
    return least >> 8 == 765 ? 0 : candidates[least & 0xFF].index; // 0 when none came below 765
}

NearestColour::NearestColour(std::span<const MatchCandidate> candidates)
    : count_(std::min(candidates.size(), kMax)) {
    for (size_t i = 0; i < count_; ++i) {
        const RgbColor c = candidates[i].color;
        candidates_[i] = {std::uint8_t(redOf(c)), std::uint8_t(greenOf(c)), std::uint8_t(blueOf(c)),
                          std::uint8_t(i), 0};
        index_[i] = candidates[i].index;
    }
}

void NearestColour::list(const Entry* from, size_t n, int r0, int g0, int b0, int side,
                         std::vector<Entry>& out) {
    // Each candidate's greatest and least distance to the cube; the least of the greatest
    // bounds the distance of the best candidate from any colour of the cube.
    const int last = side - 1;
    const auto far = [last](int v, int lo) { return std::max(v - lo, lo + last - v); };
    const auto near = [last](int v, int lo) { return std::max({lo - v, v - lo - last, 0}); };
    int bound = INT_MAX;
    for (size_t i = 0; i < n; ++i)
        bound =
            std::min(bound, far(from[i].red, r0) + far(from[i].green, g0) + far(from[i].blue, b0));
    const size_t start = out.size();
    for (size_t i = 0; i < n; ++i) {
        const int reach = near(from[i].red, r0) + near(from[i].green, g0) + near(from[i].blue, b0);
        if (reach <= bound) {
            out.push_back(from[i]);
            out.back().reach = std::uint16_t(reach);
        }
    }
    std::sort(out.begin() + std::ptrdiff_t(start), out.end(), [](const Entry& a, const Entry& b) {
        return a.reach != b.reach ? a.reach < b.reach : a.position < b.position;
    });
}

std::uint8_t NearestColour::operator()(RgbColor c) {
    const int red = redOf(c), green = greenOf(c), blue = blueOf(c);
    const size_t cube = small_.of(red, green, blue);
    if (small_.start[cube] == kUnlisted) {
        const size_t around = large_.of(red, green, blue);
        constexpr int kLarge = Cubes<6>::kSide, kSmall = Cubes<5>::kSide;
        if (large_.start[around] == kUnlisted) {
            large_.start[around] = std::uint32_t(large_.listed.size());
            list(candidates_.data(), count_, red / kLarge * kLarge, green / kLarge * kLarge,
                 blue / kLarge * kLarge, kLarge, large_.listed);
            large_.length[around] = std::uint16_t(large_.listed.size() - large_.start[around]);
        }
        small_.start[cube] = std::uint32_t(small_.listed.size());
        list(large_.listed.data() + large_.start[around], large_.length[around],
             red / kSmall * kSmall, green / kSmall * kSmall, blue / kSmall * kSmall, kSmall,
             small_.listed);
        small_.length[cube] = std::uint16_t(small_.listed.size() - small_.start[cube]);
    }
    // As in matchColor, over the cube's list as far as a candidate may come as near.
    std::uint32_t least = 765u << 8;
    const Entry* e = small_.listed.data() + small_.start[cube];
    for (const Entry* end = e + small_.length[cube]; e != end && e->reach <= least >> 8; ++e) {
        const int distance =
            std::abs(red - e->red) + std::abs(green - e->green) + std::abs(blue - e->blue);
        least = std::min(least, std::uint32_t(distance) << 8 | e->position);
    }
    return least >> 8 == 765 ? 0 : index_[least & 0xFF];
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

WriteStatus WritePixFile(const QString& path, const BmpImage& image, int mode,
                         const PaletteSet& palette, Progress& progress) {
    const qint64 pixels = qint64(image.Width) * image.Height;
    if (image.Width < 1 || image.Height < 1 || pixels > kBmpMaxPixels ||
        qint64(image.Pixels.size()) != pixels)
        return WriteStatus::Failed;
    const std::vector<MatchCandidate> candidates = matchCandidates(palette, mode);
    const std::vector<std::uint8_t> indices = encodePixels(image, candidates, progress);
    QByteArray bytes;
    bytes.reserve(qsizetype(12 + pixels));
    for (const std::uint32_t n :
         {std::uint32_t(pixels + 12), std::uint32_t(image.Width), std::uint32_t(image.Height)})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((n >> shift) & 0xFF));
    bytes.append(reinterpret_cast<const char*>(indices.data()), qsizetype(indices.size()));
    const WriteStatus written = writeFileAtomic(path, bytes);
    progress.setValue(0);
    return written;
}
