#pragma once

#include "pix/RgbImage.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Pictures of the common forms, read as colours for the encoder: BMP (every header, depth and
// compression but JPEG, PNG, Huffman and RLE24 inside a bitmap), PNG, JPEG and GIF (its first
// frame on its logical screen, which starts black). Every channel of n bits with value v becomes round(v * 255 / (2^n - 1)), halves up, and
// 16-bit samples round(v / 257); a pixel with alpha a is laid over black, each channel c becoming
// (c * a + 127) / 255. The fourth byte of a 32-bit bitmap without bit fields is not alpha.
//
// A bitmap cut short, or whose run-length codes skip or break off, gives every missing pixel
// black. A PNG, JPEG or GIF that its library reports cut short or damaged (a warning included)
// is refused whole. Every picture starts zero-filled: no pixel ever comes from memory that no
// decoder wrote.

enum class PictureRead {
    Complete,    // Width x Height pixels, rows from the top
    NoFile,      // nothing of that name
    NotAFile,    // no ordinary file: a folder, a FIFO, a device
    Unreadable,  // an ordinary file that could not be opened or read
    Unknown,     // none of the forms read, or a form of one that is not read
    Damaged,     // a PNG, JPEG or GIF cut short or with bad data, or a header that makes no sense
    TooLarge,    // more than kPictureMaxPixels pixels, or a file beyond kPictureMaxFileBytes
    SizeRefused, // the caller refused the size the header gives; no pixels decoded
};

// The largest file read: a 32-bit bitmap of kPictureMaxPixels and its headers fit.
inline constexpr qint64 kPictureMaxFileBytes = (qint64(1) << 26) + (qint64(1) << 20);

// Asked with the header's width and height before the pixels are decoded; false refuses them.
using PictureSizeCheck = std::function<bool(int width, int height)>;

// Reads the picture at path into image. On SizeRefused image holds the size the header gives and
// no pixels; on any other result but Complete, image is empty.
PictureRead readPicture(const QString& path, RgbImage& image, const PictureSizeCheck& accept = {});

// The same for the bytes of a file.
PictureRead decodePicture(const QByteArray& bytes, RgbImage& image,
                          const PictureSizeCheck& accept = {});

// image scaled to the largest size that fits in width x height keeping its proportions (each
// side at least 1), area-averaged, centred on black. A picture of that size stays as it is.
RgbImage fitPicture(const RgbImage& image, int width, int height);
