// Pictures of every form the command line reads: every input ends with a result; a complete one
// holds Width x Height colours with a clear top byte, and decoding it again gives the same
// colours; a refused size holds the size and no pixels; a fitted picture is 148 x 155. Sizes
// beyond 65536 pixels are refused through the size check, which the bound stands behind.
#include "Fuzz.h"

#include "pix/PictureFile.h"
#include "pix/PixFile.h"
#include "support/BmpWriter.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 2 x 2 GIF of four colours, one of them transparent.
QByteArray tinyGif() {
    static const char gif[] = "GIF89a\x02\x00\x02\x00\x91\x00\x00"
                              "\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF"
                              "\x21\xF9\x04\x01\x00\x00\x03\x00"
                              "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00"
                              "\x02\x03\x44\x34\x05\x00\x3B";
    return QByteArray(gif, sizeof gif - 1);
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    std::vector<QByteArray> seeds;
    BmpDraft draft;
    draft.width = 7;
    draft.height = 5;
    draft.table = {rgbColor(255, 0, 0), rgbColor(0, 255, 0), rgbColor(0, 0, 255)};
    for (int bits : {1, 4, 8, 24, 32}) {
        for (std::uint32_t header : {12u, 40u, 124u}) {
            draft.bitCount = bits;
            draft.headerSize = header;
            seeds.push_back(bmpBytes(draft).bytes);
        }
    }
    draft.headerSize = 40;
    draft.bitCount = 16;
    draft.compression = 3;
    draft.masks = {0xF800, 0x07E0, 0x001F};
    seeds.push_back(bmpBytes(draft).bytes);
    draft.bitCount = 8;
    draft.compression = 1;
    draft.masks = {};
    draft.rows = QByteArray("\x03\x01\x00\x03\x01\x02\x00\x02\x01\x01\x00\x00\x00\x01", 14);
    seeds.push_back(bmpBytes(draft).bytes);

    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgba(x * 60, y * 100, 200, x * 50 + 30));
    seeds.push_back(saved(image, "PNG"));
    seeds.push_back(saved(image.convertToFormat(QImage::Format_Indexed8), "PNG"));
    seeds.push_back(saved(image.convertToFormat(QImage::Format_Grayscale16), "PNG"));
    seeds.push_back(saved(image.convertToFormat(QImage::Format_RGB32), "JPEG"));
    seeds.push_back(tinyGif());
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzzInput(data, size);
    const auto small = [](int width, int height) { return qint64(width) * height <= 65536; };
    RgbImage image;
    const PictureRead read = decodePicture(input, image, small);
    if (read == PictureRead::SizeRefused) {
        FUZZ_CHECK(image.Pixels.empty());
        FUZZ_CHECK(image.Width >= 1 && image.Height >= 1);
        FUZZ_CHECK(!small(image.Width, image.Height));
        return 0;
    }
    if (read != PictureRead::Complete) {
        FUZZ_CHECK(read != PictureRead::NoFile && read != PictureRead::Unreadable);
        FUZZ_CHECK(image.Pixels.empty() && image.Width == 0 && image.Height == 0);
        return 0;
    }
    FUZZ_CHECK(image.Width >= 1 && image.Height >= 1 && small(image.Width, image.Height));
    FUZZ_CHECK(image.Pixels.size() == size_t(image.Width) * size_t(image.Height));
    for (RgbColor c : image.Pixels)
        FUZZ_CHECK((c & ~0xFFFFFF) == 0);
    RgbImage again;
    FUZZ_CHECK(decodePicture(input, again, small) == PictureRead::Complete);
    FUZZ_CHECK(again.Pixels == image.Pixels);
    const RgbImage fitted = fitPicture(image, kPixWidth, kPixHeight);
    FUZZ_CHECK(fitted.Width == kPixWidth && fitted.Height == kPixHeight &&
               fitted.Pixels.size() == size_t(kPixPixels));
    return 0;
}
