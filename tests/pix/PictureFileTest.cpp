/*
 * Encodes small pictures in memory, decodes them and compares the pixels with colours worked out
 * by separate arithmetic. Drafts describe a picture by functions of position; bmpBytes, pngBytes,
 * jpegBytes and gifBytes turn them into files, and expectPicture runs decodePicture and checks
 * size and colours. The same draft functions supply both the stored samples and the expected
 * colours, so the two must be changed together. The remaining tests cover fitPicture, the order in
 * which bad headers are refused, paths that are no files, and damaged data, whose result must not
 * depend on memory contents.
 */
#include "pix/PictureFile.h"

#include "PictureSamples.h"

#include "pix/PixFile.h"
#include "support/BmpWriter.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// The rules, worked out in floating point apart from the reader's whole numbers.
int widened(double v, int bits) {
    // Scales the full range of the depth to 0..255 and rounds to nearest: 16 of 5 bits gives 16 *
    // 255 / 31 = 131.6, so 132. The largest value of a depth becomes 255.
    return int(std::floor(v * 255.0 / (std::pow(2.0, bits) - 1) + 0.5));
}
int laid(int c, int a) {
    // Laying a colour over black just scales it by its alpha, since black adds nothing: 200 at
    // alpha 128 gives 100.4, so 100.
    return int(std::floor(c * a / 255.0 + 0.5));
}
RgbColor over(int r, int g, int b, int a) {
    // The expected pixel holds no alpha; it is already blended into the three channels.
    return rgbColor(laid(r, a), laid(g, a), laid(b, a));
}

using Expected = std::function<RgbColor(int x, int y)>;

