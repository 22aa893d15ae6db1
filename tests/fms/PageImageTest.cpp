/*
 * Checks the page picture from drawing to saving. Text goes through DrawPageText into an image,
 * and the tests compare the lit pixels with the cells where characters should fall instead of with
 * stored pictures. Other tests turn pixels into palette indices with pageGrid, or save a page with
 * SavePagePix and read the file back byte by byte. The drawing tests need a running Qt GUI
 * application and an installed page face. The save tests share a temporary folder and a recording
 * progress within one test.
 */
#include "pages/PageImage.h"

#include "core/Progress.h"
#include "fms/PageText.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A QImage made from a size alone has undefined pixels, so the page is cleared before anything is
// compared with it.
QImage newPage() {
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    clearPage(page);
    return page;
}

QImage drawn(const QString& text) {
    QImage page = newPage();
    DrawPageText(text, page);
    return page;
}

// Whatever is not exactly the background counts as drawn, so a shaded edge pixel would be lit too.
bool lit(const QImage& page, int x, int y) {
    return page.pixel(x, y) != kPageBackground;
}

// Cells a character takes in the page face: ASCII and half-width katakana one, the rest two.
int cellsOf(char32_t c) {
    return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}

// Where the glyphs of the lines may fall: each character that shows something in its cells of
// its line's 11 rows. Checks that no lit pixel lies anywhere else, and that each such character
// lit at least one pixel of its own cells. "" when all is well.
std::string placementMismatch(const QImage& page, const std::vector<QString>& lines,
                              const std::function<int(char32_t)>& cellsOf = ::cellsOf) {
    // rect is already clipped to the picture and may be empty; what names the line and cell in a
    // failure message.
    struct Box {
        QRect rect;
        QString what;
    };
    std::vector<Box> boxes;
    for (size_t n = 0; n < lines.size(); ++n) {
        // Moves on for blanks and control characters too, though they get no box: in "A\tB" the B
        // belongs in cell 2, and a pixel in cell 1 is stray.
        int cell = 0;
        // toUcs4 joins surrogate pairs, so U+1F600 is measured once as one character and not as
        // two halves.
        for (const char32_t c : lines[n].toUcs4()) {
            const int w = cellsOf(c);
            if (c > u' ')
                boxes.push_back({QRect(kPageLeft + kCellWidth * cell, kLinePitch * int(n),
                                       kCellWidth * w, kCellHeight) &
                                     page.rect(),
                                 QStringLiteral("line %1 cell %2").arg(n + 1).arg(cell)});
            cell += w;
        }
    }
    // Boxes of neighbouring lines overlap, because the line pitch is smaller than the cell height.
    // A pixel in the shared rows passes when either line's box holds it.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (lit(page, x, y) && std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                    return b.rect.contains(x, y);
                }))
                return "stray pixel at " + std::to_string(x) + "," + std::to_string(y);
    for (const Box& b : boxes) {
        if (b.rect.isEmpty())
            continue; // right of the picture
        bool any = false;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // comparisons with <=.
        for (int y = b.rect.top(); y <= b.rect.bottom() && !any; ++y)
            for (int x = b.rect.left(); x <= b.rect.right() && !any; ++x)
                any = lit(page, x, y);
        if (!any)
            return "nothing drawn at " + b.what.toStdString();
    }
    return "";
}

TEST(PageFace, IsTheJapaneseFixedPitchFaceAtElevenPixels) {
    const QFont face = pageFace();
    // QFontInfo describes the font Qt really resolved, so a substituted family or size shows here
    // even when the request was right.
    EXPECT_EQ(QFontInfo(face).family(), pageFamily());
    EXPECT_FALSE(pageFamily().isEmpty()) << "no page face installed";
    EXPECT_EQ(QFontInfo(face).pixelSize(), 11);
    EXPECT_TRUE(face.styleStrategy() & QFont::NoAntialias);
}

TEST(FirstFontFamily, FindsAFamilyByAnyOfItsNamesAndGivesTheDatabasesName) {
    const QString page = pageFamily();
    ASSERT_FALSE(page.isEmpty()) << "no page face installed";
    // Kept in a variable because the call below receives only a pointer into it.
    const std::u16string upper = page.toUpper().toStdU16String();
    EXPECT_EQ(firstFontFamily({u"No Such Family", upper.c_str()}), page);
    EXPECT_EQ(firstFontFamily({u"No Such Family", u"Nor This"}), QString());
}

