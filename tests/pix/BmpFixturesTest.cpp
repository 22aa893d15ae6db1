/*
 * Reads bitmap, PNG and GIF fixtures and compares every decoded pixel with a formula, so no
 * reference image is needed. picture16 and picture200 compute the colour a position should have;
 * the tables pair file names with one of them. The first test goes through ReadBmpFile and also
 * checks header fields and progress steps. The second goes through readPicture, which has to
 * complete even on the run-length bitmap that ReadBmpFile reports as Compressed.
 */
#include "pix/BmpFile.h"
#include "pix/PictureFile.h"

#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The two pictures that fixtures/make_fixtures.sh hands to the other tools.
constexpr std::array<RgbColor, 16> kColours16 = {
    rgbColor(255, 255, 255), rgbColor(0, 0, 0),       rgbColor(0, 15, 40),
    rgbColor(255, 0, 0),     rgbColor(64, 255, 64),   rgbColor(0, 0, 192),
    rgbColor(81, 81, 81),    rgbColor(200, 100, 50),  rgbColor(12, 34, 56),
    rgbColor(250, 130, 10),  rgbColor(128, 128, 128), rgbColor(1, 2, 3),
    rgbColor(90, 200, 140),  rgbColor(170, 170, 170), rgbColor(33, 99, 123),
    rgbColor(240, 240, 10),
};

// Cells of 8 x 8 pixels; one row of cells down moves 3 places through the table. At (17, 9) the
// index is 2 + 1 * 3 = 5, the blue (0, 0, 192).
RgbColor picture16(int x, int y) {
    return kColours16[size_t((x / 8 + (y / 8) * 3) % 16)];
}

RgbColor picture200(int x, int y) {
    // A width of 148 gives 50 cells of 3 pixels, so k counts cells row by row and repeats after
    // four rows of them. Red alone tells the 200 values apart, 53 being odd; k = 1 gives (53, 137,
    // 241).
    const int k = (x / 3 + (y / 3) * 50) % 200;
    return rgbColor(k * 53 % 256, (k * 97 + 40) % 256, (k * 151 + 90) % 256);
}

struct Fixture {
    const char* file;
    BmpRead result;
    int bits;
    std::uint32_t headerSize;
};

TEST(BmpFixtures, BitmapsOfOtherToolsReadAsDrawn) {
    const Fixture fixtures[] = {
        {"magick_4bit.bmp", BmpRead::Complete, 4, 40},
        {"magick_8bit.bmp", BmpRead::Complete, 8, 40},
        {"magick_8bit_rle.bmp", BmpRead::Compressed, 8, 40},
        {"netpbm_4bit.bmp", BmpRead::Complete, 4, 40},
        {"netpbm_8bit.bmp", BmpRead::Complete, 8, 40},
        {"netpbm_os2_4bit.bmp", BmpRead::Complete, 4, 12},
        {"netpbm_os2_8bit.bmp", BmpRead::Complete, 8, 12},
    };
    const QDir dir(QStringLiteral(TALMO_FIXTURES));
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        BmpImage image;
        RecordingProgress progress;
        ASSERT_EQ(ReadBmpFile(dir.filePath(QString::fromLatin1(f.file)), image, progress),
                  f.result);
        EXPECT_EQ(image.HeaderSize, f.headerSize);
        EXPECT_EQ(image.BitCount, f.bits);
        // A compressed bitmap still reports its header, checked above, but its size, progress and
        // pixels are not compared.
        if (f.result != BmpRead::Complete)
            continue;
        ASSERT_EQ(image.Width, 148);
        ASSERT_EQ(image.Height, 155);
        EXPECT_EQ(progress.steps, rowSteps(148, 155));
        const auto drawn = f.bits == 4 ? picture16 : picture200;
        for (int y = 0; y < 155; ++y)
            for (int x = 0; x < 148; ++x)
                ASSERT_EQ(image.Pixels[size_t(x + 148 * y)], drawn(x, y)) << x << ", " << y;
    }
}

// The command line's reader on the files of other tools: a 24-bit bitmap, 16-bit and
// interlaced PNGs, GIFs.
TEST(PictureFixtures, FilesOfOtherToolsReadAsDrawn) {
    const struct {
        const char* file;
        RgbColor (*drawn)(int, int);
    } fixtures[] = {
        {"magick_4bit.bmp", picture16},       {"magick_8bit_rle.bmp", picture200},
        {"magick_24bit.bmp", picture200},     {"magick_48bit.png", picture200},
        {"magick_interlaced.png", picture16}, {"magick_16.gif", picture16},
        {"netpbm.png", picture200},           {"netpbm_16.gif", picture16},
        {"netpbm_os2_8bit.bmp", picture200},
    };
    const QDir dir(QStringLiteral(TALMO_FIXTURES));
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.file);
        RgbImage image;
        ASSERT_EQ(readPicture(dir.filePath(QString::fromLatin1(f.file)), image),
                  PictureRead::Complete);
        ASSERT_EQ(image.Width, 148);
        ASSERT_EQ(image.Height, 155);
        for (int y = 0; y < 155; ++y)
            for (int x = 0; x < 148; ++x)
                ASSERT_EQ(image.Pixels[size_t(x + 148 * y)], f.drawn(x, y)) << x << ", " << y;
    }
}

} // namespace
