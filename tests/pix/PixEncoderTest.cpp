/*
 * Checks the encoder that turns RGB pictures into palette indices and writes them as .pix files.
 * The colour tests compare matchColor and encodePixels with worked values and with ruleOf, a plain
 * search through the candidates that serves as the reference for the faster matcher. The file
 * tests go through WritePixFile in a temporary folder and read the bytes back: header, pixel
 * indices, progress steps, and what is left on disk after a failure. Both halves take their
 * palette, reduced colours and header from kBuiltIn, and mode 0 or 1 chooses between the full and
 * the reduced candidates.
 */
#include "pix/PixEncoder.h"

#include "pix/BmpFile.h"
#include "pix/PixFile.h"
#include "support/BmpWriter.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <set>

namespace {

const PaletteSet kBuiltIn = InitPalette({}).set;

// The matching rule word for word: the best distance starts at 765; a strictly smaller one
// takes the candidate; an exact match takes it and ends the search.
std::uint8_t ruleOf(RgbColor c, const std::vector<MatchCandidate>& candidates) {
    // Red is the low byte and blue the third: 0x280F00 is (0, 15, 40).
    const int red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    int best = 765;
    std::uint8_t out = 0;
    for (const MatchCandidate& k : candidates) {
        const int d = std::abs(red - (k.color & 0xFF)) + std::abs(green - ((k.color >> 8) & 0xFF)) +
                      std::abs(blue - ((k.color >> 16) & 0xFF));
        // Strictly smaller, so of several candidates at the same distance the first in the list
        // stays. The order of the candidates is therefore part of the result.
        if (d < best) {
            best = d;
            out = k.index;
        }
        // This compares the whole value, top byte included, whereas the distance leaves the top
        // byte out. A colour with a top byte can thus be at distance 0 without ending the search;
        // the result still holds, as nothing is smaller than 0.
        if (c == k.color) {
            out = k.index;
            break;
        }
    }
    return out;
}

// The number of pixels is not checked against the size: AnImageWithoutItsPixelsIsNotWritten needs
// images in which the two disagree.
RgbImage imageOf(int width, int height, std::vector<RgbColor> pixels) {
    RgbImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels = std::move(pixels);
    return image;
}

TEST(MatchColour, WorkedMatches) {
    const struct {
        int r, g, b;
        int full, reduced;
    } cases[] = {
        // clang-format off
        {255, 255, 255, 31, 127},  // not 168..175, which come later
        {0, 0, 0, 0, 57},          // 57 (0, 15, 40) at distance 55
        {81, 81, 81, 10, 122},
        {128, 128, 128, 184, 123}, // the first of 184..191
        {0, 15, 40, 57, 57},
        {227, 227, 227, 28, 127},
        {4, 4, 4, 0, 57},          // a tie of 0 and 1 at 12: the first wins
        {255, 0, 0, 116, 116},
        {250, 130, 10, 76, 120},   // (252, 126, 0) at 16; (255, 128, 0) at 17
        // clang-format on
    };
    for (int mode : {0, 1}) {
        const std::vector<MatchCandidate> candidates = matchCandidates(kBuiltIn, mode);
        // Mode 0 offers the 256 palette entries, mode 1 just the 13 reduced ones, which are 57 and
        // 116 to 127.
        ASSERT_EQ(candidates.size(), mode ? 13u : 256u);
        for (const auto& c : cases)
            EXPECT_EQ(matchColor(rgbColor(c.r, c.g, c.b), candidates), mode ? c.reduced : c.full)
                << c.r << "," << c.g << "," << c.b << " mode " << mode;
    }
}

TEST(MatchColour, NothingBelow765GivesIndex0) {
    PaletteSet black = kBuiltIn;
    // The palette and the reduced colours hold their colours separately, so both have to be
    // blackened.
    black.palette.fill(0);
    for (ReducedColor& r : black.reduced)
        r.Color = 0;
    // White is 3 x 255 = 765 from black, which is not below the starting distance, so no candidate
    // is taken and the index stays 0, though 0 is not among the reduced indices. One step less
    // blue gives 764, and the first candidate, 57, is taken.
    EXPECT_EQ(matchColor(rgbColor(255, 255, 255), matchCandidates(black, 1)), 0);
    EXPECT_EQ(matchColor(rgbColor(255, 255, 254), matchCandidates(black, 1)), 57);
}

// Colours that try the cache and the cubes: random ones (some with a top byte), every palette
// colour (exact matches), and colours halfway between two palette colours (ties).
std::vector<RgbColor> testColours(const Palette& palette, unsigned seed, int randoms) {
    std::mt19937 random(seed);
    std::vector<RgbColor> colours;
    // Every seventh colour keeps all 32 random bits, the others are cut to 24.
    for (int i = 0; i < randoms; ++i)
        colours.push_back(RgbColor(i % 7 == 0 ? random() : random() & 0xFFFFFF));
    for (RgbColor c : palette)
        colours.push_back(c);
    // Halfway between neighbours, and between any two: ties where the differences are even.
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i + 1 < palette.size(); ++i)
        pairs.emplace_back(i, i + 1);
    for (int k = 0; k < 512; ++k)
        pairs.emplace_back(random() % palette.size(), random() % palette.size());
    // The halves are rounded down: channels 10 and 14 give 12, 2 away from both, but 10 and 13
    // give 11, which is nearer to 10.
    for (const auto& [i, j] : pairs) {
        const RgbColor a = palette[i], b = palette[j];
        colours.push_back(rgbColor((redOf(a) + redOf(b)) / 2, (greenOf(a) + greenOf(b)) / 2,
                                   (blueOf(a) + blueOf(b)) / 2));
    }
    std::shuffle(colours.begin(), colours.end(), random);
    // Each again, so that the cache answers the second time where no other colour took its slot.
    const size_t n = colours.size();
    // n was taken beforehand because the loop appends to the list it reads; with colours.size() as
    // the bound it would not end.
    for (size_t i = 0; i < n; ++i)
        colours.push_back(colours[i]);
    return colours;
}

