// PNG through libpng: every colour type and depth, interlaced or not, expanded to 8-bit red,
// green, blue and alpha by libpng's own transformations. libpng reports a file cut short or a
// damaged chunk through its error handler, and the picture is then refused whole.
#include "pix/DecodeHelpers.h"
#include "pix/PictureDecode.h"

#include <QtEndian>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace picture {
namespace {

// A chunk that libpng holds in memory (text, a colour profile, each decompressed) may not ask for
// more than this; the picture is refused before anything is allocated for a larger claim.
constexpr png_alloc_size_t kChunkBytes = png_alloc_size_t(8) << 20;

struct Source {
    const std::uint8_t* data;
    size_t size;
    size_t at;
};

void readBytes(png_structp png, png_bytep out, size_t n) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (n > source->size - source->at)
        png_error(png, "cut short");
    std::copy_n(source->data + source->at, n, out);
    source->at += n;
}

// Errors end the read quietly, warnings are passed over: the result tells what happened.
[[noreturn]] void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void warn(png_structp, png_const_charp) {
}

// Everything between setjmp and the decoder's end holds no object with a destructor: an error
// jumps back over the frames of libpng and of readBytes.
PictureRead decodeRows(png_structp png, png_infop info, Source& source, RgbImage& image,
                       const PictureSizeCheck& accept, std::vector<png_bytep>& rows) {
    png_set_read_fn(png, &source, readBytes);
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF); // the size is checked below
    png_set_chunk_malloc_max(png, kChunkBytes);
    if (setjmp(png_jmpbuf(png)))
        return PictureRead::Damaged;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (const PictureRead size = checkSize(width, height, accept, image);
        size != PictureRead::Complete)
        return size;
    // Palette to colours, grey of 1, 2 or 4 bits to 8 (v * 255 / (2^n - 1) exactly), a
    // transparent colour to alpha (compared at the file's depth), 16-bit samples to
    // round(v / 257), grey to three channels, and an opaque alpha where there is none.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row");
    // Each row of four bytes a pixel lands in the pixels' own memory, zeroed first, and becomes
    // the pixel's colour in place below.
    image.Width = int(width);
    image.Height = int(height);
    image.Pixels.assign(size_t(width) * height, 0);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.Pixels.data() + size_t(y) * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return PictureRead::Complete;
}

// Whether every chunk up to the end chunk lies within the file. libpng allocates what a chunk
// claims before it reads the chunk, so a claim beyond the file is refused here first.
bool chunksWithinFile(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const qint64 size = bytes.size();
    for (qint64 at = 8; at + 8 <= size;) {
        const qint64 length = qFromBigEndian<quint32>(data + at);
        if (at + 12 + length > size)
            return false;
        if (std::equal(data + at + 4, data + at + 8, "IEND"))
            break;
        at += 12 + length;
    }
    return true;
}

} // namespace

PictureRead decodePng(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    if (!chunksWithinFile(bytes))
        return PictureRead::Damaged;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PictureRead::Damaged;
    }
    Source source{reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()),
                  0};
    std::vector<png_bytep> rows;
    const PictureRead read = decodeRows(png, info, source, image, accept, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (read != PictureRead::Complete) {
        if (read != PictureRead::SizeRefused)
            image = RgbImage{};
        return read;
    }
    for (RgbColor& pixel : image.Pixels) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&pixel);
        pixel = rgbColor(overBlack(p[0], p[3]), overBlack(p[1], p[3]), overBlack(p[2], p[3]));
    }
    return PictureRead::Complete;
}

} // namespace picture
