/*
 * Checks that InitPalette gives a full PaletteSet from a file or from the built-in table, and says
 * which of them it used. A set holds 256 colours, a header and a reduced list that repeats some of
 * the colours; expectReducedSet compares that list with the set's own palette, so it serves both
 * sources. Files are written into a TestInstall folder, and the last test compares the built-in
 * table with its published text entry by entry.
 */
#include "pix/Palette.h"
#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

constexpr PixHeader kHeader = {0xA8, 0x59, 0, 0, 0x94, 0, 0, 0, 0x9B, 0, 0, 0};

// The 13 reduced entries are palette entry 57 followed by 116 to 127, so p = 12 stands for 115 +
// 12 = 127. Colours are compared with the same set's palette: after loading a file the reduced
// list must hold the file's colours, not the built-in ones.
void expectReducedSet(const PaletteSet& set) {
    EXPECT_EQ(set.reduced[0].Index, 57);
    EXPECT_EQ(set.reduced[0].Color, set.palette[57]);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(set.reduced[size_t(p)].Index, 115 + p);
        EXPECT_EQ(set.reduced[size_t(p)].Color, set.palette[size_t(115 + p)]);
    }
    EXPECT_EQ(set.header, kHeader);
}

TEST(Palette, BuiltInTable) {
    const PaletteResult r = InitPalette({});
    EXPECT_EQ(r.source, PaletteSource::BuiltIn);
    const Palette& p = r.set.palette;
    // Red is the lowest byte: 15 * 256 + 40 * 65536 = 2625280 is red 0, green 15, blue 40.
    EXPECT_EQ(p[57], 2625280);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[31], 16777215);
    EXPECT_EQ(p[30], rgbColor(247, 247, 247));
    EXPECT_EQ(p[8], rgbColor(65, 65, 65));
    EXPECT_EQ(p[116], rgbColor(255, 0, 0));
    EXPECT_EQ(p[117], rgbColor(64, 255, 64));
    EXPECT_EQ(p[118], rgbColor(0, 0, 192));
    EXPECT_EQ(p[127], rgbColor(227, 227, 227));
    // Entries 31 and 168 are both white, so a colour does not always name one index.
    EXPECT_EQ(p[168], p[31]);
    EXPECT_EQ(p[191], rgbColor(128, 128, 128));
    EXPECT_EQ(p[255], rgbColor(74, 115, 132));
    expectReducedSet(r.set);
    const ReducedColor last = r.set.reduced[12];
    EXPECT_EQ(last.Color, rgbColor(227, 227, 227));
}

