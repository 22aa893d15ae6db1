/*
 * Turns a picture's colours into palette indices and writes them behind a 12-byte header.
 * WritePixFile lists the candidates for its mode, then encodePixels sends each pixel through a
 * ColourMatcher, which asks its NearestColour only when the pixel's slot holds another colour.
 * NearestColour gives matchColor's answer by testing a short list made for the part of the colour
 * space around the pixel. It makes those lists on demand in one shared, growing array, so a lookup
 * changes the object and two threads must not use one at the same time.
 */
#include "pix/PixEncoder.h"

#include "core/Files.h"
#include "core/Progress.h"

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

std::vector<MatchCandidate> matchCandidates(const PaletteSet& palette, int mode) {
    std::vector<MatchCandidate> out;
    // Any mode but 0 takes the reduced set, where a candidate's place in the list and its palette
    // index can differ. The searches below compare places and turn the winner's place into its
    // index last.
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
    // A distance of 12 at positions 3 and 7 gives the keys 3075 and 3079, so position 3 wins. The
    // position must stay below 256, or it would spill into the distance.
    for (size_t i = 0; i < std::min<size_t>(candidates.size(), 256); ++i) {
        const RgbColor k = candidates[i].color;
        const int distance =
            std::abs(red - redOf(k)) + std::abs(green - greenOf(k)) + std::abs(blue - blueOf(k));
        least = std::min(least, std::uint32_t(distance) << 8 | std::uint32_t(i));
    }
    return least >> 8 == 765 ? 0 : candidates[least & 0xFF].index; // 0 when none came below 765
}

NearestColour::NearestColour(std::span<const MatchCandidate> candidates) {
    const size_t count = std::min(candidates.size(), kMax);
    // Each colour by its first position: a later one of the same colour never comes first.
    std::vector<std::uint32_t> byColour(count);
    for (size_t i = 0; i < count; ++i) {
        byColour[i] = (std::uint32_t(candidates[i].color) & 0xFFFFFFu) << 8 | std::uint32_t(i);
        index_[i] = candidates[i].index;
    }
    // Sorting brings equal colours together with the earliest position first, so an entry whose
    // left neighbour has the same colour is a repeat.
    std::sort(byColour.begin(), byColour.end());
    std::array<bool, kMax> repeated{};
    for (size_t i = 1; i < count; ++i)
        repeated[byColour[i] & 0xFF] = byColour[i] >> 8 == byColour[i - 1] >> 8;
    Chunks kept;
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const RgbColor c = candidates[i].color;
        if (!repeated[i])
            put(kept, n, std::int16_t(redOf(c)), std::int16_t(greenOf(c)), std::int16_t(blueOf(c)),
                std::uint8_t(i));
    }
    chunks_.reserve(2048);
    // all_ is left without chunks only when there are no candidates, which the lookup tests before
    // it makes a list.
    all_ = store(kept, n);
}

void NearestColour::put(Chunks& into, size_t& n, std::int16_t red, std::int16_t green,
                        std::int16_t blue, std::uint8_t position) {
    Chunk& to = into[n / kLanes];
    const size_t lane = n++ % kLanes;
    // Opening a chunk overwrites all its lanes, so callers may pass an uninitialised array and a
    // list may end partway through a chunk.
    if (lane == 0) {
        const Lanes fill = Lanes{} + kFill;
        to = {fill, fill, fill, {}};
    }
    to.red[lane] = red;
    to.green[lane] = green;
    to.blue[lane] = blue;
    to.position[lane] = position;
}

NearestColour::List NearestColour::store(const Chunks& chunks, size_t n) {
    // Rounds up to whole chunks, so 9 candidates take 2. The insertion may move chunks_, which is
    // why a List holds a position and not a pointer.
    const List out{std::uint32_t(chunks_.size()), std::uint32_t((n + kLanes - 1) / kLanes)};
    chunks_.insert(chunks_.end(), chunks.begin(), chunks.begin() + out.count);
    return out;
}

namespace {

template <typename V> V greater(V a, V b) {
    return a > b ? a : b;
}

template <typename V> V absolute(V v) {
    return greater(v, V(-v));
}

} // namespace