TEST(ColourMatcher, GivesWhatTheRuleGives) {
    PaletteSet fromFile = kBuiltIn; // a palette file of random colours, some repeated
    std::mt19937 random(3);
    // About a quarter of the entries copy another one, so that equal colours stand at several
    // indices and the choice of the first is put to the test.
    for (RgbColor& c : fromFile.palette)
        c = random() % 4 == 0 ? fromFile.palette[random() % 256] : RgbColor(random() & 0xFFFFFF);
    // The reduced entries carry their own copy of the colour, which must follow the new palette or
    // the two modes would match against different colours.
    for (size_t p = 0; p < fromFile.reduced.size(); ++p)
        fromFile.reduced[p].Color = fromFile.palette[fromFile.reduced[p].Index];

    // The cast gives both pointers the same type; without it the list's element type could not be
    // deduced.
    for (const PaletteSet* set : {&kBuiltIn, const_cast<const PaletteSet*>(&fromFile)}) {
        // 300 distinct colours, as many as a bitmap may hold and more; then enough that they
        // push each other out of the cache.
        for (int randoms : {300, 6000}) {
            const std::vector<RgbColor> colours = testColours(set->palette, randoms, randoms);
            for (int mode : {0, 1}) {
                SCOPED_TRACE(testing::Message() << (set == &kBuiltIn ? "built-in" : "from file")
                                                << " " << randoms << " mode " << mode);
                const std::vector<MatchCandidate> candidates = matchCandidates(*set, mode);
                // One row as wide as the list, so that got[i] answers colours[i].
                const RgbImage image = imageOf(int(colours.size()), 1, colours);
                RecordingProgress progress;
                const std::vector<std::uint8_t> got = encodePixels(image, candidates, progress);
                ASSERT_EQ(got.size(), colours.size());
                for (size_t i = 0; i < colours.size(); ++i)
                    ASSERT_EQ(got[i], ruleOf(colours[i], candidates))
                        << "colour " << std::hex << colours[i];
            }
        }
    }
}

// GoogleTest makes a new fixture object for each test, so each starts with an empty folder and no
// recorded steps. The folder is deleted with the object.
struct WritePixTest : ::testing::Test {
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A 148 x 155 picture of random colours, 256 of them.
    static RgbImage randomPicture() {
        // The seed is fixed, so every call gives the same picture.
        std::mt19937 random(11);
        std::vector<RgbColor> table;
        for (int i = 0; i < 256; ++i)
            table.push_back(RgbColor(random() & 0xFFFFFF));
        std::vector<RgbColor> pixels;
        for (int i = 0; i < kPixPixels; ++i)
            pixels.push_back(table[random() % 256]);
        return imageOf(kPixWidth, kPixHeight, pixels);
    }

    QTemporaryDir dir;
    RecordingProgress progress;
};

TEST_F(WritePixTest, WritesTheHeaderAndEveryPixelsMatch) {
    const RgbImage image = randomPicture();
    const QString out = path("out.pix");
    // The old file is longer than a picture (30000 bytes against 22952), so a tail left over from
    // it would show in the size below.
    writeAll(out, QByteArray(30000, 'x'));
    for (int mode : {0, 1}) {
        // The recorder goes on collecting from one write to the next; the comparison with rowSteps
        // is for a single write.
        progress.steps.clear();
        ASSERT_EQ(WritePixFile(out, image, mode, kBuiltIn, progress), WriteStatus::Ok);
        const QByteArray bytes = readAll(out);
        ASSERT_EQ(bytes.size(), kPixFileBytes);
        EXPECT_EQ(bytes.first(12),
                  QByteArray(reinterpret_cast<const char*>(kBuiltIn.header.data()), 12));
        const std::vector<MatchCandidate> candidates = matchCandidates(kBuiltIn, mode);
        std::set<int> used;
        for (int i = 0; i < kPixPixels; ++i) {
            // The cast is needed where char is signed: index 200 would otherwise come out as -56.
            const int index = std::uint8_t(bytes[12 + i]);
            ASSERT_EQ(index, ruleOf(image.Pixels[size_t(i)], candidates)) << i;
            used.insert(index);
        }
        if (mode == 1) {
            for (int index : used)
                EXPECT_TRUE(index == 57 || (index >= 116 && index <= 127)) << index;
        }
        EXPECT_EQ(progress.steps, rowSteps(kPixWidth, kPixHeight));
    }
}

