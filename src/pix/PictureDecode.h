#pragma once

// The decoders behind decodePicture, one per form. Each fills image whole, or leaves it empty
// (on SizeRefused holding only the size); decodePicture's table chooses one by the file's first
// bytes.

#include "pix/PictureFile.h"

#include <QByteArray>

namespace picture {

using Decoder = PictureRead (*)(const QByteArray& bytes, RgbImage& image,
                                const PictureSizeCheck& accept);

PictureRead decodeBmp(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept);
PictureRead decodePng(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept);
PictureRead decodeJpeg(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept);
PictureRead decodeGif(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept);

} // namespace picture
