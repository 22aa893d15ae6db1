// The encoder's matching, worked out once per distinct colour, gives for every colour the index
// that the plain rule gives, with the built-in palette or any other, in both modes.
#include "Fuzz.h"

#include "core/Files.h"
#include "pix/PixEncoder.h"

std::vector<QByteArray> fuzzSeeds() {
    QByteArray colours(1, '\0');
    for (int i = 0; i < 256; ++i) // the built-in colours and their neighbours
        colours += QByteArray(3, char(i)) + char(i) + char(255 - i) + char(i / 2);
    QByteArray palette(1, '\x01');
    palette += QByteArray(768, '\x40') + QByteArray("\xff\x00\x00\x00\xff\x00", 6);
    return {colours, palette, QByteArray(1, '\x02') + QByteArray(300, '\x80')};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PaletteSet builtIn = InitPalette({}).set;
    if (size == 0)
        return 0;
    // The first byte: bit 0 the mode, bit 1 a palette of the input's next 768 bytes.
    const int mode = data[0] & 1;
    QByteArray rest = fuzzInput(data + 1, size - 1);
    PaletteSet palette = builtIn;
    if ((data[0] & 2) && rest.size() >= kPaletteFileBytes) {
        FileRead file;
        file.status = ReadStatus::Ok;
        file.bytes = rest.left(kPaletteFileBytes);
        palette = paletteFrom(file).set;
        rest = rest.mid(kPaletteFileBytes);
    }
    const std::vector<MatchCandidate> candidates = matchCandidates(palette, mode);
    ColourMatcher fast(candidates);
    // A few colours an input: each is matched against every candidate twice.
    for (qsizetype i = 0; i + 3 <= rest.size() && i < 3 * 8; i += 3) {
        const RgbColor c =
            rgbColor(std::uint8_t(rest[i]), std::uint8_t(rest[i + 1]), std::uint8_t(rest[i + 2]));
        FUZZ_CHECK(fast(c) == matchColor(c, candidates));
    }
    return 0;
}
