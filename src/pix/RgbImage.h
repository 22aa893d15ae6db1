#pragma once

#include "pix/Palette.h"

#include <QtGlobal>

#include <vector>

// A picture as colours: what every decoder and the fit produce and what the encoder takes.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    // Width x Height colours; pixel (x, y), y from the top, at x + y * Width.
    std::vector<RgbColor> Pixels;

    bool operator==(const RgbImage&) const = default;
};

// The most pixels a picture may have, whatever its form: 16777216 (4096 x 4096), 64 MiB of
// colours. Checked on the header's size before anything is allocated for the pixels.
inline constexpr qint64 kPictureMaxPixels = qint64(1) << 24;