// A failed ASSERT here leaves this helper and not the test that called it, so a loop over cases
// goes on to its next case. The calling test's SCOPED_TRACE names the case that failed.
void expectPicture(const QByteArray& bytes, int width, int height, const Expected& expected) {
    RgbImage image;
    ASSERT_EQ(decodePicture(bytes, image), PictureRead::Complete);
    ASSERT_EQ(image.Width, width);
    ASSERT_EQ(image.Height, height);
    // Checked before the loops, because they index Pixels by width and height without a bound of
    // their own.
    ASSERT_EQ(image.Pixels.size(), size_t(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.Pixels[size_t(y * width + x)], expected(x, y))
                << "pixel " << x << ", " << y;
}

const std::vector<RgbColor> kTable = {
    rgbColor(255, 0, 0),   rgbColor(0, 255, 0),    rgbColor(0, 0, 255), rgbColor(255, 255, 255),
    rgbColor(12, 34, 56),  rgbColor(200, 100, 50), rgbColor(1, 2, 3),   rgbColor(90, 200, 140),
    rgbColor(33, 99, 123), rgbColor(240, 240, 10)};

TEST(PictureBitmap, EveryHeaderAndPaletteDepth) {
    for (std::uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (int bits : {1, 2, 4, 8}) {
            for (bool topDown : {false, true}) {
                if (topDown && header == 12)
                    continue; // the OS/2 1.x height is unsigned
                SCOPED_TRACE(testing::Message() << header << "-byte header, " << bits
                                                << " bits, top-down " << topDown);
                BmpDraft draft;
                // At 8 bits a row of 13 bytes grows to 16, at 4 bits one of 7 bytes to 8, so a
                // reader that forgets the padding shifts the rows after the first.
                draft.width = 13; // rows padded
                draft.height = 5;
                draft.headerSize = header;
                draft.bitCount = bits;
                draft.topDown = topDown;
                draft.table = kTable;
                // Indexes run to 9, more than 1 or 2 bits can hold. The expected colour is
                // therefore asked of draftColour for the draft in hand and not looked up in kTable
                // here.
                draft.index = [](int x, int y) { return (x * 3 + y * 5) % 10; };
                expectPicture(bmpBytes(draft).bytes, 13, 5,
                              [&](int x, int y) { return draftColour(draft, x, y); });
            }
        }
    }
}

TEST(PictureBitmap, TableEntriesBeyondItsCountOrTheFileAreBlack) {
    BmpDraft draft;
    draft.width = 10;
    draft.height = 2;
    draft.table = kTable;
    draft.index = [](int x, int) { return x * 25; }; // 0, 25, ... 225: beyond ten entries
    draft.tableEntries = 256;
    // The header counts 3 colours, so column 0 with index 0 is the one column that finds its
    // colour, red. Column 1 already asks for entry 25 and has to come out black.
    draft.colorsUsed = 3;
    expectPicture(bmpBytes(draft).bytes, 10, 2,
                  [](int x, int) { return x == 0 ? kTable[0] : RgbColor(0); });
}

// One layout of pixels above 8 bits. value packs the channels into the stored number and colour
// unpacks nothing: it repeats the channel formulas and applies the rounding rules to them. masks
// lists red, green, blue and then alpha where there is one.
struct DeepCase {
    const char* name;
    int bits;
    std::uint32_t header;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    // Pixel value from (x, y), and the colour the rules give it.
    std::function<std::uint32_t(int, int)> value;
    Expected colour;
};

// Channel k of 5 bits from a position, wide enough to meet 0 and 31.
int five(int x, int y, int k) {
    // The step of 11 keeps the three channels apart, so swapped channels show: at (0, 0) they are
    // 0, 11 and 22.
    return (x * 5 + y * 7 + k * 11) % 32;
}

TEST(PictureBitmap, DeepPixelsAndBitFields) {
    // Three different 8-bit patterns for the cases with whole bytes per channel. The lambdas in
    // the table hold them by reference, so they have to stay in scope for as long as cases is
    // used.
    const auto r = [](int x, int y) { return (x * 37 + y * 11) % 256; };
    const auto g = [](int x, int y) { return (x * 13 + y * 71) % 256; };
    const auto b = [](int x, int y) { return (x * 101 + y * 3) % 256; };
    const DeepCase cases[] = {
        {"16-bit 5-5-5 by default",
         16,
         40,
         0,
         {},
         [](int x, int y) {
             return std::uint32_t(five(x, y, 0) << 10 | five(x, y, 1) << 5 | five(x, y, 2));
         },
         [](int x, int y) {
             return rgbColor(widened(five(x, y, 0), 5), widened(five(x, y, 1), 5),
                             widened(five(x, y, 2), 5));
         }},
        {"16-bit 5-6-5 fields after the header",
         16,
         40,
         3,
         {0xF800, 0x07E0, 0x001F},
         [](int x, int y) {
             // % binds tighter than <<, and << tighter than |, so the green term is reduced to 6
             // bits before it is moved into place.
             return std::uint32_t(five(x, y, 0) << 11 | (x * 9 + y) % 64 << 5 | five(x, y, 2));
         },
         [](int x, int y) {
             return rgbColor(widened(five(x, y, 0), 5), widened((x * 9 + y) % 64, 6),
                             widened(five(x, y, 2), 5));
         }},
        {"16-bit 4-4-4-4 with alpha in a 56-byte header",
         16,
         56,
         3,
         {0x0F00, 0x00F0, 0x000F, 0xF000},
         [](int x, int y) {
             return std::uint32_t((x + y) % 16 << 12 | x % 16 << 8 | y % 16 << 4 | (x * y) % 16);
         },
         [](int x, int y) {
             // Alpha is widened like a colour before blending. At (1, 0) red and alpha are both 1
             // of 15, which widen to 17, and 17 * 17 / 255 rounds to 1.
             return over(widened(x % 16, 4), widened(y % 16, 4), widened((x * y) % 16, 4),
                         widened((x + y) % 16, 4));
         }},
        {"16-bit 1-9-2-4 in a 52-byte header",
         16,
         52,
         3,
         {0x8000, 0x7FC0, 0x0030},
         [](int x, int y) {
             // A channel of 9 bits has to be narrowed and one of 1 bit stretched to 0 or 255. At
             // (8, 0) green is 320 of 511, which gives 159.7 and so 160. The low four bits belong
             // to no mask.
             return std::uint32_t((x % 2) << 15 | ((x * 40 + y) % 512) << 6 | (y % 4) << 4);
         },
         [](int x, int y) {
             return rgbColor(widened(x % 2, 1), widened((x * 40 + y) % 512, 9), widened(y % 4, 2));
         }},
        {"24-bit",
         24,
         40,
         0,
         {},
         [&](int x, int y) { return std::uint32_t(r(x, y) << 16 | g(x, y) << 8 | b(x, y)); },
         [&](int x, int y) { return rgbColor(r(x, y), g(x, y), b(x, y)); }},
        {"24-bit in an OS/2 1.x header",
         24,
         12,
         0,
         {},
         [&](int x, int y) { return std::uint32_t(r(x, y) << 16 | g(x, y) << 8 | b(x, y)); },
         [&](int x, int y) { return rgbColor(r(x, y), g(x, y), b(x, y)); }},
        {"32-bit: the fourth byte is no alpha",
         32,
         124,
         0,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         [&](int x, int y) {
             // The top byte runs from 0 to 160 across the row while the expected colour ignores
             // it. The header does carry an alpha mask, but with compression 0 it must not be
             // applied.
             return std::uint32_t(x * 20 % 256) << 24 |
                    std::uint32_t(r(x, y) << 16 | g(x, y) << 8 | b(x, y));
         },
         [&](int x, int y) { return rgbColor(r(x, y), g(x, y), b(x, y)); }},
        {"32-bit 10-10-10-2 with alpha in a 124-byte header",
         32,
         124,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
         [](int x, int y) {
             // The casts come before the shifts: 2 or 3 moved up by 30 bits does not fit a signed
             // int.
             return std::uint32_t(y % 4) << 30 | std::uint32_t((x * 60) % 1024) << 20 |
                    std::uint32_t((y * 150) % 1024) << 10 | std::uint32_t((x * y * 7) % 1024);
         },
         [](int x, int y) {
             return over(widened((x * 60) % 1024, 10), widened((y * 150) % 1024, 10),
                         widened((x * y * 7) % 1024, 10), widened(y % 4, 2));
         }},
        {"32-bit alpha bit fields after 40 bytes",
         32,
         40,
         6,
         {0xFF, 0xFF00, 0xFF0000, 0xFF000000},
         [&](int x, int y) {
             // Red sits in the lowest byte here, the reverse of the plain 32-bit case, so a reader
             // that ignores the masks swaps red and blue.
             return std::uint32_t((x * 30) % 256) << 24 |
                    std::uint32_t(b(x, y) << 16 | g(x, y) << 8 | r(x, y));
         },
         [&](int x, int y) { return over(r(x, y), g(x, y), b(x, y), (x * 30) % 256); }},
        {"32-bit 16-bit channels, no blue",
         32,
         108,
         3,
         {0xFFFF0000, 0x0000FFFF, 0},
         [](int x, int y) {
             // Both channels fill 16 bits and have to lose precision: 40000 at x = 8 gives 155.6,
             // so 156. A mask of 0 means the channel is absent, and blue is expected to be 0.
             return std::uint32_t(x * 5000 % 65536) << 16 | std::uint32_t(y * 9000 % 65536);
         },
         [](int x, int y) {
             return rgbColor(widened(x * 5000 % 65536, 16), widened(y * 9000 % 65536, 16), 0);
         }},
    };
    for (const DeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        BmpDraft draft;
        // A width of 9 leaves padding at 16 and 24 bits: 18 bytes grow to 20 and 27 to 28. The
        // case is built afresh on each pass, so no mask or compression is carried over.
        draft.width = 9;
        draft.height = 7;
        draft.bitCount = c.bits;
        draft.headerSize = c.header;
        draft.compression = c.compression;
        draft.masks = c.masks;
        draft.value = c.value;
        expectPicture(bmpBytes(draft).bytes, 9, 7, c.colour);
    }
}

// Run-length codes: runs, a move, codes one by one, and what they skip black.
TEST(PictureBitmap, RunLengthCodes) {
    BmpDraft draft;
    draft.width = 6;
    draft.height = 3;
    draft.table = kTable;
    // The bytes below are given with their length because they contain zeros, at which a plain C
    // string would end.
    draft.compression = 1;
    // Bottom row: 2 x 1, 3 given one by one (4, 5, 6), the end of the line; then a move 4 right,
    // 2 x 7 and the end of the line; top row a run past its end, the end of the bitmap.
    draft.rows = QByteArray("\x02\x01\x00\x03\x04\x05\x06\x00\x00\x00\x00\x02\x04\x00\x02\x07"
                            "\x00\x00\x09\x03\x00\x01",
                            22);
    const RgbColor k = 0;
    // Listed as decoded, top row first, while the codes start with the bottom row. The run of 9
    // fills the 6 pixels of the top row and its other 3 are dropped, neither wrapped nor written
    // beyond the picture.
    const std::vector<RgbColor> rle8 = {
        kTable[3], kTable[3], kTable[3], kTable[3], kTable[3], kTable[3], // top
        k,         k,         k,         k,         kTable[7], kTable[7], // middle
        kTable[1], kTable[1], kTable[4], kTable[5], kTable[6], k,         // bottom
    };
    expectPicture(bmpBytes(draft).bytes, 6, 3,
                  [&](int x, int y) { return rle8[size_t(y * 6 + x)]; });

    // The same draft goes on with its size and table; depth, compression and codes change.
    draft.bitCount = 4;
    draft.compression = 2;
    // Bottom row: 5 alternating 1, 2; then 3 given one by one (3, 4, 5) and no end at all.
    draft.rows = QByteArray("\x05\x12\x00\x03\x34\x50", 6);
    // The alternating run fills columns 0 to 4 of the bottom row. Of the three codes that follow,
    // 3 takes the last column, and 4 and 5 fall past the edge. The data then stops, so the two
    // upper rows stay black without the picture being refused.
    const std::vector<RgbColor> rle4 = {
        k, k, k, k,         k,         k,         k,         k,         k,
        k, k, k, kTable[1], kTable[2], kTable[1], kTable[2], kTable[1], kTable[3],
    };
    expectPicture(bmpBytes(draft).bytes, 6, 3,
                  [&](int x, int y) { return rle4[size_t(y * 6 + x)]; });
}

// Every sample value of a depth, in every colour type and both orders of rows.
TEST(PicturePng, EveryColourTypeAndDepth) {
    const struct {
        int type;
        std::vector<int> depths;
    } forms[] = {
        {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const auto& form : forms) {
        for (int depth : form.depths) {
            for (bool interlaced : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << form.type << ", " << depth
                                                << " bits, interlaced " << interlaced);
                PngDraft d;
                d.width = 11;
                d.height = 9;
                d.colorType = form.type;
                d.bitDepth = depth;
                d.interlaced = interlaced;
                const int top = (1 << depth) - 1;
                d.sample = [&](int x, int y, int c) {
                    // The factor spreads the small numbers over deep ranges; it is 1 at 1 bit, 26
                    // at 8 bits and 6554 at 16. At 8 bits, (1, 0) in channel 0 gives 29 * 26 =
                    // 754, and modulo 256 that is 242.
                    return (x * 29 + y * 13 + c * 7) * (top / 10 + 1) % (top + 1);
                };
                // The palette gets exactly as many entries as the depth can index, 2 at 1 bit and
                // 256 at 8, so no sample points outside it.
                if (form.type == 3) {
                    for (int i = 0; i <= top; ++i)
                        for (int c = 0; c < 3; ++c)
                            d.palette.push_back(std::uint8_t((i * 50 + c * 90) % 256));
                    d.paletteAlpha = {255, 0, 128}; // entries beyond are opaque
                    // A PNG may not give more alphas than palette entries, so at 1 bit the list is
                    // cut to two.
                    d.paletteAlpha.resize(std::min<size_t>(3, size_t(top + 1)));
                }
                // 65535 is 255 * 257, so dividing by 257 is the same rule as widened, with the
                // fraction rounded to nearest: 58994 gives 229.5 and some, so 230.
                const auto ch = [&](int x, int y, int c) {
                    return depth == 16 ? int(std::floor(d.sample(x, y, c) / 257.0 + 0.5))
                                       : widened(d.sample(x, y, c), depth);
                };
                const Expected colour = [&](int x, int y) {
                    switch (form.type) {
                    case 0:
                        return rgbColor(ch(x, y, 0), ch(x, y, 0), ch(x, y, 0));
                    case 2:
                        return rgbColor(ch(x, y, 0), ch(x, y, 1), ch(x, y, 2));
                    case 3: {
                        const int i = d.sample(x, y, 0);
                        // The alpha list may be shorter than the palette. Index 1 has alpha 0 and
                        // comes out black whatever its colour; index 3 and up have no entry and
                        // keep theirs.
                        const int a =
                            size_t(i) < d.paletteAlpha.size() ? d.paletteAlpha[size_t(i)] : 255;
                        return over(d.palette[size_t(i * 3)], d.palette[size_t(i * 3 + 1)],
                                    d.palette[size_t(i * 3 + 2)], a);
                    }
                    case 4:
                        return over(ch(x, y, 0), ch(x, y, 0), ch(x, y, 0), ch(x, y, 1));
                    default:
                        return over(ch(x, y, 0), ch(x, y, 1), ch(x, y, 2), ch(x, y, 3));
                    }
                };
                expectPicture(pngBytes(d), 11, 9, colour);
            }
        }
    }
}

// A transparent colour is compared at the file's depth and its pixels are black; others keep
// their colours.
TEST(PicturePng, TransparentColourAtEveryDepth) {
    const struct {
        int type, depth;
        std::vector<int> transparent;
    } cases[] = {{0, 1, {1}},      {0, 4, {5}},          {0, 8, {77}},
                 {0, 16, {40000}}, {2, 8, {10, 20, 30}}, {2, 16, {1000, 2000, 3000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.depth << " bits");
        PngDraft d;
        d.colorType = c.type;
        d.bitDepth = c.depth;
        d.transparent = c.transparent;
        const int top = (1 << c.depth) - 1;
        // Every other pixel the transparent colour; the rest a colour that differs only below
        // 8 bits at depth 16, where the comparison must not be made after narrowing.
        d.sample = [&](int x, int y, int k) {
            // At 16 bits, 40000 and 40001 both narrow to 156, so just a comparison at full depth
            // tells them apart. At lower depths the added 1 + x % top lies between 1 and top, so
            // the sum modulo top + 1 never comes back to t: with t = 5 at 4 bits, x = 14 gives 20
            // % 16 = 4.
            const int t = c.transparent[size_t(k)];
            return (x + y) % 2 ? t : (c.depth == 16 ? t + 1 : (t + 1 + x % top) % (top + 1));
        };
        const auto ch = [&](int v) {
            return c.depth == 16 ? int(std::floor(v / 257.0 + 0.5)) : widened(v, c.depth);
        };
        expectPicture(pngBytes(d), d.width, d.height, [&](int x, int y) -> RgbColor {
            // The transparent pixel is black because nothing is laid over the black ground, even
            // though its stored samples are not 0.
            if ((x + y) % 2)
                return 0;
            const int r = ch(d.sample(x, y, 0));
            return c.type == 0 ? rgbColor(r, r, r)
                               : rgbColor(r, ch(d.sample(x, y, 1)), ch(d.sample(x, y, 2)));
        });
    }
}

// Flat 8 x 8 blocks decode exactly in any decoder: grey, progressive, CMYK as drawing programs
// store it (inverted, each channel times black).
TEST(PictureJpeg, FlatBlocksOfEveryColourSpace) {
    const JpegDraft blocks = blocksJpeg();
    const auto grey = [&](int x, int y) {
        const int v = blocks.sample(x, y, 0);
        return rgbColor(v, v, v);
    };
    expectPicture(jpegBytes(blocks), 148, 155, grey);
    JpegDraft progressive = blocks;
    progressive.progressive = true;
    expectPicture(jpegBytes(progressive), 148, 155, grey);
    // The fourth channel scales the other three, as alpha does elsewhere. In the first block the
    // samples are 0, 50, 100 and 150, which gives (0, 29, 59).
    JpegDraft cmyk;
    cmyk.width = 32;
    cmyk.height = 24;
    cmyk.components = 4;
    cmyk.sample = [](int x, int y, int c) { return (x / 8 * 70 + y / 8 * 40 + c * 50) % 256; };
    expectPicture(jpegBytes(cmyk), 32, 24, [&](int x, int y) {
        const int k = cmyk.sample(x, y, 3);
        return rgbColor(laid(cmyk.sample(x, y, 0), k), laid(cmyk.sample(x, y, 1), k),
                        laid(cmyk.sample(x, y, 2), k));
    });
}

// The first frame on its screen: the screen black, the background colour not drawn, transparent
// pixels and those beyond the screen's edge left out.
TEST(PictureGif, FirstFrameOnItsScreen) {
    // Variations of bandsGif. Each change edits a fresh draft, and the expected colours are
    // computed from that edited draft, so a new case needs no expectation of its own.
    const struct {
        const char* name;
        std::function<void(GifDraft&)> change;
    } cases[] = {
        {"a frame inside the screen", [](GifDraft&) {}},
        {"interlaced", [](GifDraft& d) { d.interlaced = true; }},
        {"the frame's own colour table", [](GifDraft& d) { d.localTable = true; }},
        {"a frame beyond the right and bottom edges",
         [](GifDraft& d) { d.left = 100, d.top = 120, d.width = 90, d.height = 61; }},
        {"no transparent index", [](GifDraft& d) { d.transparent = -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifDraft d = bandsGif();
        c.change(d);
        expectPicture(gifBytes(d), 148, 155, [&](int x, int y) {
            // Screen positions become frame positions. A frame of 90 x 61 at (100, 120) shows just
            // its left 48 columns and upper 35 rows on a screen of 148 x 155.
            const int fx = x - d.left, fy = y - d.top;
            if (fx < 0 || fy < 0 || fx >= d.width || fy >= d.height)
                return RgbColor(0);
            const int i = d.index(fx, fy);
            // With a transparent index of -1 this never matches, and index 7 is drawn in its own
            // grey.
            if (i == d.transparent)
                return RgbColor(0);
            return rgbColor(d.colours[size_t(3 * i)], d.colours[size_t(3 * i + 1)],
                            d.colours[size_t(3 * i + 2)]);
        });
    }
    // Red, green, blue and a transparent white, two frames by hand: the first is read.
    static const char gif[] = "GIF89a\x02\x00\x02\x00\x91\x00\x00"
                              "\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF"
                              "\x21\xF9\x04\x01\x00\x00\x03\x00"
                              "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00"
                              "\x02\x03\x44\x34\x05\x00"
                              "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00"
                              "\x02\x02\x9C\x57\x00\x3B";
    // sizeof counts the zero that ends the literal, hence the 1 taken off; the length is needed
    // because the GIF itself contains zeros.
    expectPicture(QByteArray(gif, sizeof gif - 1), 2, 2, [](int x, int y) {
        const RgbColor colours[] = {rgbColor(255, 0, 0), rgbColor(0, 255, 0), rgbColor(0, 0, 255),
                                    0};
        return colours[y * 2 + x];
    });
}

TEST(PictureFit, SizesFromOnePixelToLongStrips) {
    // Builds a picture from a function of position, pushing pixels row by row so that (x, y) ends
    // up at y * w + x.
    const auto uniform = [](int w, int h, const std::function<RgbColor(int, int)>& f) {
        RgbImage image;
        image.Width = w;
        image.Height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.Pixels.push_back(f(x, y));
        return image;
    };
    const RgbColor red = rgbColor(255, 0, 0), blue = rgbColor(0, 0, 255), white = 0xFFFFFF,
                   green = rgbColor(0, 255, 0);
    const struct {
        const char* name;
        // The rectangles follow from one scale for both sides, the smaller of the two that fit.
        // 149 x 155 scales by 148 / 149, which makes the height 153.96, so 154. 4000 x 10 would be
        // 0.37 rows high and is kept at one.
        RgbImage in;
        // The rectangle the picture fills, and its colour at (x, y) of the rectangle.
        int left, top, width, height;
        // Colours are averages over the area a cell covers. In the tall strip, cell 77 spans
        // source rows 1987.1 to 2012.9 with the border at 2000 in its middle, so green and white
        // mix to 127.5 in red and blue, which rounds to 128.
        Expected colour;
    } cases[] = {
        {"1 x 1 grows to 148 x 148", uniform(1, 1, [&](int, int) { return red; }), 0, 3, 148, 148,
         [&](int, int) { return red; }},
        {"148 x 155 stays", uniform(148, 155, [](int x, int y) { return x * 1000 + y; }), 0, 0, 148,
         155, [](int x, int y) { return x * 1000 + y; }},
        {"149 x 155 to 148 x 154", uniform(149, 155, [&](int, int) { return blue; }), 0, 0, 148,
         154, [&](int, int) { return blue; }},
        {"4000 x 10 to one row, halves meeting on a cell's edge",
         uniform(4000, 10, [&](int x, int) { return x < 2000 ? red : blue; }), 0, 77, 148, 1,
         [&](int x, int) { return x < 74 ? red : blue; }},
        {"10 x 4000 to one column, the middle cell half green, half white",
         uniform(10, 4000, [&](int, int y) { return y < 2000 ? green : white; }), 73, 0, 1, 155,
         [&](int, int y) { return y < 77   ? green
                                  : y > 77 ? white
                                           : rgbColor(128, 255, 128); }},
        {"a checkerboard of twice the size averages to 128",
         uniform(296, 310, [&](int x, int y) { return (x + y) % 2 ? white : RgbColor(0); }), 0, 0,
         148, 155, [](int, int) { return rgbColor(128, 128, 128); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbImage out = fitPicture(c.in, kPixWidth, kPixHeight);
        ASSERT_EQ(out.Width, kPixWidth);
        ASSERT_EQ(out.Height, kPixHeight);
        ASSERT_EQ(out.Pixels.size(), size_t(kPixPixels));
        for (int y = 0; y < kPixHeight; ++y) {
            for (int x = 0; x < kPixWidth; ++x) {
                // Pixels outside the rectangle must be black, so a picture put down one row too
                // high or low fails at its edge.
                const bool inside =
                    x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
                ASSERT_EQ(out.Pixels[size_t(y * kPixWidth + x)],
                          inside ? c.colour(x - c.left, y - c.top) : 0)
                    << x << ", " << y;
            }
        }
    }
}

// A 4-byte big-endian number.
QByteArray be32(std::uint32_t v) {
    // The first byte starts a QByteArray so that each + appends a byte and does not add integers.
    // 5600 becomes 00 00 15 E0.
    return QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xFF) + char(v >> 8 & 0xFF) +
           char(v & 0xFF);
}

TEST(PictureBad, SizesAndHeadersRefusedBeforeAnythingIsAllocated) {
    const auto bitmap = [](int w, int h, int bits = 8) {
        BmpDraft d;
        d.width = w;
        d.height = h;
        d.bitCount = bits;
        d.rows = QByteArray(); // a header that claims what it likes, and no pixels
        return bmpBytes(d).bytes;
    };
    PngDraft small;
    small.sample = [](int, int, int) { return 0; };
    QByteArray huge = pngBytes(small);
    // Width and height start at byte 16 of a PNG, after the 8-byte signature and the length and
    // name of the header chunk, 4 bytes each.
    huge.replace(16, 8, be32(5600) + be32(5600)); // no longer the chunk's checksum
    QByteArray claim = pngBytes(small).first(33); // the signature and the header chunk
    // The chunk claims 0x60000000 bytes but just 7 follow, so the claim has to be refused by what
    // is there and not by trying to reserve it.
    claim += be32(0x60000000) + "tEXt" + "Comment";
    // 4097 x 4096 is one column more than 4096 x 4096. The widest case multiplies to about 4.6e18,
    // which a 32-bit product would wrap to a small number.
    const struct {
        const char* name;
        QByteArray bytes;
        PictureRead read;
    } cases[] = {
        {"zero width", bitmap(0, 5), PictureRead::Damaged},
        {"negative width", bitmap(-3, 5), PictureRead::Damaged},
        {"zero height", bitmap(5, 0), PictureRead::Damaged},
        {"beyond the bound of pixels", bitmap(4097, 4096), PictureRead::TooLarge},
        {"beyond the bound, widest", bitmap(0x7FFFFFFF, 0x7FFFFFFF), PictureRead::TooLarge},
        {"64 bits per pixel", bitmap(5, 5, 64), PictureRead::Unknown},
        {"a PNG whose header's checksum is wrong", huge, PictureRead::Damaged},
        {"a PNG whose text claims 1.5 GiB", claim, PictureRead::Damaged},
        {"no picture at all", "not a picture", PictureRead::Unknown},
        {"nothing", QByteArray(), PictureRead::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage image;
        EXPECT_EQ(decodePicture(c.bytes, image), c.read);
        // Whatever the reason for the refusal, the caller gets no pixels.
        EXPECT_TRUE(image.Pixels.empty());
    }
    // The PNG's size is refused before its checksum is looked at, once the checksum is right.
    huge = pngBytes(small);
    huge.replace(16, 8, be32(5600) + be32(5600));
    // The checksum covers the chunk's name and its 13 bytes of data, 17 bytes from offset 12, and
    // is stored right behind them at 29. With it corrected, the size becomes the reason for
    // refusal.
    huge.replace(
        29, 4,
        be32(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17))));
    RgbImage image;
    EXPECT_EQ(decodePicture(huge, image), PictureRead::TooLarge);
    // The callback gets the size from the header and decides whether decoding goes on. Its answer
    // comes before the bound on pixels: the picture that was TooLarge without a callback is
    // SizeRefused with one. The size stays in the image, so a caller can report it.
    int asked = 0;
    EXPECT_EQ(
        decodePicture(huge, image, [&](int w, int h) { return ++asked, w == 148 && h == 155; }),
        PictureRead::SizeRefused);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(image.Width, 5600);
    EXPECT_EQ(image.Height, 5600);
    EXPECT_TRUE(image.Pixels.empty());
}

TEST(PictureBad, FilesThatAreNone) {
    QTemporaryDir dir;
    RgbImage image;
#ifndef _WIN32 // no named pipes in the file system there
    const QString fifo = dir.filePath("fifo.png");
    // Opening a named pipe to read normally waits for a writer, and none comes here, so a reader
    // that opened the path before checking its kind would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(readPicture(fifo, image), PictureRead::NotAFile);
#endif
    EXPECT_EQ(readPicture(dir.path(), image), PictureRead::NotAFile);
    EXPECT_EQ(readPicture(dir.filePath("missing.png"), image), PictureRead::NoFile);
    EXPECT_EQ(readPicture(QString(), image), PictureRead::NoFile);
}

// A bitmap cut within its rows keeps the rows it has; what is missing is black. PNGs, JPEGs and
// GIFs cut short are refused. The same bytes always give the same colours.
TEST(PictureBad, DamagedPicturesAreRefusedOrBlackWhereMissing) {
    for (const DamagedPicture& d : damagedPictures()) {
        SCOPED_TRACE(d.name);
        RgbImage first, second;
        const PictureRead read = decodePicture(d.bytes, first);
        // Decoded twice into separate images, because pixels that were never written could differ
        // between the two.
        EXPECT_EQ(decodePicture(d.bytes, second), read);
        EXPECT_EQ(first.Pixels, second.Pixels);
        if (read != PictureRead::Complete) {
            EXPECT_TRUE(first.Pixels.empty());
        }
        // Bitmaps are left out on purpose: one cut within its rows may still count as Complete.
        if (d.bytes.startsWith("\x89PNG") || d.bytes.startsWith("\xFF\xD8") ||
            d.bytes.startsWith("GIF")) {
            EXPECT_NE(read, PictureRead::Complete);
        }
    }
    BmpDraft draft;
    draft.width = 4;
    draft.height = 3;
    draft.table = kTable;
    draft.index = [](int x, int y) { return x + y; };
    const BmpBytes b = bmpBytes(draft);
    // The bottom row whole and the first pixel of the next.
    expectPicture(b.bytes.first(b.rowsAt + b.rowBytes + 1), 4, 3, [&](int x, int y) {
        return y == 2 || (y == 1 && x == 0) ? draftColour(draft, x, y) : RgbColor(0);
    });
}

// GIFs and JPEGs that end early are refused whole, not filled with what memory held.
TEST(PictureBad, GifsAndJpegsCutShortAreRefused) {
    const std::vector<DamagedPicture> cut = cutShortGifsAndJpegs();
    // Pins the hand-written GIF, which has to stay first in the list. It is full of zeros, so
    // building it without an explicit length would silently shorten it.
    ASSERT_EQ(cut.front().bytes.size(), 57);
    for (const DamagedPicture& d : cut) {
        SCOPED_TRACE(d.name);
        RgbImage image;
        EXPECT_EQ(decodePicture(d.bytes, image), PictureRead::Damaged);
        EXPECT_TRUE(image.Pixels.empty());
        // A damaged picture reports no size either, unlike one refused for its size.
        EXPECT_EQ(image.Width, 0);
    }
}

// The damaged table decoded by a program of its own, twice with the memory under each picture
// filled with other bytes: the same lines both times.
TEST(PictureBad, DamagedPicturesDoNotDependOnMemory) {
    QStringList outputs;
    // The two bytes are each other's complement, so a pixel bit taken from fresh memory differs
    // between the runs.
    for (int fill : {0x55, 0xAA}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // MALLOC_PERTURB_ is read by glibc and ASAN_OPTIONS by AddressSanitizer, so the fill works
        // in a plain build and in a sanitized one. The raised size limit lets the fill reach
        // through large pixel buffers and not just their start.
        env.insert("MALLOC_PERTURB_", QString::number(fill));
        env.insert("ASAN_OPTIONS", QStringLiteral("detect_leaks=0:malloc_fill_byte=%1:"
                                                  "max_malloc_fill_size=268435456")
                                       .arg(fill));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALMO_PICTURE_DECODE), {});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        outputs.append(QString::fromUtf8(p.readAllStandardOutput()));
    }
    // One line for each picture. Without this count, two runs that printed nothing would pass as
    // equal.
    EXPECT_EQ(outputs[0].count(u'\n'), qsizetype(damagedPictures().size()));
    EXPECT_EQ(outputs[0], outputs[1]);
}

} // namespace
