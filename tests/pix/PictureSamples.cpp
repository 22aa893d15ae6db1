/*
 * Encodes the PNG, JPEG and GIF samples that the decoder tests read, and collects damaged ones.
 * pngBytes, jpegBytes and gifBytes hand a draft to libpng, libjpeg and giflib and gather the
 * output in a QByteArray; the drafts' functions are asked for one sample at a time.
 * damagedPictures cuts such files at chosen offsets and ends with the list from
 * cutShortGifsAndJpegs. The samples are computed, so repeated calls describe the same pictures in
 * the same order, which lets tests compare results by position.
 */
#include "PictureSamples.h"

#include "support/BmpWriter.h"

#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

void append(png_structp png, png_bytep data, size_t n) {
    // libpng hands back the pointer given to png_set_write_fn, here the array that pngBytes
    // returns.
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(n));
}

// Empty because the bytes are already in memory. It still has to be passed: given no flush
// function, libpng falls back to one that treats the pointer as a FILE.
void flush(png_structp) {
}

// Samples per pixel of a PNG colour type. Grey (0) and palette (3) share the default of one.
int channelsOf(int colorType) {
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

} // namespace

QByteArray pngBytes(const PngDraft& d) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int channels = channelsOf(d.colorType);
    std::vector<std::vector<png_byte>> rows(size_t(d.height));
    for (int y = 0; y < d.height; ++y) {
        std::vector<png_byte>& row = rows[size_t(y)];
        // Rows hold packed samples, rounded up to whole bytes: 11 pixels of 1 bit take 2 bytes.
        // They start at zero because samples below 8 bits are or-ed in.
        row.assign(size_t((d.width * channels * d.bitDepth + 7) / 8), 0);
        for (int x = 0; x < d.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const unsigned v = unsigned(d.sample(x, y, c));
                const size_t sample = size_t(x * channels + c);
                if (d.bitDepth == 16) {
                    // PNG stores 16-bit samples high byte first: 1000 becomes 03 E8.
                    row[2 * sample] = png_byte(v >> 8);
                    row[2 * sample + 1] = png_byte(v & 0xFF);
                } else if (d.bitDepth == 8) {
                    row[sample] = png_byte(v);
                } else {
                    const size_t bit = sample * size_t(d.bitDepth);
                    // The first sample takes the highest bits. At 4 bits, sample 0 is shifted by 4
                    // and sample 1 by 0. The value is not masked, so a sample too large for the
                    // depth would spill into its neighbour.
                    row[bit / 8] |= png_byte(v << (8 - d.bitDepth - int(bit % 8)));
                }
            }
        }
    }
    // libpng reports an error by jumping back to this point; the caller then gets an empty array.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, png_uint_32(d.width), png_uint_32(d.height), d.bitDepth, d.colorType,
                 d.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes the palette in threes; one or two bytes left at the end are ignored.
    for (size_t i = 0; i + 2 < d.palette.size(); i += 3)
        palette.push_back({d.palette[i], d.palette[i + 1], d.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // Grey and red both take the first value, because libpng reads the member that suits the
    // colour type and a grey draft gives just one number.
    png_color_16 colour{};
    if (!d.transparent.empty()) {
        colour.gray = png_uint_16(d.transparent[0]);
        colour.red = png_uint_16(d.transparent[0]);
        colour.green = png_uint_16(d.transparent.size() > 1 ? d.transparent[1] : 0);
        colour.blue = png_uint_16(d.transparent.size() > 2 ? d.transparent[2] : 0);
    }
    // One chunk serves two purposes: a list of alphas for a palette, or a single transparent
    // colour for grey and RGB. The part that does not apply is passed as null.
    if (!d.transparent.empty() || !d.paletteAlpha.empty())
        png_set_tRNS(png, info, d.paletteAlpha.empty() ? nullptr : d.paletteAlpha.data(),
                     int(d.paletteAlpha.size()), d.transparent.empty() ? nullptr : &colour);
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // libpng keeps these pointers and does not copy the rows, so rows and pointers have to live
    // until png_write_png returns.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

QByteArray jpegBytes(const JpegDraft& d) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal error, so there is no failure path below.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and replaces it as the output grows. Pointer and size are final
    // after jpeg_finish_compress, and the memory is then the caller's to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(d.width);
    cinfo.image_height = JDIMENSION(d.height);
    cinfo.input_components = d.components;
    cinfo.in_color_space = d.components == 1 ? JCS_GRAYSCALE : d.components == 3 ? JCS_RGB
                                                                                 : JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first; quality, sampling and
    // progression change the defaults and have to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, d.quality, TRUE);
    // Gives each component full resolution. By default libjpeg halves the colour channels of an
    // RGB picture in both directions, which would mix neighbouring blocks.
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (d.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(d.width * d.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines advances next_scanline, and that is what ends the loop.
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < d.width; ++x)
            for (int c = 0; c < d.components; ++c)
                row[size_t(x * d.components + c)] = JSAMPLE(d.sample(x, y, c));
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    const QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

namespace {

int appendGif(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), n);
    // giflib takes a count below n as a failed write.
    return n;
}

} // namespace

QByteArray gifBytes(const GifDraft& d) {
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendGif, &error);
    // giflib accepts colour counts that are powers of two; for others it returns null, and the
    // next line would read through it.
    ColorMapObject* map = GifMakeMapObject(int(d.colours.size() / 3), nullptr);
    for (int i = 0; i < map->ColorCount; ++i)
        map->Colors[i] = {d.colours[size_t(3 * i)], d.colours[size_t(3 * i + 1)],
                          d.colours[size_t(3 * i + 2)]};
    EGifSetGifVersion(gif, true);
    // The table goes either here, for the whole file, or with the frame below, so a reader that
    // looks in the wrong place finds none.
    EGifPutScreenDesc(gif, d.screenWidth, d.screenHeight, 8, d.background,
                      d.localTable ? nullptr : map);
    // The transparent index travels in an extension that applies to the image after it, so it is
    // written before the frame. An index of -1 means none in giflib and leaves the transparency
    // flag clear.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, d.transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, d.left, d.top, d.width, d.height, d.interlaced,
                     d.localTable ? map : nullptr);
    // Interlaced rows are stored in four passes: every 8th from 0, every 8th from 4, every 4th
    // from 2, every 2nd from 1.
    std::vector<int> rows;
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    // Ten interlaced rows come out as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. index is still
    // asked with the true row, so just the order of storage changes and not the picture.
    for (int pass = 0; pass < (d.interlaced ? 4 : 1); ++pass)
        for (int y = d.interlaced ? start[pass] : 0; y < d.height; y += d.interlaced ? step[pass] : 1)
            rows.push_back(y);
    std::vector<GifPixelType> line(static_cast<size_t>(d.width));
    for (int y : rows) {
        for (int x = 0; x < d.width; ++x)
            line[size_t(x)] = GifPixelType(d.index(x, y));
        EGifPutLine(gif, line.data(), d.width);
    }
    EGifCloseFile(gif, &error);
    // The GIF keeps copies of the table, so this one has to be freed separately.
    GifFreeMapObject(map);
    return out;
}

