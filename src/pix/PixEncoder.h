#pragma once

#include "core/Files.h"
#include "pix/Palette.h"
#include "pix/RgbImage.h"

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

// matchColor through cubes of the colour space. For a cube, the candidates that may be nearest to
// some colour of it are listed: the one whose greatest distance to the cube is least, and those
// that come nearer than it, or as near, to some colour of the cube. Any other is farther than
// that one from each colour of the cube, so it can neither win nor tie. A later candidate of the
// same colour as an earlier one always ties with it and is left out. Cubes of side 32 list from
// all candidates, cubes of side 16 from the list of the cube of side 32 around them, each the
// first time a colour falls in it. A colour's distances to its cube's list are worked out side by
// side, eight at a time, and among equal distances the candidates' position decides, as in
// matchColor.
class NearestColour {
public:
    explicit NearestColour(std::span<const MatchCandidate> candidates);

    std::uint8_t operator()(RgbColor c);

private:
    static constexpr size_t kMax = 256;
    static constexpr int kLanes = 8;
    // Fills the lanes after a list's last candidate: farther from every colour (at least 1035)
    // than any candidate can be (765), and far enough from every cube to be left out of lists.
    static constexpr std::int16_t kFill = 600;
    static constexpr int kCoarseBits = 5, kFineBits = 4;
    static constexpr size_t kCoarseCubes = size_t(1) << 3 * (8 - kCoarseBits);
    static constexpr size_t kFineCubes = size_t(1) << 3 * (8 - kFineBits);

    // Eight 16-bit numbers worked on side by side.
    using Lanes = std::int16_t __attribute__((vector_size(2 * kLanes)));
    // Eight candidates by component, and their positions in the order tried.
    struct Chunk {
        Lanes red, green, blue;
        std::array<std::uint8_t, kLanes> position;
    };
    // A list's chunks in chunks_; no chunks before it is made.
    struct List {
        std::uint32_t first = 0, count = 0;
    };

    using Chunks = std::array<Chunk, kMax / kLanes>;

    // Lists the candidates of from that may be nearest in the cube of side 1 << bits with the
    // given number.
    List list(List from, size_t cube, int bits);
    // Puts a candidate in the nth lane of into, filling the chunk it opens.
    static void put(Chunks& into, size_t& n, std::int16_t red, std::int16_t green,
                    std::int16_t blue, std::uint8_t position);
    // The list of the first n candidates of chunks, at the end of chunks_.
    List store(const Chunks& chunks, size_t n);

    std::array<std::uint8_t, kMax> index_{};
    std::vector<Chunk> chunks_;
    List all_;
    std::array<List, kCoarseCubes> coarse_{};
    std::array<List, kFineCubes> fine_{};
};

// matchColor, kept for the colours met last: each colour has one slot, and the colour met last of
// those that share it is kept there.
class ColourMatcher {
public:
    explicit ColourMatcher(std::span<const MatchCandidate> candidates);

    std::uint8_t operator()(RgbColor c) {
        const std::uint32_t key = std::uint32_t(c) & 0xFFFFFFu;
        std::uint64_t& slot = slots_[(key * 2654435761u) >> (32 - kSlotBits)];
        if (std::uint32_t(slot) != key)
            slot = std::uint64_t(nearest_(RgbColor(key))) << 32 | key;
        return std::uint8_t(slot >> 32);
    }

private:
    static constexpr int kSlotBits = 10;
    // A slot that holds no colour: no colour's key has more than 24 bits.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

    NearestColour nearest_;
    // The index above the colour.
    std::array<std::uint64_t, 1u << kSlotBits> slots_;
};

// The palette indices of image's pixels, in their order. Adds Width to progress's value after
// each row of pixels.
std::vector<std::uint8_t>
encodePixels(const RgbImage& image, std::span<const MatchCandidate> candidates, Progress& progress);

// Writes image as a PIX file at path: a header of Width x Height + 12, Width and Height, then
// each pixel's index among the candidates of mode (see matchCandidates). The file is written whole
// beside path and moved over it, as writeFileAtomic does, folder as it says. Sets progress back to
// 0 at the end. Failed, with any old file left as it was, when it could not be written, or when
// image holds no Width x Height pixels.
WriteStatus WritePixFile(const QString& path, const RgbImage& image, int mode,
                         const PaletteSet& palette, Progress& progress,
                         FolderSync folder = FolderSync::Now);
