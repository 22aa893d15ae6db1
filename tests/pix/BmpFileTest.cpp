/*
 * Tests ReadBmpFile on bitmaps built in memory, and HexDigitValue on short strings. A BmpDraft
 * describes a bitmap and bmpBytes turns it into file bytes; the table-driven test may patch and
 * then cut these bytes before it writes them to a temporary file and reads them back. The wanted
 * colours come from the draft when the bytes are untouched, and otherwise from a second, simpler
 * reading of the bytes in coloursInFile. The later tests share a fixture and look at header
 * fields, pixel order, failed file operations and progress reports.
 */
#include "pix/BmpFile.h"

#include "support/BmpWriter.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// A table of distinct colours, none of them black, so that a pixel read from a missing byte
// (colour 0 of the table is never black here either) is told from one read from the file.
std::vector<RgbColor> randomTable(unsigned seed) {
    // The generator gives the same sequence for a seed on each platform, so a failing pixel can be
    // reproduced. The OR below sets the lowest bit of red, green and blue, which keeps each
    // channel above 0.
    std::mt19937 random(seed);
    std::vector<RgbColor> table;
    for (int i = 0; i < 256; ++i)
        table.push_back(RgbColor(random() & 0xFFFFFF) | 0x010101);
    return table;
}

BmpDraft draft8() {
    BmpDraft s;
    s.table = randomTable(8);
    return s;
}

BmpDraft draft4() {
    BmpDraft s = draft8();
    s.bitCount = 4;
    s.table.resize(16);
    return s;
}

BmpDraft with(BmpDraft s, const std::function<void(BmpDraft&)>& change) {
    change(s);
    return s;
}

// Positions before the start or past the end give 0, the same filling that ReadBmpFile is expected
// to use for a cut file.
std::uint8_t byteAt(const QByteArray& bytes, qint64 at) {
    return at >= 0 && at < bytes.size() ? std::uint8_t(bytes[qsizetype(at)]) : 0;
}