GifDraft bandsGif() {
    GifDraft d;
    d.screenWidth = 148;
    d.screenHeight = 155;
    d.left = 4;
    d.top = 10;
    d.width = 140;
    d.height = 140;
    d.colours = {0, 0, 0, 255, 255, 255, 200, 30, 30, 30, 200, 30, 30, 30, 200, 240, 200, 0,
                 0, 128, 128, 90, 90, 90};
    // White, so a reader that fills the screen with the background colour is caught against the
    // expected black.
    d.background = 1;
    d.transparent = 7;
    // Diagonal stripes 4 pixels wide are transparent; between them lie bands of 24 rows with
    // indexes 1 to 6. (0, 0) gives 7, and (10, 30) gives 1 + 30 / 24 = 2.
    d.index = [](int x, int y) { return (x + y) % 32 < 4 ? 7 : 1 + y / 24; };
    return d;
}

JpegDraft blocksJpeg() {
    JpegDraft d;
    d.width = 148;
    d.height = 155;
    // One grey for each 8 x 8 block, lined up with the blocks JPEG compresses, so no edge falls
    // inside one. (9, 16) gives 37 + 22 = 59.
    d.sample = [](int x, int y, int) { return (x / 8 * 37 + y / 8 * 11) % 256; };
    return d;
}

