/*
 * Judges a picture's stated size before its pixels are decoded.
 */
#include "pix/DecodeHelpers.h"

#include <climits>

namespace picture {

PictureRead checkSize(qint64 width, qint64 height, const PictureSizeCheck& accept,
                      RgbImage& image) {
    if (width < 1 || height < 1)
        return PictureRead::Damaged;
    // Must precede the casts to int below.
    if (width > INT_MAX || height > INT_MAX)
        return PictureRead::TooLarge;
    // Asked before the pixel limit, so an unwanted huge size gives SizeRefused, not TooLarge.
    if (accept && !accept(int(width), int(height))) {
        image = RgbImage{};
        image.Width = int(width);
        image.Height = int(height);
        return PictureRead::SizeRefused;
    }
    return width * height > kPictureMaxPixels ? PictureRead::TooLarge : PictureRead::Complete;
}

} // namespace picture
