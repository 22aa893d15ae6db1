// PIX files: a file whose first 12 bytes (a missing byte counting as 0) are the header is the
// picture its following bytes give, index 0 where it ends early; any other is foreign and leaves
// the grid alone.
#include "Fuzz.h"

#include "pix/Palette.h"
#include "pix/PixFile.h"

#include <cstring>

std::vector<QByteArray> fuzzSeeds() {
    const PixHeader header = InitPalette({}).set.header;
    PixGrid grid;
    for (int i = 0; i < kPixPixels; ++i)
        grid.index[size_t(i)] = std::uint8_t(i * 7);
    const QByteArray whole = pixFileBytes(header, grid);
    return {whole, whole.left(100), whole.left(9), whole + QByteArray(500, 'x'), QByteArray(12, 0)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PixHeader header = InitPalette({}).set.header;
    const QByteArray bytes = fuzzInput(data, size);
    PixGrid grid;
    grid.fill(201);
    const PixGrid untouched = grid;
    const PixRead result = decodePix(bytes, header, grid);
    bool isHeader = true;
    for (int i = 0; i < kPixHeaderBytes; ++i)
        isHeader &= (i < bytes.size() ? std::uint8_t(bytes[i]) : 0) == header[size_t(i)];
    FUZZ_CHECK((result == PixRead::Picture) == isHeader);
    FUZZ_CHECK(result == PixRead::Picture || result == PixRead::Foreign);
    if (result != PixRead::Picture) {
        FUZZ_CHECK(grid == untouched);
        return 0;
    }
    // The pixels the file holds, then index 0.
    QByteArray expected = bytes.mid(kPixHeaderBytes, kPixPixels);
    expected.append(QByteArray(kPixPixels - expected.size(), '\0'));
    FUZZ_CHECK(std::memcmp(grid.index.data(), expected.constData(), kPixPixels) == 0);
    return 0;
}
