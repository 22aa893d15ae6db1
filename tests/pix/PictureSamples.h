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

// A JPEG for libjpeg to write, without subsampling.
struct JpegDraft {
    int width = 16;
    int height = 16;
    int components = 1; // 1 grey, 3 RGB (stored as YCbCr), 4 CMYK (stored as it is)
    int quality = 100;
    bool progressive = false;
    std::function<int(int x, int y, int channel)> sample;
};

QByteArray jpegBytes(const JpegDraft& draft);

// A GIF for giflib to write: a logical screen and one frame on it.
struct GifDraft {
    int screenWidth = 6;
    int screenHeight = 5;
    int background = 1; // an index of the colour table
    int left = 0, top = 0, width = 6, height = 5; // the frame
    std::vector<std::uint8_t> colours;             // red, green, blue for each entry; 2 to 256
    bool localTable = false;                       // the colours as the frame's own table
    bool interlaced = false;
    int transparent = -1; // an index, or none
    std::function<int(int x, int y)> index;        // of the frame's pixels
};

QByteArray gifBytes(const GifDraft& draft);

struct DamagedPicture {
    std::string name;
    QByteArray bytes;
};

// The corpus's kinds of GIF and JPEG: bands in a GIF with a transparent index on a frame smaller
// than its screen, and a grey JPEG of flat 8 x 8 blocks, both 148 x 155.
GifDraft bandsGif();
JpegDraft blocksJpeg();

// GIFs and JPEGs whose data ends before their pixels do: a GIF of no screen whose frame has no
// height, a JPEG whose header claims 4000 x 4000 over the scans of 16 x 12, a 148 x 155 GIF of one
// data byte, and the two pictures above cut to 40 % and 90 % of their bytes.
std::vector<DamagedPicture> cutShortGifsAndJpegs();

// Bitmaps and PNGs cut short at every boundary of their headers and within their pixels, with
// run-length codes that skip or break off, and headers that make no sense; then the GIFs and JPEGs
// above.
std::vector<DamagedPicture> damagedPictures();