TEST(DrawPageText, PlacesEachLineInItsRowsAndEachCharacterInItsCells) {
    QStringList twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << QStringLiteral("LINE %1").arg(i);
    // Thirty characters, of which the case below expects the first 24, A to X.
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    // The limit counts characters and not cells: these 24 take 48 cells, and the boxes beyond the
    // right edge are clipped to nothing and skipped.
    const QString wide = QString(24, u'漢');
    const struct {
        const char* what;
        QString text;
        std::vector<QString> lines; // what each line shows, from line 1
    } cases[] = {
        {"empty", "", {}},
        {"no line end", "FLPN:RJTT", {"FLPN:RJTT"}},
        {"a last CR LF adds no line", "A\r\nB\r\n", {"A", "B"}},
        {"an empty line keeps its slot", "A\r\n\r\nC", {"A", "", "C"}},
        {"a lone LF joins", "A\nB", {"AB"}},
        {"a lone CR ends a line", "A\rB", {"A", "B"}},
        {"lines 18 on are dropped", twenty.join("\r\n"),
         std::vector<QString>(twenty.begin(), twenty.begin() + 17)},
        {"24 characters of a line", thirty, {thirty.left(24)}},
        {"descenders and the bottom line", "gjpqy|_()", {"gjpqy|_()"}},
        {"full-width characters take two cells", "ｱｲｳ東京A", {"ｱｲｳ東京A"}},
        {"and run past the right edge", wide, {wide}},
        {"a tab takes a cell and shows nothing", "A\tB", {"A\tB"}},
        {"the last line",
         QString(16, u'\r') + QStringLiteral("LAST LINE ____ gggg |||"),
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
          "LAST LINE ____ gggg |||"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage page = drawn(c.text);
        // For the empty text there are no boxes, so a single lit pixel fails here.
        EXPECT_EQ(placementMismatch(page, c.lines), "");
        // Green on black and nothing between: no smoothed edges.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                ASSERT_TRUE(page.pixel(x, y) == kPageBackground ||
                            page.pixel(x, y) == kPageTextColour)
                    << x << "," << y;
    }
}

TEST(DrawPageText, ClearsThePageAndDrawsTheSameEveryTime) {
    QImage page = newPage();
    // Starts from a picture full of foreign pixels; equality with a fresh drawing shows that none
    // of them survive.
    page.fill(Qt::white);
    DrawPageText(QStringLiteral("FMS 1/2\r\nRJTT"), page);
    EXPECT_EQ(page, drawn(QStringLiteral("FMS 1/2\r\nRJTT")));
    EXPECT_NE(page, newPage());
    DrawPageText({}, page);
    EXPECT_EQ(page, newPage());
}

TEST(DrawPageText, ALineDoesNotCoverTheOneAbove) {
    // The bottom rows of a line are the top rows of the next.
    const QImage one = drawn(QStringLiteral("gggg|||"));
    const QImage two = drawn(QStringLiteral("gggg|||\r\n"
                                            "|||||||"));
    // Checks an implication: a pixel lit by the first line alone must stay lit when a second line
    // is drawn. The second line may light more pixels in the shared rows.
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kPixWidth; ++x)
            EXPECT_TRUE(!lit(one, x, y) || lit(two, x, y)) << x << "," << y;
}

TEST(DrawPageText, CharactersOutsideTheFaceStillTakeTheirCells) {
    // A character the face has no glyph for is drawn in whatever face has one (or as a box), in
    // as many cells as that is wide, and the next character follows it.
    for (const char16_t* other : {u"\u10D0", u"\u0531", u"\U0001F600"}) {
        const QString c = QString::fromUtf16(other);
        // The width comes from the font that supplies the glyph on this machine, so the expected
        // cell count is measured: an advance of 10 pixels or more means two cells.
        const int cells = QFontMetrics(pageFace()).horizontalAdvance(c) > 9 ? 2 : 1;
        const QString text = u'A' + c + u'B';
        SCOPED_TRACE(cells);
        EXPECT_EQ(placementMismatch(drawn(text), {text},
                                    [&](char32_t ch) { return ch < 0x80 ? 1 : cells; }),
                  "");
    }
}

TEST(PageGrid, ExactBlackIsTheBackgroundAndAnyOtherColourText) {
    const struct {
        QRgb colour;
        int index;
    } cases[] = {
        {qRgb(0, 0, 0), 57},     {qRgb(0, 255, 0), 117}, {qRgb(1, 0, 0), 117},
        {qRgb(0, 1, 0), 117},    {qRgb(0, 0, 1), 117},   {qRgb(255, 255, 255), 117},
        {qRgba(0, 0, 0, 0), 57}, // alpha plays no part
    };
    for (const auto& c : cases) {
        QImage page = newPage();
        // The bottom right and top left corners are the first and last places of the grid, where a
        // wrong row length or offset would show.
        page.setPixel(147, 154, c.colour);
        page.setPixel(0, 0, c.colour);
        const PixGrid grid = pageGrid(page);
        EXPECT_EQ(grid.at(147, 154), c.index) << std::hex << c.colour;
        EXPECT_EQ(grid.at(0, 0), c.index);
        // The neighbour keeps the background index, so one coloured pixel changes one entry only.
        EXPECT_EQ(grid.at(1, 0), 57);
    }
}

