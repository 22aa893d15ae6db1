#pragma once

#include "core/Text.h"

#include <QString>

#include <array>
#include <cstdint>

// A colour as red + 256 * green + 65536 * blue.
using RgbColor = std::int32_t;

constexpr RgbColor rgbColor(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
constexpr int redOf(RgbColor c) {
    return c & 0xFF;
}
constexpr int greenOf(RgbColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int blueOf(RgbColor c) {
    return (c >> 16) & 0xFF;
}

struct ReducedColor {
    std::uint8_t Index;
    RgbColor Color;
};

using Palette = std::array<RgbColor, 256>;
using ReducedPalette = std::array<ReducedColor, 13>;
using PixHeader = std::array<std::uint8_t, 12>;

// Palette index of the blank picture and of the background of composed pages.
inline constexpr int kBlankIndex = 57;

// Palette indices named by their colours in the built-in table: white, the end of the grey ramp
// 0 to 31, and colours of the reduced set.
inline constexpr int kWhiteIndex = 31;
inline constexpr int kRedIndex = 116;
inline constexpr int kGreenIndex = 117;
inline constexpr int kTealIndex = 119;
inline constexpr int kOrangeIndex = 120;
inline constexpr int kYellowIndex = 121;
inline constexpr int kGrey121Index = 123;

// The indices of the reduced set, in its order: the blank one, then 116 to 127.
inline constexpr std::array<std::uint8_t, 13> kReducedIndices = {
    kBlankIndex, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127};

// Length of a palette file: 256 entries of red, green, blue.
inline constexpr int kPaletteFileBytes = 768;

struct PaletteSet {
    Palette palette{};
    ReducedPalette reduced{};
    PixHeader header{};
};

enum class PaletteSource {
    BuiltIn,  // no palette file named, or no ordinary file of that name
    File,     // read from the palette file
    Unusable, // the file exists but is shorter than 768 bytes or cannot be read: built-in used
};

struct PaletteResult {
    PaletteSet set;
    PaletteSource source = PaletteSource::BuiltIn;
};

// The built-in table.
const Palette& builtInPalette();

// Builds the palette from paletteFile (or the built-in table), the reduced set and the header.
PaletteResult InitPalette(const QString& paletteFile);

struct FileRead;
// The same from what reading the palette file (its first 768 bytes) found.
PaletteResult paletteFrom(const FileRead& file);

// A palette file that cannot be used; %1 is its path.
inline constexpr Text2 kNotPaletteFile{u"%1 はﾊﾟﾚｯﾄﾌｧｲﾙとして使えません。内蔵のﾊﾟﾚｯﾄを使います。",
                                       u"%1 isn't a palette file. The built-in palette is used."};
