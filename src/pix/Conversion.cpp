/*
 * Carries a picture from its file to palette indices or a PIX file. readForPix settles the size
 * that the other two expect, and both of those turn the colour set into the same mode number, so
 * they match against the same colours.
 */
#include "pix/Conversion.h"

#include "pix/PixEncoder.h"
#include "pix/PixFile.h"

namespace {

int modeOf(ColourSet colours) {
    return colours == ColourSet::Full ? 0 : 1;
}

} // namespace

PictureRead readForPix(const QString& path, bool fit, RgbImage& image, RgbImage* asRead) {
    // The check sees the size before any pixels are decoded.
    const PictureRead read = readPicture(path, image, [fit](int width, int height) {
        return fit || (width == kPixWidth && height == kPixHeight);
    });
    if (read != PictureRead::Complete)
        return read;
    // Copied now, because the fit replaces image.
    if (asRead)
        *asRead = image;
    if (fit)
        image = fitPicture(image, kPixWidth, kPixHeight);
    return read;
}

std::vector<std::uint8_t> pixIndicesOf(const RgbImage& image, ColourSet colours,
                                       const PaletteSet& palette, Progress& progress) {
    return encodePixels(image, matchCandidates(palette, modeOf(colours)), progress);
}

WriteStatus writePix(const QString& path, const RgbImage& image, ColourSet colours,
                     const PaletteSet& palette, Progress& progress, FolderSync folder) {
    return WritePixFile(path, image, modeOf(colours), palette, progress, folder);
}
