/*
 * Checks the text helpers: messages in two languages, the encodings of files, and numbers read
 * from and written as text. A file's bytes go through fileText, which takes the encoding from the
 * mark at the start and holds Unicode as UTF-8, and return through fileBytes with the mark put
 * back. A file without a mark stays in its ANSI bytes, and there TextCodec tells which character
 * cannot be stored.
 */
#include "core/Text.h"
#include "core/Encoding.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

TEST(Text2, FillsTheArgumentsOfTheChosenLanguage) {
    // The second text names the arguments in reverse order and the first uses one twice, so they
    // must be filled by number and not by position.
    constexpr Text2 two{u"%1 と %2 (%1)", u"%2 then %1"};
    EXPECT_EQ(two.in(false, {"a", "b"}), u"a と b (a)");
    EXPECT_EQ(two.in(true, {"a", "b"}), u"b then a");
    // A number without an argument stays; an argument without its number is not shown.
    constexpr Text2 one{u"%1ﾌｧｲﾙが未設定です", u"Input Error!"};
    EXPECT_EQ(one.in(false, {"SID"}), u"SIDﾌｧｲﾙが未設定です");
    EXPECT_EQ(one.in(true, {"SID"}), u"Input Error!");
    EXPECT_EQ(two.in(false, {"x"}), u"x と %2 (x)");
    EXPECT_EQ(two.in(false), u"%1 と %2 (%1)");
    // An argument that holds a number is not filled again.
    EXPECT_EQ(two.in(true, {"%2", "100%"}), u"100% then %2");
}

// The first one in reading order counts: "/a/naïve/é" gives "ï", though "é" cannot be held either.
TEST(AnsiText, TellsTheFirstCharacterTheFileCannotHold) {
    const std::pair<const char16_t*, std::optional<const char16_t*>> cases[] = {
        {u"", std::nullopt},
        {u"/home/pilot/panel", std::nullopt},
        {u"羽田 34R - 新千歳", std::nullopt},
        {u"ﾃｽﾄ.pix", std::nullopt},
        {u"café", u"é"},
        {u"/a/naïve/é", u"ï"},
        {u"plan 😀 x", u"😀"},     // a surrogate pair stays whole
        {u"Ω ok", std::nullopt}, // Greek is in the code page
    };
    TextCodec codec;
    for (const auto& [text, bad] : cases) {
        const std::optional<QString> found = codec.firstUnencodable(QString::fromUtf16(text));
        if (bad)
            EXPECT_EQ(found, QString::fromUtf16(*bad)) << QString::fromUtf16(text).toStdString();
        else
            EXPECT_EQ(found, std::nullopt) << QString::fromUtf16(text).toStdString();
    }
}

} // namespace

namespace {

TEST(FileText, AMarkTellsTheEncodingAndTheTextComesBackInIt) {
    const QString text = QStringLiteral("[COMMON]\r\nPANEL=羽田 café 😀\r\n");
    TextCodec ansi;
    // Each row is the same text with its mark in front. The emoji takes four bytes in UTF-8 and
    // two units in UTF-16, so both conversions must handle a surrogate pair.
    const struct {
        FileEncoding encoding;
        QByteArray file;
    } cases[] = {
        {FileEncoding::Utf8, QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {FileEncoding::Utf16LE,
         QByteArray("\xFF\xFE") +
             QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
    };
    for (const auto& c : cases) {
        const FileText held = fileText(c.file);
        EXPECT_EQ(held.encoding, c.encoding);
        EXPECT_EQ(held.bytes, text.toUtf8()); // every Unicode file is held as UTF-8
        EXPECT_EQ(fileBytes(held.encoding, held.bytes), c.file);
    }
    // Big endian: each unit's bytes the other way round.
    QByteArray big("\xFE\xFF");
    // For example U+7FBD goes out as 7F BD, where the little endian file has BD 7F.
    for (QChar ch : text)
        big.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    const FileText held = fileText(big);
    EXPECT_EQ(held.encoding, FileEncoding::Utf16BE);
    EXPECT_EQ(held.bytes, text.toUtf8());
    EXPECT_EQ(fileBytes(FileEncoding::Utf16BE, held.bytes), big);
    // Without a mark a file is ANSI, held as it is.
    const QByteArray cp932 = ansi.encode(QStringLiteral("PANEL=羽田"));
    EXPECT_EQ(fileText(cp932).encoding, FileEncoding::Ansi);
    // Not converted to UTF-8 as the marked files are, so whoever uses the bytes must look at the
    // encoding first.
    EXPECT_EQ(fileText(cp932).bytes, cp932);
    EXPECT_EQ(fileBytes(FileEncoding::Ansi, cp932), cp932);
}

// With a Unicode encoding the codec has nothing to refuse, not even "é" and the emoji that the
// code page lacks.
TEST(TextCodec, AUnicodeFileHoldsEveryCharacter) {
    for (FileEncoding e : {FileEncoding::Utf8, FileEncoding::Utf16LE}) {
        TextCodec codec(e);
        EXPECT_EQ(codec.firstUnencodable(u"café 😀 羽田"), std::nullopt);
        EXPECT_EQ(codec.decode(codec.encode(u"café 😀 羽田")), u"café 😀 羽田");
    }
}

} // namespace

namespace {

// Spaces and tabs in front are skipped, and reading stops at the first character that does not
// fit: "1.2.3" gives 1.2, "1e3" gives 1 as exponents are not read, "0x1F" gives 0. At least one
// digit is needed, and a sign must stand right before the number, so "- 3" gives nothing.
TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"123.45", 123.45},
        {"  12.3km", 12.3},
        {"\t7", 7},
        {"-2.5", -2.5},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"12 34", 12},
        {"1e3", 1},
        {"FL350", {}},
        {"", {}},
        {"-", {}},
        {".", {}},
        {"- 3", {}},
        {"0x1F", 0},
        {"00012345.6", 12345.6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Such a text still gives a value, not an empty result: 400 nines lie above the largest double,
// about 1.8e308, and a 1 in the 401st decimal place lies below the smallest.
TEST(LeadingNumber, NumbersBeyondADoubleAreInfiniteOrZero) {
    EXPECT_EQ(leadingNumber(QString(400, u'9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber(u'-' + QString(400, u'9')), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("0." + QString(400, u'0') + u'1'), 0.0);
}

// No exponent, no zero before the point and no minus on zero, so 1e21 is written out and -0.0 is
// "0". The sum 0.1 + 0.2 is not the double nearest to 0.3, so it needs all 17 digits to read back
// as itself.
TEST(NumberText, IsTheShortestPlainDecimalThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12345.0 / 100, "123.45"},
        {350, "350"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {-0.0, "0"},
        {0, "0"},
        {1e21, "1000000000000000000000"},
        {1e-7, ".0000001"},
        {-1235, "-1235"},
        {99.95, "99.95"},
        {0.1 + 0.2, ".30000000000000004"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// Tabs stay, unlike with QString::trimmed(), which removes all white space at the ends.
TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
    EXPECT_EQ(trimSpaces(QStringLiteral("  a b  ")), u"a b");
    EXPECT_EQ(trimSpaces(QStringLiteral("\ta\t")), u"\ta\t");
    EXPECT_EQ(trimSpaces(QStringLiteral("    ")), u"");
}

} // namespace