TEST(WithPixExtension, KeepsOnlyTheExactCaseExtensions) {
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"page", "page.pix"},
        {"page.pix", "page.pix"},
        {"page.PIX", "page.PIX"},
        {"page.Pix", "page.Pix.pix"},
        {"page.pIX", "page.pIX.pix"},
        {"page.bmp", "page.bmp.pix"},
        {"a.pix/page", "a.pix/page.pix"},
        {"pix", "pix.pix"},
        {".pix", ".pix"},
    };
    // Only the end of the name counts: the folder in "a.pix/page" does not spare the file its
    // extension, and "pix" without a dot is no extension.
    for (const auto& c : cases)
        EXPECT_EQ(withPixExtension(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.path));
}

struct SavePage : ::testing::Test {
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Each test gets a folder of its own, removed with the fixture, so files from one test cannot
    // reach another.
    QTemporaryDir dir;
    PixHeader header = InitPalette({}).set.header;
    RecordingProgress progress;
};

TEST_F(SavePage, WritesTheHeaderAndOneIndexAPixelRowByRow) {
    const QImage page = drawn(QStringLiteral("RJTT-RJCC 1/2\r\n------"));
    const PageSave save = SavePagePix(file("page"), page, header, progress);
    EXPECT_EQ(save.status, WriteStatus::Ok);
    EXPECT_EQ(save.path, file("page.pix"));
    const QByteArray bytes = readAll(save.path);
    // 12 header bytes and 148 x 155 pixels of one byte: 12 + 22940 = 22952.
    ASSERT_EQ(bytes.size(), 22952);
    // Three little-endian 32-bit numbers: 0x59A8 = 22952 is the file size, 0x94 = 148 the width
    // and 0x9B = 155 the height.
    EXPECT_EQ(bytes.first(12), QByteArray("\xA8\x59\x00\x00\x94\x00\x00\x00\x9B\x00\x00\x00", 12));
    int text = 0;
    for (int y = 0; y < kPixHeight; ++y)
        for (int x = 0; x < kPixWidth; ++x) {
            // Rows run from the top without padding; the last pixel, x 147 and y 154, is at 12 +
            // 22792 + 147 = 22951, the last byte.
            const int index = static_cast<unsigned char>(bytes[12 + 148 * y + x]);
            ASSERT_EQ(index, lit(page, x, y) ? 117 : 57) << x << "," << y;
            text += index == 117;
        }
    // Without this the loop would also pass for a page on which nothing was drawn.
    EXPECT_GT(text, 0);
    EXPECT_EQ(progress.steps, rowSteps(kPixWidth, kPixHeight));
}

TEST_F(SavePage, APageNeverDrawnIsAllBackground) {
    const PageSave save = SavePagePix(file("blank.PIX"), newPage(), header, progress);
    EXPECT_EQ(save.status, WriteStatus::Ok);
    EXPECT_EQ(save.path, file("blank.PIX"));
    EXPECT_EQ(readAll(save.path), pixBytes(57));
}

TEST_F(SavePage, AFailedWriteKeepsTheOldFileAndEndsAtZero) {
    const QString path = file("page.pix");
    writeAll(path, "old page");
    const struct {
        platform::FileOp op;
        int error;
    } faults[] = {{platform::FileOp::Open, 28},
                  {platform::FileOp::Write, 28},
                  {platform::FileOp::Sync, 5},
                  {platform::FileOp::Rename, 5}};
    for (const auto& f : faults) {
        SCOPED_TRACE(int(f.op));
        // The recorder is shared by the rounds, so the steps of the previous fault must go before
        // this round's are counted.
        progress.steps.clear();
        // The fault lasts as long as this object, which ends with the round.
        FailFileOp fail(f.op, f.error, 0);
        const PageSave save = SavePagePix(path, drawn(QStringLiteral("X")), header, progress);
        EXPECT_EQ(save.status, WriteStatus::Failed);
        EXPECT_EQ(save.path, path);
        EXPECT_EQ(progress.Value(), 0);
        // One step more than the 155 rows, also when the fault strikes as early as the opening of
        // the file.
        EXPECT_EQ(progress.steps.size(), 156u);
        EXPECT_EQ(readAll(path), "old page");
        // The old picture is the only file left, so a failed save leaves no temporary file beside
        // it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.pix"});
    }
    // A folder of that name is not replaced.
    QDir(dir.path()).mkdir("folder.pix");
    EXPECT_EQ(SavePagePix(file("folder.pix"), newPage(), header, progress).status,
              WriteStatus::Failed);
    EXPECT_EQ(progress.Value(), 0);
}

} // namespace
