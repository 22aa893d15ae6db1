#include "pix/Palette.h"
#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

constexpr PixHeader kHeader = {0xA8, 0x59, 0, 0, 0x94, 0, 0, 0, 0x9B, 0, 0, 0};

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
    EXPECT_EQ(p[57], 2625280);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[31], 16777215);
    EXPECT_EQ(p[30], rgbColor(247, 247, 247));
    EXPECT_EQ(p[8], rgbColor(65, 65, 65));
    EXPECT_EQ(p[116], rgbColor(255, 0, 0));
    EXPECT_EQ(p[117], rgbColor(64, 255, 64));
    EXPECT_EQ(p[118], rgbColor(0, 0, 192));
    EXPECT_EQ(p[127], rgbColor(227, 227, 227));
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
    for (int i = 0; i < 800; ++i)
        bytes[i] = char(i * 7);
    bytes[171] = 10;
    bytes[172] = 20;
    bytes[173] = 30;
    writeAll(install.path("long.pal"), bytes);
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
    const std::pair<QString, PaletteSource> cases[] = {
        {install.path("missing.pal"), PaletteSource::BuiltIn},
        {install.path("folder.pal"), PaletteSource::BuiltIn},
        {install.path("short.pal"), PaletteSource::Unusable},
        {install.path("empty.pal"), PaletteSource::Unusable},
    };
    for (const auto& [path, source] : cases) {
        const PaletteResult r = InitPalette(path);
        EXPECT_EQ(r.source, source) << path.toStdString();
        EXPECT_EQ(r.set.palette, builtInPalette()) << path.toStdString();
        expectReducedSet(r.set);
    }
}

} // namespace
