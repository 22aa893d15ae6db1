#include "pix/PictureFile.h"

#include "pix/PictureDecode.h"

#include "core/Files.h"

#include <QByteArrayView>

#include <vector>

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
    case ReadStatus::NotAFile:
        return PictureRead::NotAFile;
    case ReadStatus::TooLarge:
        return PictureRead::TooLarge;
    case ReadStatus::Unreadable:
        break;
    }
    return PictureRead::Unreadable;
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
