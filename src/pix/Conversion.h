#pragma once

#include "core/Files.h"
#include "pix/Palette.h"
#include "pix/PictureFile.h"
#include "pix/RgbImage.h"

#include <QString>

#include <cstdint>
#include <vector>

class Progress;

// The colours a picture is matched against: all 256 of the palette, or the reduced set of 13.
enum class ColourSet { Full, Reduced };

// The colour set that the settings' CONVERT value names: 0 the full set, any other the reduced.
inline ColourSet colourSetOf(int convertMode) {
    return convertMode == 0 ? ColourSet::Full : ColourSet::Reduced;
}

// One conversion of a picture to PIX, the same for the command line and the windows.

// Reads the picture at path as it is to be converted, 148 x 155: fitted when fit is set (a
// picture of that size is never scaled); without fit a picture of another size is refused
// (SizeRefused, image holding the size the header gives). asRead, when given, receives the
// picture as read, before the fit.
PictureRead readForPix(const QString& path, bool fit, RgbImage& image, RgbImage* asRead = nullptr);

// The palette indices that a 148 x 155 picture becomes, row by row from the top.
std::vector<std::uint8_t> pixIndicesOf(const RgbImage& image, ColourSet colours,
                                       const PaletteSet& palette, Progress& progress);

// Writes a 148 x 155 picture as the PIX file at path, durably.
WriteStatus writePix(const QString& path, const RgbImage& image, ColourSet colours,
                     const PaletteSet& palette, Progress& progress,
                     FolderSync folder = FolderSync::Now);