// GIFs and JPEGs that have to be refused as Damaged. A test relies on the hand-written GIF being
// first.
std::vector<DamagedPicture> cutShortGifsAndJpegs() {
    std::vector<DamagedPicture> out;
    static const char screenless[] = "GIF89a\x00\x00\x0C\x00\xF1\x00\x00"
                                     "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                     "\x21\x00\x04\x00\x00\x00\x00\x00"
                                     "\x2C\x00\x00\x00\x00\x00\x32\x00\x00\xA9"
                                     "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                     "\x00\x00";
    out.push_back({"GIF of no screen, its frame of no height", QByteArray(screenless, sizeof screenless - 1)});

    JpegDraft small;
    small.width = 16;
    small.height = 12;
    small.sample = [](int x, int y, int) { return x * 16 + y; };
    QByteArray claims = jpegBytes(small);
    // In a baseline JPEG this marker opens the frame header. Two bytes of marker, two of length
    // and one of precision come before the height, hence the 5 below; 0F A0 is 4000.
    const qsizetype frame = claims.indexOf("\xFF\xC0");
    claims.replace(frame + 5, 4, QByteArray("\x0F\xA0\x0F\xA0", 4)); // height, width
    out.push_back({"JPEG of 4000 x 4000 holding the scans of 16 x 12", claims});

    static const char oneByte[] = "GIF89a\x94\x00\x9B\x00\x80\x00\x00"
                                  "\x00\x00\x00\xFF\xFF\xFF"
                                  "\x2C\x00\x00\x00\x00\x94\x00\x9B\x00\x00"
                                  "\x02\x01\x44\x00\x3B";
    out.push_back({"GIF of 148 x 155 with one data byte", QByteArray(oneByte, sizeof oneByte - 1)});

    const QByteArray bands = gifBytes(bandsGif()), blocks = jpegBytes(blocksJpeg());
    for (const auto& [name, whole] : {std::pair{"bands GIF", bands}, {"blocks JPEG", blocks}})
        for (int percent : {40, 90})
            out.push_back({std::string(name) + " cut to " + std::to_string(percent) + " %",
                           whole.first(whole.size() * percent / 100)});
    return out;
}