// from must hold at least one candidate, or the search for the nearest would have nothing to stop
// at. The result then holds at least one as well, since the nearest has a gain of 0 against
// itself; a count of 0 can therefore stand for a list not yet made.
NearestColour::List NearestColour::list(List from, size_t cube, int bits) {
    const int perSide = 8 - bits;
    const size_t mask = (size_t(1) << perSide) - 1;
    // With bits 5, cube 143 splits into 2, 1 and 7, so its lowest corner is 64, 32, 224 and each
    // side reaches 31 further.
    const std::int16_t lo[3] = {std::int16_t((cube >> 2 * perSide) << bits),
                                std::int16_t((cube >> perSide & mask) << bits),
                                std::int16_t((cube & mask) << bits)};
    const std::int16_t last = std::int16_t((1 << bits) - 1);
    // The candidate nearest to the cube at its farthest, the first of those. The lanes after a
    // list's last candidate are farther than any.
    std::array<Lanes, kMax / kLanes> far;
    Lanes bound = Lanes{} + INT16_MAX;
    // The farthest point of a side is one of its ends, and the larger difference is never
    // negative, so no absolute value is needed. For the side 64 to 95, component 70 gives the
    // larger of 6 and 25.
    for (size_t k = 0; k < from.count; ++k) {
        const Chunk& chunk = chunks_[from.first + k];
        const Lanes* component[3] = {&chunk.red, &chunk.green, &chunk.blue};
        Lanes f{};
        for (int c = 0; c < 3; ++c)
            f += greater(Lanes(*component[c] - lo[c]),
                         Lanes(std::int16_t(lo[c] + last) - *component[c]));
        far[k] = f;
        bound = bound < f ? bound : f;
    }
    std::int16_t farthest = INT16_MAX;
    for (size_t lane = 0; lane < kLanes; ++lane)
        farthest = std::min(farthest, std::int16_t(bound[lane]));
    size_t nearest = 0;
    while (far[nearest / kLanes][nearest % kLanes] != farthest)
        ++nearest;
    // For each candidate, the most by which that one is farther than it from a colour of the
    // cube: component by component, where the difference of the two distances is monotone, at
    // one end or the other. A candidate that is nearer nowhere is left out.
    const Chunk& best = chunks_[from.first + nearest / kLanes];
    const std::int16_t target[3] = {best.red[nearest % kLanes], best.green[nearest % kLanes],
                                    best.blue[nearest % kLanes]};
    std::array<Lanes, kMax / kLanes> gain;
    for (size_t k = 0; k < from.count; ++k) {
        const Chunk& chunk = chunks_[from.first + k];
        const Lanes* component[3] = {&chunk.red, &chunk.green, &chunk.blue};
        Lanes g{};
        // For the side 64 to 95, with the nearest at 70 and a candidate at 100, the ends give 6 -
        // 36 = -30 and 25 - 5 = 20, so this component adds 20.
        for (int c = 0; c < 3; ++c) {
            const std::int16_t low = lo[c], high = std::int16_t(lo[c] + last);
            const std::int16_t targetLow = std::int16_t(std::abs(low - target[c])),
                               targetHigh = std::int16_t(std::abs(high - target[c]));
            g += greater(Lanes(targetLow - absolute(Lanes(*component[c] - low))),
                         Lanes(targetHigh - absolute(Lanes(*component[c] - high))));
        }
        gain[k] = g;
    }
    Chunks kept;
    size_t n = 0;
    for (size_t k = 0; k < from.count; ++k) {
        // A sum of 0 is a tie and has to stay in, because the tied candidate may come earlier in
        // the order and win.
        const Lanes keep = gain[k] >= 0;
        std::uint64_t any[2];
        // A kept lane has all bits set and a dropped one none, so two zero halves let the whole
        // chunk be skipped.
        std::memcpy(any, &keep, sizeof any);
        if ((any[0] | any[1]) == 0)
            continue;
        const Chunk& chunk = chunks_[from.first + k];
        // Copying in rising order keeps every list in the order tried, which the lookup's rule for
        // equal distances relies on.
        for (size_t lane = 0; lane < kLanes; ++lane)
            if (keep[lane])
                put(kept, n, chunk.red[lane], chunk.green[lane], chunk.blue[lane],
                    chunk.position[lane]);
    }
    return store(kept, n);
}

