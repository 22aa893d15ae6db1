// JPEG through libjpeg: grey, YCbCr and RGB as red, green and blue by libjpeg's own conversion;
// CMYK and YCCK (as drawing programs write them, inverted) each channel times black. libjpeg
// reports a file cut short or damaged data as a warning and goes on with made-up data; any such
// warning refuses the picture whole, as an error does.
#include "pix/DecodeHelpers.h"
#include "pix/PictureDecode.h"

#include <cstdio> // jpeglib.h needs FILE
#include <csetjmp>

#include <jerror.h>
#include <jpeglib.h>

namespace picture {
namespace {

// What libjpeg may allocate for one picture: the coefficients of a progressive picture of
// kPictureMaxPixels in three channels take 96 MiB.
constexpr long kMemoryBytes = 256L << 20;

// More scans than any encoder writes: a progressive file may otherwise hold thousands of tiny
// scans, each one a pass over the whole picture.
constexpr int kMaxScans = 500;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (level -1) but a newer JFIF version end the read as errors do; traces are dropped.
void message(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code != JWRN_JFIF_MAJOR)
        fail(cinfo);
}

void countScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        fail(cinfo);
}

// Everything between setjmp and the end holds no object with a destructor: an error jumps back
// over the frames of libjpeg and of the handlers above.
PictureRead decodeRows(jpeg_decompress_struct& cinfo, ErrorManager& errors,
                       jpeg_progress_mgr& progress, const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    if (setjmp(errors.jump))
        return PictureRead::Damaged;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    cinfo.mem->max_memory_to_use = kMemoryBytes;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return PictureRead::Damaged;
    if (const PictureRead size = checkSize(cinfo.image_width, cinfo.image_height, accept, image);
        size != PictureRead::Complete)
        return size;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const JDIMENSION width = cinfo.output_width;
    if (width != cinfo.image_width || cinfo.output_height != cinfo.image_height ||
        cinfo.output_components != (cmyk ? 4 : 3))
        return PictureRead::Damaged;
    image.Width = int(width);
    image.Height = int(cinfo.output_height);
    image.Pixels.assign(size_t(width) * cinfo.output_height, 0);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                JPOOL_IMAGE, width * 4, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        RgbColor* out = image.Pixels.data() + size_t(cinfo.output_scanline) * width;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1)
            return PictureRead::Damaged;
        const JSAMPLE* p = row[0];
        for (JDIMENSION x = 0; x < width; ++x) {
            if (cmyk) {
                const unsigned k = p[4 * x + 3];
                out[x] = rgbColor(overBlack(p[4 * x], k), overBlack(p[4 * x + 1], k),
                                  overBlack(p[4 * x + 2], k));
            } else {
                out[x] = rgbColor(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
            }
        }
    }
    jpeg_finish_decompress(&cinfo); // reads on to the end of image
    return PictureRead::Complete;
}

} // namespace

PictureRead decodeJpeg(const QByteArray& bytes, RgbImage& image, const PictureSizeCheck& accept) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = fail;
    errors.base.emit_message = message;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = countScans;
    const PictureRead read = decodeRows(cinfo, errors, progress, bytes, image, accept);
    jpeg_destroy_decompress(&cinfo); // also after a failed create: nothing to free then
    if (read != PictureRead::Complete && read != PictureRead::SizeRefused)
        image = RgbImage{};
    return read;
}

} // namespace picture