// Writes the low n bytes of value, lowest first: 4097 with n = 4 becomes 01 10 00 00. The range
// must lie inside bytes, because nothing here makes the array longer.
void setBytes(QByteArray& bytes, int at, std::uint32_t value, int n) {
    for (int i = 0; i < n; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

void setU32(QByteArray& bytes, int at, std::uint32_t value) {
    setBytes(bytes, at, value, 4);
}

// The colours of a size-pixel bitmap of draft's layout read straight from the bytes where the
// format puts them, a byte that the file lacks counting as 0.
std::vector<RgbColor> coloursInFile(const BmpDraft& s, const BmpBytes& file,
                                    const QByteArray& bytes, QSize size) {
    // An offset forced by the draft wins over the real place of the rows, since the reader is
    // expected to follow the header even when it points at the wrong bytes.
    const qint64 rows = s.pixelOffset.value_or(std::uint32_t(file.rowsAt));
    // Bits are rounded up to bytes and bytes to a multiple of 4: 147 pixels of 4 bits are 588
    // bits, 74 bytes, and so 76 in the file.
    const qint64 rowBytes = ((qint64(size.width()) * s.bitCount + 7) / 8 + 3) / 4 * 4;
    // Entries are read from the file bytes and not from the draft's table, so a cut table gives
    // zeros here too. An entry starts with blue, then green, then red.
    const auto entry = [&](int index) {
        const qint64 at = file.tableAt + qint64(index) * file.entryBytes;
        return rgbColor(byteAt(bytes, at + 2), byteAt(bytes, at + 1), byteAt(bytes, at));
    };
    std::vector<RgbColor> out;
    out.reserve(size_t(size.width()) * size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        const qint64 row = rows + qint64(size.height() - 1 - y) * rowBytes;
        // In MostPixels the header claims 4096 rows and the file has bytes for six of them; this
        // branch fills the others without a look-up for each pixel.
        if (row >= bytes.size()) { // a row wholly past the end: every byte 0
            out.insert(out.end(), size_t(size.width()), entry(0));
            continue;
        }
        for (int x = 0; x < size.width(); ++x) {
            // At 4 bits two neighbours share a byte: x = 5 gives 20 / 8 = 2, and an odd x takes
            // the low half.
            const std::uint8_t b = byteAt(bytes, row + x * s.bitCount / 8);
            out.push_back(entry(s.bitCount == 8 ? b : (x % 2 == 0 ? b >> 4 : b & 0x0F)));
        }
    }
    return out;
}

std::vector<RgbColor> coloursOfDraft(const BmpDraft& s) {
    std::vector<RgbColor> out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            out.push_back(draftColour(s, x, y));
    return out;
}

// One row of the table for ReadsAsTheFormatSays. A patch is applied before the cut, so its
// positions refer to the full file.
struct BmpCase {
    std::string name;
    BmpDraft draft;
    BmpRead result;
    // The file is cut to this many bytes.
    std::optional<qsizetype> cut = std::nullopt;
    // Changes the written bytes.
    std::function<void(QByteArray&)> patch = nullptr;
    // For a complete read: the size read, when the bytes say another than the draft.
    std::optional<QSize> size = std::nullopt;
};

std::vector<BmpCase> bmpCases() {
    // The cuts are built from the layout: 14 bytes of file header and 40 of bitmap header make 54,
    // a table of 256 four-byte entries ends at 1078, and a 12-byte header puts its three-byte
    // entries at 26. So 54 + 4 * 100 + 2 keeps 100 entries and the blue and green of the next.
    std::vector<BmpCase> cases = {
        {"Windows8", draft8(), BmpRead::Complete},
        {"Windows4", draft4(), BmpRead::Complete},
        {"Core8", with(draft8(), [](BmpDraft& s) { s.headerSize = 12; }), BmpRead::Complete},
        {"Core4", with(draft4(), [](BmpDraft& s) { s.headerSize = 12; }), BmpRead::Complete},
        {"TableCountIgnored",
         with(draft8(),
              [](BmpDraft& s) {
                  // The pixels still use entries above 15, for example 3 * 154 % 256 = 206 at the
                  // bottom left, so the reader must take the table's length from the depth and not
                  // from this count.
                  s.colorsUsed = 16;
                  s.gap = 10;
              }),
         BmpRead::Complete},
        {"ShortTableGap",
         with(draft8(),
              [](BmpDraft& s) {
                  s.tableEntries = 16; // rows right after 16 entries, as colours used says
                  s.colorsUsed = 16;
                  // Indices stay below 16 because the reader still takes 256 entries, and those
                  // from 16 on are made of the bytes of the rows.
                  s.index = [](int x, int y) { return (x + y) % 16; };
              }),
         BmpRead::Complete},
        {"OffsetPastTheEnd", with(draft8(), [](BmpDraft& s) { s.pixelOffset = 1u << 30; }),
         BmpRead::Complete},
        {"OffsetInsideTheHeader", with(draft8(), [](BmpDraft& s) { s.pixelOffset = 20; }),
         BmpRead::Complete},
        {"OffsetZero", with(draft4(), [](BmpDraft& s) { s.pixelOffset = 0; }), BmpRead::Complete},
        {"RowsCutShort", draft8(), BmpRead::Complete, 1078 + 148 * 77 + 31},
        {"TableCutShort", draft8(), BmpRead::Complete, 54 + 4 * 100 + 2},
        {"TableCutRowsFromTheStart", with(draft8(), [](BmpDraft& s) { s.pixelOffset = 0; }),
         BmpRead::Complete, 54 + 4 * 70 + 1},
        {"Bytes0", draft8(), BmpRead::ColorMode, 0},
        {"Bytes1", draft8(), BmpRead::ColorMode, 1},
        {"Bytes13", draft8(), BmpRead::ColorMode, 13},
        {"Bytes53", draft8(), BmpRead::Complete, 53},
        {"CoreCutInTheTable", with(draft8(), [](BmpDraft& s) { s.headerSize = 12; }),
         BmpRead::Complete, 26 + 3 * 5 + 1},
        {"Compression1Bits24",
         with(draft8(),
              [](BmpDraft& s) {
                  // Depth and compression are both unsupported here; the expected ColorMode fixes
                  // that the depth is judged first.
                  s.bitCount = 24;
                  s.compression = 1;
              }),
         BmpRead::ColorMode},
        {"Rle8", with(draft8(), [](BmpDraft& s) { s.compression = 1; }), BmpRead::Compressed},
        {"Rle4", with(draft4(), [](BmpDraft& s) { s.compression = 2; }), BmpRead::Compressed},
        {"BitFields", with(draft8(), [](BmpDraft& s) { s.compression = 3; }), BmpRead::Compressed},
        {"NegativeHeight", with(draft8(), [](BmpDraft& s) { s.height = -155; }),
         BmpRead::SizeOutOfRange},
        {"NegativeWidth", with(draft8(), [](BmpDraft& s) { s.width = -148; }),
         BmpRead::SizeOutOfRange},
        {"Width0", with(draft8(), [](BmpDraft& s) { s.width = 0; }), BmpRead::SizeOutOfRange},
        {"Height0", with(draft4(), [](BmpDraft& s) { s.height = 0; }), BmpRead::SizeOutOfRange},
        {"CoreWidth0",
         with(draft8(),
              [](BmpDraft& s) {
                  s.headerSize = 12;
                  s.width = 0;
              }),
         BmpRead::SizeOutOfRange},
        {"JustTooManyPixels", draft8(), BmpRead::SizeOutOfRange, std::nullopt,
         [](QByteArray& b) {
             // Width and height are 32-bit numbers at 18 and 22, after the 14-byte file header and
             // the header's own size. 4097 * 4096 is 16781312, which is 4096 more than the 2^24
             // pixels that MostPixels still accepts.
             setU32(b, 18, 4097);
             setU32(b, 22, 4096);
         }},
        {"MostPixels", draft8(), BmpRead::Complete, std::nullopt,
         [](QByteArray& b) {
             setU32(b, 18, 4096);
             setU32(b, 22, 4096);
         },
         QSize(4096, 4096)},
        {"WidestRow", draft4(), BmpRead::SizeOutOfRange, std::nullopt,
         [](QByteArray& b) {
             setU32(b, 18, (1u << 24) + 1);
             setU32(b, 22, 1);
         }},
        {"LargestHeader", draft8(), BmpRead::SizeOutOfRange, std::nullopt,
         [](QByteArray& b) {
             // The product of these sides needs 62 bits; in 32 bits it would wrap round to 1 and
             // the size would pass.
             setU32(b, 18, 0x7FFFFFFF);
             setU32(b, 22, 0x7FFFFFFF);
         }},
        {"LargestCore", with(draft8(), [](BmpDraft& s) { s.headerSize = 12; }),
         BmpRead::SizeOutOfRange, std::nullopt,
         [](QByteArray& b) {
             setBytes(b, 18, 65535, 2);
             setBytes(b, 20, 65535, 2);
         }},
    };
    for (int bits : {1, 16, 24, 32})
        cases.push_back({"Bits" + std::to_string(bits),
                         with(draft8(), [bits](BmpDraft& s) { s.bitCount = bits; }),
                         BmpRead::ColorMode});
    for (int bits : {1, 24})
        cases.push_back({"CoreBits" + std::to_string(bits),
                         with(draft8(),
                              [bits](BmpDraft& s) {
                                  s.bitCount = bits;
                                  s.headerSize = 12;
                              }),
                         BmpRead::ColorMode});
    // Later headers begin with the Windows fields; read in the core layout, bits per pixel
    // falls on the upper half of the height.
    for (std::uint32_t size : {52u, 56u, 64u, 108u, 124u})
        cases.push_back({"Header" + std::to_string(size),
                         with(draft8(), [size](BmpDraft& s) { s.headerSize = size; }),
                         BmpRead::ColorMode});
    // A height of -155 has FFFF in its upper half where 155 has 0000. Neither is a usable depth,
    // so ColorMode comes before the SizeOutOfRange that the same height gives under a 40-byte
    // header.
    cases.push_back({"Header108TopDown",
                     with(draft8(),
                          [](BmpDraft& s) {
                              s.headerSize = 108;
                              s.height = -155;
                          }),
                     BmpRead::ColorMode});
    // These widths leave rows with padding: 149 pixels take 152 bytes at 8 bits and 76 at 4 bits,
    // where the last used byte also has a spare half.
    for (int width : {1, 2, 3, 147, 149})
        for (const BmpDraft& base : {draft8(), draft4()})
            cases.push_back(
                {"Width" + std::to_string(width) + "Bits" + std::to_string(base.bitCount),
                 with(base, [width](BmpDraft& s) { s.width = width; }), BmpRead::Complete});
    return cases;
}

class BmpCases : public ::testing::TestWithParam<BmpCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(BmpCases, ReadsAsTheFormatSays) {
    const BmpCase& c = GetParam();
    const BmpBytes file = bmpBytes(c.draft);
    QByteArray bytes = file.bytes;
    if (c.patch)
        c.patch(bytes);
    if (c.cut)
        bytes.truncate(*c.cut);
    const QString path = dir.filePath(QStringLiteral("case.bmp"));
    writeAll(path, bytes);

    BmpImage image;
    // Old pixels are put in first so that a refused read has something to drop; an empty image
    // would pass the checks below by itself.
    image.Pixels = {1, 2, 3};
    RecordingProgress progress;
    ASSERT_EQ(int(ReadBmpFile(path, image, progress)), int(c.result));
    if (c.result != BmpRead::Complete) {
        EXPECT_TRUE(image.Pixels.empty());
        EXPECT_EQ(image.Pixels.capacity(), 0u); // nothing allocated for them
        EXPECT_TRUE(progress.steps.empty());
        return;
    }
    const QSize size = c.size.value_or(QSize(c.draft.width, c.draft.height));
    ASSERT_EQ(image.Width, size.width());
    ASSERT_EQ(image.Height, size.height());
    ASSERT_EQ(qint64(image.Pixels.size()), qint64(size.width()) * size.height());
    ASSERT_EQ(image.ColorTable.size(), size_t(1) << c.draft.bitCount);
    EXPECT_EQ(progress.steps, rowSteps(size.width(), size.height()));
    // After a cut, a patch or a forced offset the draft no longer describes the pixels that can be
    // read, so the bytes themselves decide.
    const bool whole = !c.cut && !c.patch && !c.draft.pixelOffset;
    const std::vector<RgbColor> want =
        whole ? coloursOfDraft(c.draft) : coloursInFile(c.draft, file, bytes, size);
    // The length comes from image.Pixels alone, so this depends on the size checked above.
    // Reporting just the first difference keeps MostPixels from giving 16 million messages.
    const auto [got, wanted] =
        std::mismatch(image.Pixels.begin(), image.Pixels.end(), want.begin());
    if (got != image.Pixels.end()) {
        const qint64 at = got - image.Pixels.begin();
        ADD_FAILURE() << "pixel " << at % size.width() << ", " << at / size.width() << " is "
                      << *got << ", not " << *wanted;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpCases, ::testing::ValuesIn(bmpCases()),
                         [](const auto& info) { return info.param.name; });

struct BmpFileTest : ::testing::Test {
    QString write(const BmpDraft& draft) const {
        const QString path = dir.filePath(QStringLiteral("picture.bmp"));
        writeAll(path, bmpBytes(draft).bytes);
        return path;
    }

    QTemporaryDir dir;
    RecordingProgress progress;
};

TEST_F(BmpFileTest, FieldsOfTheWindowsLayout) {
    BmpDraft s = draft8();
    s.colorsUsed = 16;
    BmpImage image;
    ASSERT_EQ(ReadBmpFile(write(s), image, progress), BmpRead::Complete);
    EXPECT_EQ(image.FileType, 0x4D42);
    // 14 + 40 + 4 * 256 = 1078 bytes come before the rows, and 148 is already a multiple of 4, so
    // the rows have no padding.
    EXPECT_EQ(image.FileSize, 1078u + 148 * 155);
    EXPECT_EQ(image.PixelOffset, 1078u);
    EXPECT_EQ(image.HeaderSize, 40u);
    EXPECT_EQ(image.Planes, 1u);
    EXPECT_EQ(image.BitCount, 8);
    EXPECT_EQ(image.Compression, 0u);
    EXPECT_EQ(image.ImageSize, 148u * 155);
    EXPECT_EQ(image.XPixelsPerMeter, 2835u);
    EXPECT_EQ(image.ColorsUsed, 16u);
    ASSERT_EQ(image.ColorTable.size(), 256u);
    EXPECT_EQ(image.ColorTable[255].rgb(), s.table[255]);
    // The first row of the file is the bottom row.
    EXPECT_EQ(image.Pixels[154 * 148], s.table[size_t(3 * 154 % 256)]);
}

TEST_F(BmpFileTest, FourBitBytesGiveTheHighHalfToTheLeftPixel) {
    BmpDraft s = draft4();
    s.width = 4;
    s.height = 1;
    const int top[] = {0, 5, 5, 10}; // the bytes 05 and 5A
    s.index = [&](int x, int) { return top[x]; };
    BmpBytes file = bmpBytes(s);
    ASSERT_EQ(file.bytes.mid(qsizetype(file.rowsAt), 2), QByteArray("\x05\x5A"));
    BmpImage image;
    ASSERT_EQ(ReadBmpFile(write(s), image, progress), BmpRead::Complete);
    EXPECT_EQ(image.Pixels,
              (std::vector<RgbColor>{s.table[0], s.table[5], s.table[5], s.table[10]}));
}

TEST_F(BmpFileTest, RefusedAndMissingFilesLeaveTheImage) {
    BmpImage image;
    ASSERT_EQ(ReadBmpFile(write(draft8()), image, progress), BmpRead::Complete);
    const std::vector<RgbColor> before = image.Pixels;
    // Drops the steps of the successful read, so the check at the end sees those of the failed
    // reads.
    progress.steps.clear();

    const QString folder = dir.filePath(QStringLiteral("folder.bmp"));
    ASSERT_TRUE(QDir().mkdir(folder));
    std::vector<QString> missing = {QString(), dir.filePath(QStringLiteral("none.bmp")), folder};
#ifndef _WIN32
    const QString fifo = dir.filePath(QStringLiteral("fifo.bmp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    missing.push_back(fifo); // never opened for reading, so nothing blocks
#endif
    for (const QString& path : missing) {
        EXPECT_EQ(ReadBmpFile(path, image, progress), BmpRead::NoFile) << path.toStdString();
        EXPECT_EQ(image.Pixels, before);
    }

    // Written before a fault is set up, so that the faults meet the reader and not the writing of
    // its input.
    const QString good = write(draft8());
    const struct {
        platform::FileOp op;
        int nth;
    } faults[] = {
        {platform::FileOp::Open, 1}, {platform::FileOp::Stat, 1},
        {platform::FileOp::Read, 1}, {platform::FileOp::Read, 2}, // the rows, read after the head
        {platform::FileOp::Open, 2},
    };
    for (const auto& f : faults) {
        FailFileOp fail(f.op, EIO, f.nth);
        EXPECT_EQ(ReadBmpFile(good, image, progress), BmpRead::Unreadable)
            << int(f.op) << " " << f.nth;
        // Shows that the reader got as far as the nth operation and did not try another of the
        // kind after it failed.
        EXPECT_EQ(fail.seen(), f.nth);
        EXPECT_EQ(image.Pixels, before);
    }
    EXPECT_TRUE(progress.steps.empty());
}

TEST_F(BmpFileTest, ProgressNeverOverflows) {
    BmpImage image;
    // The count starts 100 below the limit, so the first report would already reach it. Signed
    // overflow is undefined in C++, so the sum must be held back and cannot be left to wrap.
    progress.value = INT_MAX - 100;
    ASSERT_EQ(ReadBmpFile(write(draft8()), image, progress), BmpRead::Complete);
    // Held at the largest int; once it stands still there, no more steps until the end.
    EXPECT_EQ(progress.steps, (std::vector<int>{INT_MAX, INT_MAX, 0}));
}

TEST(HexDigitValue, OneDigitOfEitherCase) {
    // Besides wrong lengths, the refused texts include the neighbours of the digit ranges: slash
    // and colon around 0 to 9, @ and G around A to F, backquote and g around a to f. The
    // full-width seven is a digit to Unicode but no hex digit here.
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"0", 0},  {u"7", 7},  {u"9", 9},  {u"a", 10}, {u"A", 10},  {u"c", 12},  {u"C", 12},
        {u"f", 15}, {u"F", 15}, {u"g", -1}, {u"G", -1}, {u"10", -1}, {u"", -1},   {u"/", -1},
        {u":", -1}, {u"@", -1}, {u"`", -1}, {u" ", -1}, {u"７", -1}, {u"0x", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDigitValue(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
