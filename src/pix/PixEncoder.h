#pragma once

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
// index; with any other mode the 13 of the reduced set, in its order.
std::vector<MatchCandidate> matchCandidates(const PaletteSet& palette, int mode);

// The nearest candidate's index for c: the least sum of the differences of red, green and blue,
// the first candidate among equals, and index 0 when none comes below 765. The top byte of c
// plays no part.
std::uint8_t MatchColor(RgbColor c, std::span<const MatchCandidate> candidates);

// MatchColor, worked out once for each distinct colour.
class ColourMatcher {
public:
    explicit ColourMatcher(std::span<const MatchCandidate> candidates);

    std::uint8_t operator()(RgbColor c);

private:
    static constexpr int kSlots = 4096;
    static constexpr int kMaxKept = kSlots / 2;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    std::span<const MatchCandidate> candidates_;
    std::array<std::uint32_t, kSlots> keys_;
    std::array<std::uint8_t, kSlots> values_{};
    int kept_ = 0;
};

// The palette indices of image's pixels, in their order. Adds Width to progress's value after
// each row of pixels.
std::vector<std::uint8_t>
encodePixels(const BmpImage& image, std::span<const MatchCandidate> candidates, Progress& progress);

// Writes image as a PIX file at path: a header of Width x Height + 12, Width and Height, then
// each pixel's index among the candidates of mode (see matchCandidates). The file is written whole
// beside path and moved over it. Sets progress back to 0 at the end. False, with any old file left
// as it was, when it could not be written, or when image holds no Width x Height pixels.
bool WritePixFile(const QString& path, const BmpImage& image, int mode, const PaletteSet& palette,
                  Progress& progress);
