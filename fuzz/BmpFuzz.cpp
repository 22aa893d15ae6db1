// BMP files: every input ends with a result code; a complete read holds Width x Height pixels,
// each the colour of an entry of the colour table, within the bound of pixels, and the progress
// back at 0; on any other result no pixels and the progress as it was. The run's malloc limit
// bounds what a header can make the reader allocate.
#include "Fuzz.h"
#include "ScratchFile.h"

#include "core/Progress.h"
#include "pix/BmpFile.h"
#include "support/BmpWriter.h"

#include <algorithm>
#include <set>

std::vector<QByteArray> fuzzSeeds() {
    std::vector<QByteArray> seeds;
    BmpDraft draft;
    draft.table = {rgbColor(255, 0, 0), rgbColor(0, 255, 0), rgbColor(0, 0, 255)};
    for (int bits : {4, 8}) {
        for (std::uint32_t header : {40u, 12u}) {
            draft.bitCount = bits;
            draft.headerSize = header;
            draft.width = 13;
            draft.height = 5;
            seeds.push_back(bmpBytes(draft).bytes);
        }
    }
    draft.headerSize = 124;
    seeds.push_back(bmpBytes(draft).bytes);
    draft.headerSize = 40;
    draft.compression = 1;
    seeds.push_back(bmpBytes(draft).bytes);
    draft.compression = 0;
    draft.height = -4;
    seeds.push_back(bmpBytes(draft).bytes);
    seeds.push_back(bmpBytes(draft).bytes.left(60));
    return seeds;
}

namespace {

std::uint32_t little(const std::uint8_t* data, std::size_t size, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | (at + size_t(i) < size ? data[at + size_t(i)] : 0);
    return v;
}

// Pictures that may be read but take long: more than 65536 pixels and within the bound. A claim
// beyond the bound is cheap to refuse and stays in.
bool slowToRead(const std::uint8_t* data, std::size_t size) {
    const bool windows = little(data, size, 14, 4) == 40;
    const qint64 width = windows ? qint64(std::int32_t(little(data, size, 18, 4)))
                                 : qint64(little(data, size, 18, 2));
    const qint64 height = windows ? qint64(std::int32_t(little(data, size, 22, 4)))
                                  : qint64(little(data, size, 20, 2));
    const qint64 pixels = width * height;
    return width > 0 && height > 0 && pixels > 65536 && pixels <= kPictureMaxPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("bmp");
    if (slowToRead(data, size))
        return 0;
    file.write(fuzzInput(data, size));
    BmpImage image;
    KeptProgress progress;
    progress.setValue(7);
    const BmpRead result = ReadBmpFile(file.path(), image, progress);
    if (result != BmpRead::Complete) {
        FUZZ_CHECK(result != BmpRead::NoFile && result != BmpRead::Unreadable);
        FUZZ_CHECK(image.Pixels.empty());
        FUZZ_CHECK(progress.Value() == 7); // left as it was
        return 0;
    }
    FUZZ_CHECK(progress.Value() == 0);
    FUZZ_CHECK(image.BitCount == 4 || image.BitCount == 8);
    FUZZ_CHECK(image.Width >= 1 && image.Height >= 1);
    FUZZ_CHECK(qint64(image.Width) * image.Height <= kPictureMaxPixels);
    FUZZ_CHECK(image.Pixels.size() == size_t(qint64(image.Width) * image.Height));
    FUZZ_CHECK(image.ColorTable.size() == (size_t(1) << image.BitCount));
    std::set<RgbColor> table;
    for (const BmpColor& c : image.ColorTable)
        table.insert(c.rgb());
    // Every pixel of a small picture, a spread of a large one.
    const size_t step = std::max<size_t>(1, image.Pixels.size() / 4096);
    for (size_t i = 0; i < image.Pixels.size(); i += step)
        FUZZ_CHECK(table.count(image.Pixels[i]) == 1);
    return 0;
}
