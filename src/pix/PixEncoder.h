#pragma once

#include "core/Files.h"
#include "pix/BmpFile.h"
#include "pix/Palette.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Progress;

// A colour a pixel may be matched to, and the palette index the pixel then gets.
struct MatchCandidate {
    RgbColor color;
    std::uint8_t index;
};

// The candidates in the order they are tried: with mode 0 the 256 palette colours, index by
// index; with any other mode the 13 of the reduced set, in its order. At most 256 are used.
std::vector<MatchCandidate> matchCandidates(const PaletteSet& palette, int mode);

// The nearest candidate's index for c: the least sum of the differences of red, green and blue,
// the first candidate among equals, and index 0 when none comes below 765. The top byte of c
// plays no part.
std::uint8_t matchColor(RgbColor c, std::span<const MatchCandidate> candidates);

// matchColor through cubes of the colour space. For each cube of 32 x 32 x 32 colours
// that a colour falls in, the candidates that may be nearest to some colour of it are listed once:
// those whose least distance to the cube is no more than the greatest distance of the best
// candidate to it. Any other is farther from each colour of the cube than that one, so it can
// neither win nor tie. The list runs from the least distance to the cube up, and a colour's search
// ends at the first candidate whose least distance passes the best distance found. Among equal
// distances the candidates' position decides, as in matchColor. A cube's list is made the first
// time a colour falls in it.
class NearestColour {
public:
    explicit NearestColour(std::span<const MatchCandidate> candidates);

    std::uint8_t operator()(RgbColor c);

private:
    static constexpr size_t kMax = 256;
    static constexpr std::uint32_t kUnlisted = ~std::uint32_t(0);

    struct Entry {
        std::uint8_t red, green, blue;
        std::uint8_t position; // in the order tried, which decides among equals
        std::uint16_t reach;   // the least distance from the cube, in a cube's list
    };

    // The lists of the cubes of one size, each made once.
    template <int SideBits> struct Cubes {
        static constexpr int kSide = 1 << SideBits;
        static constexpr int kPerSide = 256 / kSide;
        static constexpr size_t kCount = size_t(kPerSide) * kPerSide * kPerSide;
        static size_t of(int r, int g, int b) {
            return (size_t(r >> SideBits) * kPerSide + size_t(g >> SideBits)) * kPerSide +
                   size_t(b >> SideBits);
        }
        Cubes() { start.fill(kUnlisted); }
        std::array<std::uint32_t, kCount> start;
        std::array<std::uint16_t, kCount> length{};
        std::vector<Entry> listed;
    };

    // Lists, at the end of out, those of the n candidates from that may be nearest to a colour
    // of the cube of side colours from (r0, g0, b0) on, nearest first.
    static void list(const Entry* from, size_t n, int r0, int g0, int b0, int side,
                     std::vector<Entry>& out);

    std::array<Entry, kMax> candidates_{};
    size_t count_ = 0;
    std::array<std::uint8_t, kMax> index_{};
    // Cubes of 64 colours a side, listed from all candidates, and within them cubes of 32,
    // listed from the list of the large cube they lie in: a candidate that cannot be nearest in
    // a cube cannot be nearest in a part of it.
    Cubes<6> large_;
    Cubes<5> small_;
};

// matchColor, worked out once for each distinct colour.
class ColourMatcher {
public:
    explicit ColourMatcher(std::span<const MatchCandidate> candidates);

    std::uint8_t operator()(RgbColor c) {
        const std::uint32_t key = std::uint32_t(c) & 0xFFFFFFu;
        std::uint32_t slot = (key * 2654435761u) >> (32 - kSlotBits);
        for (std::uint64_t kept = slots_[slot]; kept != kEmpty; kept = slots_[slot]) {
            if (std::uint32_t(kept) == key)
                return std::uint8_t(kept >> 32);
            slot = (slot + 1) % kSlots;
        }
        return match(key, slot);
    }

private:
    // Works out the colour of key and keeps it at slot, the free one where its search ended.
    std::uint8_t match(std::uint32_t key, std::uint32_t slot);

    static constexpr int kSlotBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    static constexpr int kMaxKept = int(kSlots / 2); // twice as many as a bitmap has colours
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

    NearestColour nearest_;
    // The index above the colour.
    std::array<std::uint64_t, kSlots> slots_;
    int kept_ = 0;
};

// The palette indices of image's pixels, in their order. Adds Width to progress's value after
// each row of pixels.
std::vector<std::uint8_t>
encodePixels(const BmpImage& image, std::span<const MatchCandidate> candidates, Progress& progress);

// Writes image as a PIX file at path: a header of Width x Height + 12, Width and Height, then
// each pixel's index among the candidates of mode (see matchCandidates). The file is written whole
// beside path and moved over it, as writeFileAtomic does. Sets progress back to 0 at the end.
// Failed, with any old file left as it was, when it could not be written, or when image holds no
// Width x Height pixels.
WriteStatus WritePixFile(const QString& path, const BmpImage& image, int mode,
                         const PaletteSet& palette, Progress& progress);