TEST(Palette, FromAFile) {
    TestInstall install;
    QByteArray bytes(800, '\0');
    // Neighbouring bytes get different values, so a shifted or reordered read shows up: entry 1 is
    // bytes 3 to 5, which are 21, 28 and 35.
    for (int i = 0; i < 800; ++i)
        bytes[i] = char(i * 7);
    // Entry 57, which also feeds the first reduced colour, starts at byte 57 * 3 = 171.
    bytes[171] = 10;
    bytes[172] = 20;
    bytes[173] = 30;
    writeAll(install.path("long.pal"), bytes);
    // 256 entries of 3 bytes make 768, so this file has nothing left over.
    writeAll(install.path("exact.pal"), bytes.left(768));
    const PaletteResult exact = InitPalette(install.path("exact.pal"));
    EXPECT_EQ(exact.source, PaletteSource::File);
    EXPECT_EQ(exact.set.palette[57], 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(exact.set.palette[1], rgbColor(21, 28, 35));
    expectReducedSet(exact.set);
    // What follows the 768 bytes is ignored.
    EXPECT_EQ(InitPalette(install.path("long.pal")).set.palette, exact.set.palette);
}

TEST(Palette, FallsBackToTheBuiltInTable) {
    TestInstall install;
    writeAll(install.path("short.pal"), QByteArray(10, '\x7f'));
    writeAll(install.path("empty.pal"), {});
    QDir().mkdir(install.path("folder.pal"));
    // A path with no file behind it gives the same source as an empty path, while a file too short
    // for 768 bytes is reported as Unusable, so a caller can tell the two apart.
    const std::pair<QString, PaletteSource> cases[] = {
        {install.path("missing.pal"), PaletteSource::BuiltIn},
        {install.path("folder.pal"), PaletteSource::BuiltIn},
        {install.path("short.pal"), PaletteSource::Unusable},
        {install.path("empty.pal"), PaletteSource::Unusable},
    };
    for (const auto& [path, source] : cases) {
        const PaletteResult r = InitPalette(path);
        EXPECT_EQ(r.source, source) << path.toStdString();
        // The ten 7F bytes of short.pal must not reach the palette; a short file is not mixed with
        // the built-in colours.
        EXPECT_EQ(r.set.palette, builtInPalette()) << path.toStdString();
        expectReducedSet(r.set);
    }
}

// The built-in table as published: eight entries a row, red,green,blue each.
constexpr const char* kPublishedTable[] = {
    "0,0,0 8,8,8 16,16,16 24,24,24 32,32,32 40,40,40 48,48,48 56,56,56",
    "65,65,65 73,73,73 81,81,81 89,89,89 97,97,97 105,105,105 113,113,113 121,121,121",
    "130,130,130 138,138,138 146,146,146 154,154,154 162,162,162 170,170,170 178,178,178 "
    "186,186,186",
    "195,195,195 203,203,203 211,211,211 219,219,219 227,227,227 235,235,235 247,247,247 "
    "255,255,255",
    "21,5,5 42,10,10 63,15,15 84,20,20 105,25,25 126,30,30 147,35,35 168,40,40",
    "189,45,45 210,50,50 231,55,55 252,60,60 5,21,5 10,42,10 15,63,15 20,84,20",
    "25,105,25 30,126,30 35,147,35 40,168,40 45,189,45 50,210,50 55,231,55 60,252,60",
    "0,7,23 0,15,40 0,23,58 0,40,84 0,64,104 0,71,122 0,87,143 0,99,156",
    "0,112,179 0,128,199 0,143,215 0,153,230 28,14,0 56,28,0 84,42,0 112,56,0",
    "140,70,0 168,84,0 196,98,0 224,112,0 252,126,0 28,28,0 56,56,0 84,84,0",
    "112,112,0 140,140,0 168,168,0 196,196,0 224,224,0 252,252,0 25,21,16 50,42,32",
    "75,63,48 100,84,64 125,105,80 150,126,96 175,147,112 200,168,128 225,189,144 28,11,7",
    "56,22,14 84,33,21 112,44,28 140,55,35 168,66,42 196,77,49 224,88,56 252,99,63",
    "17,22,9 34,44,18 51,66,27 68,88,36 85,110,45 102,132,54 119,154,63 136,176,72",
    "153,198,81 0,58,104 0,87,112 43,112,128 255,0,0 64,255,64 0,0,192 0,105,105",
    "255,128,0 255,255,0 81,81,81 121,121,121 146,146,146 170,170,170 195,195,195 227,227,227",
    "189,107,107 189,123,115 198,148,140 198,132,123 181,132,107 231,156,156 173,115,115 "
    "239,181,181",
    "198,231,0 181,231,82 148,231,0 165,255,33 189,255,140 181,239,165 173,189,189 165,173,181",
    "181,189,198 189,198,214 181,189,206 140,148,165 90,115,173 181,173,189 189,173,206 198,82,156",
    "239,90,181 255,132,206 231,140,189 148,57,99 189,16,49 189,57,74 156,8,24 123,132,181",
    "192,192,255 200,200,255 208,208,255 216,216,255 224,224,255 232,232,255 240,240,255 "
    "248,248,255",
    "255,255,255 255,255,255 255,255,255 255,255,255 255,255,255 255,255,255 255,255,255 "
    "255,255,255",
    "16,72,16 32,80,32 48,88,48 64,96,64 80,104,80 96,112,96 112,120,112 120,124,120",
    "128,128,128 128,128,128 128,128,128 128,128,128 128,128,128 128,128,128 128,128,128 "
    "128,128,128",
    "33,140,189 57,132,165 189,66,66 156,66,66 132,74,74 33,82,107 214,90,82 189,90,82",
    "165,90,82 123,57,49 99,57,49 107,74,66 123,90,82 181,90,66 74,49,41 189,115,90",
    "140,90,49 33,49,74 181,115,49 99,66,33 165,115,66 49,41,33 165,140,115 189,165,140",
    "57,99,123 181,107,24 206,123,33 156,99,33 148,107,49 107,82,49 33,33,57 33,115,165",
    "214,214,33 173,173,33 198,198,41 140,140,33 115,115,33 189,189,57 156,156,49 173,173,57",
    "123,123,49 123,123,66 74,74,49 123,123,90 41,41,33 90,99,57 107,115,74 123,148,82",
    "140,173,99 132,156,99 49,66,41 99,165,90 74,214,74 57,140,57 74,181,74 90,198,90",
    "57,123,57 49,99,49 90,165,90 82,148,82 74,99,74 57,115,132 33,99,123 74,115,132",
};

TEST(Palette, EveryBuiltInEntryIsThePublishedOne) {
    int index = 0;
    for (const char* row : kPublishedTable) {
        // Adjacent string literals are joined into one, so a table row split over two source lines
        // is still a single row of eight here.
        for (const QString& entry : QString::fromLatin1(row).split(u' ')) {
            const QStringList rgb = entry.split(u',');
            ASSERT_EQ(rgb.size(), 3) << row;
            // Stops before an entry too many would index past the 256 colours; the count after the
            // loop catches one too few.
            ASSERT_LT(index, 256);
            EXPECT_EQ(builtInPalette()[size_t(index)],
                      rgbColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()))
                << "index " << index;
            ++index;
        }
    }
    EXPECT_EQ(index, 256);
}

} // namespace