std::uint8_t NearestColour::operator()(RgbColor c) {
    const int red = redOf(c), green = greenOf(c), blue = blueOf(c);
    const int fineSide = 8 - kFineBits, coarseSide = 8 - kCoarseBits;
    // Red 200, green 100, blue 50 fall in the fine cube 12, 6, 3, number 3171, which lies in the
    // coarse cube 6, 3, 1, number 409.
    const size_t fine = size_t(red >> kFineBits) << 2 * fineSide |
                        size_t(green >> kFineBits) << fineSide | size_t(blue >> kFineBits);
    if (fine_[fine].count == 0) {
        if (all_.count == 0)
            return 0;
        const size_t coarse = size_t(red >> kCoarseBits) << 2 * coarseSide |
                              size_t(green >> kCoarseBits) << coarseSide |
                              size_t(blue >> kCoarseBits);
        // The coarse list has to exist before the fine one is cut from it.
        if (coarse_[coarse].count == 0)
            coarse_[coarse] = list(all_, coarse, kCoarseBits);
        fine_[fine] = list(coarse_[coarse], fine, kFineBits);
    }
    // As in matchColor, eight at a time: with the lane below the distance, the least key of a
    // chunk is its first candidate at its least distance, and a later chunk takes over only when
    // strictly nearer.
    const Lanes r = Lanes{} + std::int16_t(red), g = Lanes{} + std::int16_t(green),
                b = Lanes{} + std::int16_t(blue);
    const Lanes lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    int best = 765;
    std::uint8_t position = 0;
    // Taken only after the lists are made, since making one may move chunks_.
    const Chunk* chunk = chunks_.data() + fine_[fine].first;
    for (const Chunk* end = chunk + fine_[fine].count; chunk != end; ++chunk) {
        // The largest key, a fill lane against black, is 1800 * 8 + 7 = 14407, which still fits a
        // signed 16-bit lane.
        const Lanes key = (absolute(Lanes(r - chunk->red)) + absolute(Lanes(g - chunk->green)) +
                           absolute(Lanes(b - chunk->blue)))
                              << 3 |
                          lanes;
        // Each lane takes the lesser of itself and the lane 4 places away, then 2 places away, so
        // lanes 0 and 1 together hold the least of all eight.
        const Lanes half = key < __builtin_shufflevector(key, key, 4, 5, 6, 7, 0, 1, 2, 3)
                               ? key
                               : Lanes(__builtin_shufflevector(key, key, 4, 5, 6, 7, 0, 1, 2, 3));
        const Lanes quarter =
            half < __builtin_shufflevector(half, half, 2, 3, 0, 1, 2, 3, 0, 1)
                ? half
                : Lanes(__builtin_shufflevector(half, half, 2, 3, 0, 1, 2, 3, 0, 1));
        const std::int16_t least = std::min(quarter[0], quarter[1]);
        if (least >> 3 < best) {
            best = least >> 3;
            position = chunk->position[size_t(least & 7)];
        }
    }
    return best == 765 ? 0 : index_[position];
}

ColourMatcher::ColourMatcher(std::span<const MatchCandidate> candidates) : nearest_(candidates) {
    // Slots filled with zeros would pass for black already matched to index 0.
    slots_.fill(kEmpty);
}

std::vector<std::uint8_t> encodePixels(const RgbImage& image,
                                       std::span<const MatchCandidate> candidates,
                                       Progress& progress) {
    const size_t count = image.Pixels.size();
    // Without a positive Width all pixels count as one row; a step of 0 would keep the loop from
    // ending.
    const size_t width = image.Width > 0 ? size_t(image.Width) : count;
    std::vector<std::uint8_t> out(count);
    ColourMatcher match(candidates);
    bool moving = true;
    for (size_t start = 0; start < count; start += width) {
        const size_t end = std::min(count, start + width);
        for (size_t i = start; i < end; ++i)
            out[i] = match(image.Pixels[i]);
        // A last row cut short adds nothing. Once advanceProgress returns false it is not called
        // again, but the encoding still runs to the last pixel.
        if (end - start == width && moving)
            moving = advanceProgress(progress, qint64(width));
    }
    return out;
}

WriteStatus WritePixFile(const QString& path, const RgbImage& image, int mode,
                         const PaletteSet& palette, Progress& progress, FolderSync folder) {
    const qint64 pixels = qint64(image.Width) * image.Height;
    // The product is taken in 64 bits so it cannot overflow, and the limit keeps pixels + 12
    // within the header's 32-bit numbers. A return here leaves progress untouched.
    if (image.Width < 1 || image.Height < 1 || pixels > kPictureMaxPixels ||
        qint64(image.Pixels.size()) != pixels)
        return WriteStatus::Failed;
    const std::vector<MatchCandidate> candidates = matchCandidates(palette, mode);
    const std::vector<std::uint8_t> indices = encodePixels(image, candidates, progress);
    QByteArray bytes;
    bytes.reserve(qsizetype(12 + pixels));
    // Each number goes lowest byte first: 148 x 155 gives 22940 + 12 = 22952, or 0x59A8, stored as
    // A8 59 00 00. The first number is thus the length of the whole file.
    for (const std::uint32_t n :
         {std::uint32_t(pixels + 12), std::uint32_t(image.Width), std::uint32_t(image.Height)})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((n >> shift) & 0xFF));
    bytes.append(reinterpret_cast<const char*>(indices.data()), qsizetype(indices.size()));
    const WriteStatus written = writeFileAtomic(path, bytes, folder);
    // Reset whether or not the write succeeded.
    progress.setValue(0);
    return written;
}