std::vector<DamagedPicture> damagedPictures() {
    std::vector<DamagedPicture> out;
    // Adds the first n bytes of a file for each offset. Offsets at or past the end are skipped, so
    // a whole file is never listed as cut.
    const auto cuts = [&](const std::string& name, const QByteArray& whole,
                          std::initializer_list<qint64> at) {
        for (qint64 n : at)
            if (n < whole.size())
                out.push_back({name + " cut at " + std::to_string(n), whole.first(n)});
    };
    BmpDraft draft;
    draft.width = 13;
    draft.height = 6;
    draft.table = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (std::uint32_t header : {12u, 40u, 124u}) {
        draft.headerSize = header;
        const BmpBytes b = bmpBytes(draft);
        // The cuts follow the layout: within the 14-byte file header, one byte short of the
        // information header and just after it, inside the second table entry, before the first
        // row, three pixels into the second row, and one byte from the end.
        cuts("8-bit bitmap of header " + std::to_string(header), b.bytes,
             {0, 2, 14, 18, 14 + qint64(header) - 1, 14 + qint64(header), b.tableAt + 5, b.rowsAt,
              b.rowsAt + b.rowBytes + 3, b.bytes.size() - 1});
    }
    draft.headerSize = 40;
    draft.bitCount = 16;
    draft.compression = 3;
    draft.masks = {0xF800, 0x07E0, 0x001F};
    draft.value = [](int x, int y) { return std::uint32_t(x * 2500 + y * 77); };
    const BmpBytes fields = bmpBytes(draft);
    // The three masks take bytes 54 to 65, so these cuts leave no mask, one and a half masks, and
    // all three without pixels. The last one ends halfway through the fourth pixel.
    cuts("16-bit bitmap with bit fields", fields.bytes, {54, 60, 66, fields.rowsAt + 7});

    BmpDraft rle;
    rle.width = 8;
    rle.height = 4;
    rle.table = draft.table;
    rle.compression = 1;
    // A run, a move, a run past the row's end, codes given one by one, and no end of bitmap.
    rle.rows = QByteArray("\x03\x01\x00\x02\x02\x01\x0C\x02\x00\x00\x00\x03\x01\x02\x03\x00", 16);
    const QByteArray rle8 = bmpBytes(rle).bytes;
    out.push_back({"RLE8 without end", rle8});
    cuts("RLE8", rle8, {rle8.size() - 3, rle8.size() - 6});
    rle.bitCount = 4;
    rle.compression = 2;
    rle.rows = QByteArray("\x05\x12\x00\x00\x00\x05\x21\x30\x00\x00\x00\x02\x01", 13);
    const QByteArray rle4 = bmpBytes(rle).bytes;
    out.push_back({"RLE4 without end", rle4});
    cuts("RLE4", rle4, {rle4.size() - 1, rle4.size() - 4});

    PngDraft png;
    png.colorType = 2;
    png.bitDepth = 16;
    png.transparent = {1000, 2000, 3000};
    png.sample = [](int x, int y, int c) { return (x * 7000 + y * 3000 + c * 1000) % 65536; };
    const QByteArray rgb16 = pngBytes(png);
    // 8 keeps the signature alone and 33 the signature with the whole header chunk. The closing
    // chunk is 12 bytes long, so the cut at size - 12 removes exactly that and leaves the pixel
    // data whole.
    cuts("16-bit PNG with a transparent colour", rgb16,
         {8, 16, 33, 40, rgb16.size() / 2, rgb16.size() - 12, rgb16.size() - 1});
    png.colorType = 0;
    png.bitDepth = 4;
    png.transparent = {5};
    png.interlaced = true;
    png.sample = [](int x, int y, int) { return (x + y) % 16; };
    const QByteArray grey4 = pngBytes(png);
    cuts("interlaced 4-bit grey PNG", grey4, {33, grey4.size() / 2, grey4.size() - 12});

    JpegDraft photo;
    photo.width = 40;
    photo.height = 30;
    photo.components = 3;
    photo.quality = 75;
    photo.sample = [](int x, int y, int c) { return c == 0 ? x * 6 : c == 1 ? y * 8 : x * y % 256; };
    const QByteArray jpeg = jpegBytes(photo);
    // The last cut takes off just the 2-byte end marker; the compressed data before it is
    // complete.
    cuts("JPEG", jpeg, {3, 20, jpeg.size() / 2, jpeg.size() - 2});
    // A GIF whose blocks are whole but whose codes end at once, before any pixel.
    static const char gif[] = "GIF89a\x04\x00\x04\x00\x91\x00\x00"
                              "\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF"
                              "\x2C\x00\x00\x00\x00\x04\x00\x04\x00\x00"
                              "\x02\x01\x2C\x00\x3B";
    const QByteArray early(gif, sizeof gif - 1);
    out.push_back({"GIF whose codes end early", early});
    // 6 ends after the signature and 13 after the description of the screen; 30 and 33 fall inside
    // the frame's description.
    cuts("GIF", early, {6, 13, 30, 33});
    // The temporary list lives until the loop ends, so its entries can be moved out.
    for (DamagedPicture& d : cutShortGifsAndJpegs())
        out.push_back(std::move(d));
    return out;
}
