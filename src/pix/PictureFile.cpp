#include "pix/PictureFile.h"

#include "pix/DecodeHelpers.h"
#include "pix/PictureDecode.h"

#include "core/Files.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <QByteArrayView>

#include <vector>

namespace picture {

namespace {

// Whether the JPEG's markers run whole from its start to its end of image.
bool jpegWhole(const QByteArray& bytes) {
    const LittleEndian in(bytes);
    const qint64 size = in.size();
    if (size < 4 || in.u8(0) != 0xFF || in.u8(1) != 0xD8)
        return false;
    qint64 at = 2;
    while (at < size) {
        if (in.u8(at) != 0xFF)
            return false;
        while (at < size && in.u8(at) == 0xFF) // fill bytes
            ++at;
        if (at >= size)
            return false;
        const int marker = in.u8(at++);
        if (marker == 0xD9) // end of image
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        const qint64 length = in.u8(at) << 8 | in.u8(at + 1);
        if (length < 2 || at + length > size)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data after a start of scan, up to the next marker that is not a
        // stuffed zero or a restart.
        while (at + 1 < size) {
            const int next = in.u8(at + 1);
            if (in.u8(at) == 0xFF && next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
                break;
            at += in.u8(at) == 0xFF && next != 0xFF ? 2 : 1;
        }
        if (at + 1 >= size)
            return false;
    }
    return false;
}

// Whether the GIF's first image is whole: its descriptor, colour tables and every data block.
bool gifFirstFrameWhole(const QByteArray& bytes) {
    const LittleEndian in(bytes);
    const qint64 size = in.size();
    if (size < 13 || !bytes.startsWith("GIF8"))
        return false;
    const auto table = [&](int flags) { return flags & 0x80 ? 3 * (qint64(2) << (flags & 7)) : 0; };
    // Data sub-blocks up to the empty one; false when the file ends first.
    const auto blocks = [&](qint64& at) {
        for (;;) {
            if (at >= size)
                return false;
            const int n = in.u8(at++);
            if (n == 0)
                return true;
            at += n;
        }
    };
    qint64 at = 13 + table(in.u8(10));
    while (at < size) {
        const int kind = in.u8(at++);
        if (kind == 0x21) { // an extension: its label, then its blocks
            ++at;
            if (!blocks(at))
                return false;
        } else if (kind == 0x2C) { // the first image: descriptor, table, code size, blocks
            at += 9;
            if (at > size)
                return false;
            at += table(in.u8(at - 1)) + 1;
            return blocks(at);
        } else {
            return false; // the trailer, or bytes of no block, before any image
        }
    }
    return false;
}

} // namespace

namespace {

PictureRead decodeWithQt(const QByteArray& bytes, const char* format, RgbImage& image,
                         const PictureSizeCheck& accept) {
    // Qt's readers give no word of data that breaks off, so the structure is walked first: the
    // markers of a JPEG up to its end of image, the blocks of a GIF's first image.
    const bool jpeg = qstrcmp(format, "jpeg") == 0;
    if (jpeg ? !jpegWhole(bytes) : !gifFirstFrameWhole(bytes))
        return PictureRead::Damaged;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return PictureRead::Damaged;
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(int((kPictureMaxPixels * 4) >> 20)); // 64 MiB: a 32-bit picture
    const QSize size = reader.size();
    if (!size.isValid())
        return PictureRead::Damaged;
    if (const PictureRead checked = checkSize(size.width(), size.height(), accept, image);
        checked != PictureRead::Complete)
        return checked;
    QImage picture;
    if (!reader.read(&picture) || picture.size() != size)
        return PictureRead::Damaged;
    image = rgbImageOf(picture);
    return PictureRead::Complete;
}

} // namespace

PictureRead decodeJpeg(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    return decodeWithQt(bytes, "jpeg", image, accept);
}

PictureRead decodeGif(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    return decodeWithQt(bytes, "gif", image, accept);
}

} // namespace picture

namespace {

// The forms read, by the bytes a file of each begins with.
struct PictureForm {
    QByteArrayView signature;
    picture::Decoder decode;
};

const PictureForm kForms[] = {
    {"BM", picture::decodeBmp},
    {"\x89PNG\r\n\x1A\n", picture::decodePng},
    {"\xFF\xD8\xFF", picture::decodeJpeg},
    {"GIF87a", picture::decodeGif},
    {"GIF89a", picture::decodeGif},
};

} // namespace

PictureRead decodePicture(const QByteArray& bytes, RgbImage& image,
                          const PictureSizeCheck& accept) {
    image = RgbImage{};
    for (const PictureForm& form : kForms)
        if (bytes.startsWith(form.signature))
            return form.decode(bytes, image, accept);
    return PictureRead::Unknown;
}

PictureRead readPicture(const QString& path, RgbImage& image, const PictureSizeCheck& accept) {
    image = RgbImage{};
    const FileRead file = readFile(path, kPictureMaxFileBytes);
    switch (file.status) {
    case ReadStatus::Ok:
        return decodePicture(file.bytes, image, accept);
    case ReadStatus::NoFile:
        return PictureRead::NoFile;
    case ReadStatus::TooLarge:
        return PictureRead::TooLarge;
    case ReadStatus::Unreadable:
        break;
    }
    return PictureRead::Unreadable;
}

RgbImage rgbImageOf(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    RgbImage out;
    out.Width = argb.width();
    out.Height = argb.height();
    out.Pixels.reserve(size_t(out.Width) * size_t(out.Height));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const unsigned a = unsigned(qAlpha(line[x]));
            out.Pixels.push_back(rgbColor(picture::overBlack(unsigned(qRed(line[x])), a),
                                          picture::overBlack(unsigned(qGreen(line[x])), a),
                                          picture::overBlack(unsigned(qBlue(line[x])), a)));
        }
    }
    return out;
}

