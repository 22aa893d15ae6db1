#pragma once

// Pictures for the tests of the picture reader, made by the tests' own writers.
#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A PNG for libpng to write: one sample a channel, in the file's depth.
struct PngDraft {
    int width = 9;
    int height = 7;
    int colorType = 0; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    // Sample channel of pixel (x, y): grey or red, green, blue, alpha in their order; the
    // palette index for colour type 3.
    std::function<int(int x, int y, int channel)> sample;
    std::vector<std::uint8_t> palette; // red, green, blue for each entry
    std::vector<std::uint8_t> paletteAlpha;
    std::vector<int> transparent; // grey, or red, green, blue, in the file's depth
};

QByteArray pngBytes(const PngDraft& draft);

struct DamagedPicture {
    std::string name;
    QByteArray bytes;
};

// Bitmaps and PNGs cut short at every boundary of their headers and within their pixels, with
// run-length codes that skip or break off, and headers that make no sense.
std::vector<DamagedPicture> damagedPictures();