TEST_F(WritePixTest, AnyOtherSizeHasItsOwnHeader) {
    const RgbImage image =
        imageOf(3, 2, {rgbColor(255, 0, 0), 0, rgbColor(255, 255, 255), 0, 0, rgbColor(0, 15, 40)});
    ASSERT_EQ(WritePixFile(path("small.pix"), image, 0, kBuiltIn, progress), WriteStatus::Ok);
    // Three little-endian numbers, 18 bytes in all (12 + 3 x 2), width 3 and height 2, then the
    // indices 116, 0, 31, 0, 0, 57. The length is passed because the literal contains zero bytes,
    // at the first of which it would otherwise end.
    EXPECT_EQ(readAll(path("small.pix")),
              QByteArray("\x12\0\0\0\x03\0\0\0\x02\0\0\0\x74\0\x1F\0\0\x39", 18));
    EXPECT_EQ(progress.steps, rowSteps(3, 2));
}

TEST_F(WritePixTest, PictureInPaletteColoursGetsTheirFirstIndices) {
    BmpDraft draft;
    draft.table.assign(kBuiltIn.palette.begin(), kBuiltIn.palette.end());
    // 5x + 3y takes every value from 8 to 263 within the picture, so each of the 256 entries is
    // used.
    draft.index = [](int x, int y) { return (x * 5 + y * 3) % 256; };
    const QString bmp = path("palette.bmp");
    writeAll(bmp, bmpBytes(draft).bytes);
    BmpImage image;
    ASSERT_EQ(ReadBmpFile(bmp, image, progress), BmpRead::Complete);
    ASSERT_EQ(WritePixFile(path("palette.pix"), image, 0, kBuiltIn, progress), WriteStatus::Ok);
    PixGrid grid;
    ASSERT_EQ(readPixFile(path("palette.pix"), kBuiltIn.header, grid), PixRead::Picture);
    for (int y = 0; y < kPixHeight; ++y) {
        for (int x = 0; x < kPixWidth; ++x) {
            const RgbColor c = kBuiltIn.palette[size_t(draft.index(x, y))];
            // The palette repeats some colours, and the index in the bitmap is lost once it is
            // read as colours. Pixel (34, 0) has index 170, a white, and comes back as 31, the
            // first white.
            const auto first = std::find(kBuiltIn.palette.begin(), kBuiltIn.palette.end(), c);
            ASSERT_EQ(grid.at(x, y), first - kBuiltIn.palette.begin()) << x << ", " << y;
        }
    }
}

TEST_F(WritePixTest, AFailedWriteLeavesTheOldFile) {
    const RgbImage image = randomPicture();
    const QString out = path("old.pix");
    const QByteArray old = pixBytes(117);
    writeAll(out, old);
    // One failure for each stage of the write. Even when the last one, the rename, fails, the old
    // bytes must still be there.
    for (platform::FileOp op : {platform::FileOp::Open, platform::FileOp::Write,
                                platform::FileOp::Sync, platform::FileOp::Rename}) {
        FailFileOp fail(op, ENOSPC);
        progress.value = 0;
        EXPECT_EQ(WritePixFile(out, image, 0, kBuiltIn, progress), WriteStatus::Failed) << int(op);
        EXPECT_EQ(readAll(out), old);
        EXPECT_EQ(progress.value, 0); // back to 0 all the same
    }
    // After all four failures old.pix must be the one file listed; a leftover beside it would add
    // a name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.pix"});

    // Here no failure is injected: the target is a folder, which a file can't replace.
    const QString folder = path("folder.pix");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(WritePixFile(folder, image, 0, kBuiltIn, progress), WriteStatus::Failed);
}

TEST_F(WritePixTest, AnImageWithoutItsPixelsIsNotWritten) {
    // No pixels, one too few, no width, and negative sides. In the last two, width times height
    // equals the number of pixels (0 and -1 x -1 = 1), so comparing the product alone would let
    // them through.
    const RgbImage cases[] = {
        imageOf(148, 155, {}),
        imageOf(148, 155, std::vector<RgbColor>(kPixPixels - 1)),
        imageOf(0, 155, {}),
        imageOf(-1, -1, {1}),
    };
    for (const RgbImage& image : cases) {
        EXPECT_EQ(WritePixFile(path("none.pix"), image, 0, kBuiltIn, progress),
                  WriteStatus::Failed);
        EXPECT_FALSE(QFileInfo::exists(path("none.pix")));
    }
    // The images are refused before the first progress step.
    EXPECT_TRUE(progress.steps.empty());
}

} // namespace