namespace {

// How cell i of the n cells of one side of the fitted picture covers the m pixels of the
// source's side. Measured in 1/n of a source pixel, source pixel s spans [s n, (s + 1) n) and cell
// i spans [i m, (i + 1) m); calls take(s, overlap) for each source pixel it overlaps. The
// overlaps of a cell add up to m.
template <typename Take> void cover(qint64 i, qint64 m, qint64 n, Take&& take) {
    const qint64 begin = i * m, end = (i + 1) * m;
    for (qint64 s = begin / n; s * n < end; ++s)
        take(s, std::min(end, (s + 1) * n) - std::max(begin, s * n));
}

} // namespace

RgbImage fitPicture(const RgbImage& image, int width, int height) {
    const qint64 w = image.Width, h = image.Height;
    if (w == width && h == height)
        return image;
    RgbImage out;
    out.Width = width;
    out.Height = height;
    out.Pixels.assign(size_t(width) * size_t(height), 0);
    if (w < 1 || h < 1 || qint64(image.Pixels.size()) != w * h)
        return out;
    // The side that fills its room first sets the scale; the other is rounded, halves up.
    qint64 fw = width, fh = height;
    if (w * height >= h * width)
        fh = std::max<qint64>(1, (2 * h * width + w) / (2 * w));
    else
        fw = std::max<qint64>(1, (2 * w * height + h) / (2 * h));
    const qint64 left = (width - fw) / 2, top = (height - fh) / 2;
    const std::uint64_t total = std::uint64_t(w * h);
    std::vector<std::uint64_t> sums(size_t(fw) * 3);
    for (qint64 y = 0; y < fh; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        cover(y, h, fh, [&](qint64 sourceY, qint64 weightY) {
            const RgbColor* row = image.Pixels.data() + sourceY * w;
            const std::uint64_t wy = std::uint64_t(weightY);
            for (qint64 x = 0; x < fw; ++x) {
                std::uint64_t r = 0, g = 0, b = 0;
                cover(x, w, fw, [&](qint64 sourceX, qint64 weightX) {
                    const RgbColor c = row[sourceX];
                    const std::uint64_t wx = std::uint64_t(weightX);
                    r += wx * std::uint64_t(redOf(c));
                    g += wx * std::uint64_t(greenOf(c));
                    b += wx * std::uint64_t(blueOf(c));
                });
                sums[size_t(x) * 3] += wy * r;
                sums[size_t(x) * 3 + 1] += wy * g;
                sums[size_t(x) * 3 + 2] += wy * b;
            }
        });
        RgbColor* line = out.Pixels.data() + (top + y) * width + left;
        for (qint64 x = 0; x < fw; ++x) {
            const auto mean = [&](int channel) {
                return int((sums[size_t(x) * 3 + size_t(channel)] + total / 2) / total);
            };
            line[x] = rgbColor(mean(0), mean(1), mean(2));
        }
    }
    return out;
}
