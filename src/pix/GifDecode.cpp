// GIF through giflib: the first frame, laid on the logical screen. The screen starts black, and
// so stay the pixels the frame leaves out, its transparent pixels and those whose index lies
// beyond the colour table; the background colour is not drawn. A frame is refused whole when
// giflib reports its data cut short or damaged.
#include "pix/DecodeHelpers.h"
#include "pix/PictureDecode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace picture {
namespace {

struct Source {
    const std::uint8_t* data;
    size_t size;
    size_t at;
};

int readBytes(GifFileType* gif, GifByteType* out, int n) {
    auto* source = static_cast<Source*>(gif->UserData);
    const size_t count = std::min(size_t(std::max(n, 0)), source->size - source->at);
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
    return int(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// The transparent index that a graphic control extension gives, or none; bad data is an error.
bool readExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_ERROR)
            transparent = control.TransparentColor;
    }
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// The rows of a frame of the given height in the order they are stored.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

PictureRead decodeFrame(GifFileType* gif, RgbImage& image, int transparent) {
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return PictureRead::Damaged;
    const GifImageDesc& frame = gif->Image;
    if (frame.Width < 1 || frame.Height < 1)
        return PictureRead::Damaged;
    if (qint64(frame.Width) * frame.Height > kPictureMaxPixels)
        return PictureRead::TooLarge;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours)
        return PictureRead::Damaged;
    std::vector<RgbColor> table(256, 0);
    for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
        const GifColorType& c = colours->Colors[i];
        table[size_t(i)] = rgbColor(c.Red, c.Green, c.Blue);
    }
    image.Pixels.assign(size_t(image.Width) * size_t(image.Height), 0);
    std::vector<GifPixelType> line(size_t(frame.Width));
    for (const int row : rowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            return PictureRead::Damaged;
        const qint64 y = qint64(frame.Top) + row;
        if (y >= image.Height)
            continue;
        RgbColor* out = image.Pixels.data() + y * image.Width;
        for (qint64 x = 0; x < frame.Width && frame.Left + x < image.Width; ++x) {
            const int index = line[size_t(x)];
            if (index != transparent && index < colours->ColorCount)
                out[frame.Left + x] = table[size_t(index)];
        }
    }
    return PictureRead::Complete;
}

PictureRead decodeFirstFrame(GifFileType* gif, RgbImage& image, const PictureSizeCheck& accept) {
    if (const PictureRead size = checkSize(gif->SWidth, gif->SHeight, accept, image);
        size != PictureRead::Complete)
        return size;
    image.Width = gif->SWidth;
    image.Height = gif->SHeight;
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return PictureRead::Damaged;
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE:
            return decodeFrame(gif, image, transparent);
        case EXTENSION_RECORD_TYPE:
            if (!readExtension(gif, transparent))
                return PictureRead::Damaged;
            break;
        default: // the trailer, or bytes of no record, before any frame
            return PictureRead::Damaged;
        }
    }
}

} // namespace

PictureRead decodeGif(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    Source source{reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()),
                  0};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
    if (!gif)
        return PictureRead::Damaged;
    const PictureRead read = decodeFirstFrame(gif.get(), image, accept);
    if (read != PictureRead::Complete && read != PictureRead::SizeRefused)
        image = RgbImage{};
    return read;
}

} // namespace picture
