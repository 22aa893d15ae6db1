// Palette files: 768 bytes or more give the palette of their first 768; fewer give the built-in
// table, told as unusable; the reduced set and the header follow the palette whatever it is.
#include "Fuzz.h"

#include "core/Files.h"
#include "pix/Palette.h"

std::vector<QByteArray> fuzzSeeds() {
    QByteArray table(kPaletteFileBytes, '\0');
    for (int i = 0; i < table.size(); ++i)
        table[i] = char(i * 13);
    return {table, table.left(100), table + "more", {}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FileRead file;
    file.status = ReadStatus::Ok;
    // As the palette is read: no more than its 768 bytes.
    file.bytes = fuzzInput(data, std::min<std::size_t>(size, kPaletteFileBytes));
    const PaletteResult r = paletteFrom(file);
    if (file.bytes.size() == kPaletteFileBytes) {
        FUZZ_CHECK(r.source == PaletteSource::File);
        for (int n = 0; n < 256; ++n)
            FUZZ_CHECK(r.set.palette[size_t(n)] == rgbColor(std::uint8_t(file.bytes[3 * n]),
                                                            std::uint8_t(file.bytes[3 * n + 1]),
                                                            std::uint8_t(file.bytes[3 * n + 2])));
    } else {
        FUZZ_CHECK(r.source == PaletteSource::Unusable);
        FUZZ_CHECK(r.set.palette == builtInPalette());
    }
    FUZZ_CHECK(r.set.reduced[0].Index == kBlankIndex);
    for (int p = 0; p < 13; ++p) {
        const int index = p == 0 ? kBlankIndex : 115 + p;
        FUZZ_CHECK(r.set.reduced[size_t(p)].Index == index);
        FUZZ_CHECK(r.set.reduced[size_t(p)].Color == r.set.palette[size_t(index)]);
    }
    FUZZ_CHECK(r.set.header == InitPalette({}).set.header);
    return 0;
}
