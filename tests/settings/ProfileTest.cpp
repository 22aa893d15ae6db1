/*
 * Reads, formats and edits the text of a settings file made of sections and KEY=value lines,
 * working on bytes in memory. One table of cases goes through rawValue, which gives the bytes
 * between the quotes; the value tests add the cut at 79 bytes and the decoding from CP932. The
 * format test writes a line and reads it back, so that the writer's quoting and the reader's
 * trimming stay in step. The edit tests change a document through setValue and compare the whole
 * text, so a change to any other byte fails them.
 */
#include "settings/Profile.h"
#include "core/Encoding.h"
#include "core/Platform.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

// Bytes of a literal that may hold NUL.
template <size_t N> QByteArray bin(const char (&s)[N]) {
    // N counts the NUL that ends the literal, so it is taken off. The constructor without a length
    // would stop at the first NUL inside the literal.
    return QByteArray(s, N - 1);
}

// Looks one key up in a document made for this call. The bytes are copied into an array of their
// own because the document ends with the function. A missing key gives nullopt, which differs from
// a key with an empty value.
std::optional<QByteArray> read(const QByteArray& file, const char* section, const char* key) {
    const ProfileDocument doc(file);
    const auto v = doc.rawValue(section, key);
    if (!v)
        return std::nullopt;
    return v->toByteArray();
}

// One lookup. An expected value of nullopt means that the key is not found, while "" means that it
// is found and empty.
struct ReadCase {
    const char* what;
    QByteArray file;
    const char* section;
    const char* key;
    std::optional<QByteArray> expected;
};

// GoogleTest calls this to show a parameter. Without it a message could spell out the fields, and
// one case holds a line of 10 MB.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueTheReaderSees) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(read(c.file, c.section, c.key), c.expected) << c.what;
}

// 10 << 20 is 10485760 bytes. The raw value must come back whole, since the cut at 79 bytes
// belongs to value() and not to rawValue().
const QByteArray kTenMegabyteLine = "[COMMON]\r\nPANEL=" + QByteArray(10 << 20, 'x');

// Blanks around a value go before its quotes do, so blanks inside quotes stay, and one matching
// pair is removed at most. The search ends at the first section of the name: L=3 in the second [C]
// is not found. A section line without ] still names its section. In the CP932 case the trail
// bytes 0x41 and 0x61 are also the letters A and a, so folding case byte by byte would take two
// different characters for one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[COMMON]\r\nPANEL=C:\\P\r\n", "COMMON", "PANEL", "C:\\P"},
        ReadCase{"names without regard to case", "[common]\r\npanel=x\r\n", "COMMON", "PANEL", "x"},
        ReadCase{"blanks around names and value", "  [ COMMON ]  \r\n\t PANEL \t=  a b \t\r\n",
                 "COMMON", "PANEL", "a b"},
        ReadCase{"double quotes removed", "[C]\r\nK=\" a \"\r\n", "C", "K", " a "},
        ReadCase{"single quotes removed", "[C]\r\nK='x'\r\n", "C", "K", "x"},
        ReadCase{"one pair only", "[C]\r\nK=\"\"x\"\"\r\n", "C", "K", "\"x\""},
        ReadCase{"unmatched quotes stay", "[C]\r\nK=\"x'\r\n", "C", "K", "\"x'"},
        ReadCase{"a lone quote stays", "[C]\r\nK=\"\r\n", "C", "K", "\""},
        ReadCase{"first of two sections", "[C]\r\nK=1\r\n[C]\r\nK=2\r\nL=3\r\n", "C", "L",
                 std::nullopt},
        ReadCase{"first of two keys", "[C]\r\nK=1\r\nk=2\r\n", "C", "K", "1"},
        ReadCase{"lines before the first section", "K=0\r\n[C]\r\n", "C", "K", std::nullopt},
        ReadCase{"lines without =", "[C]\r\nK\r\nK=1\r\n", "C", "K", "1"},
        ReadCase{"empty value", "[C]\r\nK=\r\n", "C", "K", ""},
        ReadCase{"missing key", "[C]\r\nK=1\r\n", "C", "L", std::nullopt},
        ReadCase{"missing section", "[C]\r\nK=1\r\n", "D", "K", std::nullopt},
        ReadCase{"key of another section", "[C]\r\n[D]\r\nK=1\r\n", "C", "K", std::nullopt},
        ReadCase{"value up to =", "[C]\r\nK=a=b\r\n", "C", "K", "a=b"},
        ReadCase{"LF line ends", "[C]\nK=1\nL=2\n", "C", "L", "2"},
        ReadCase{"lone CR line ends", "[C]\rK=1\rL=2", "C", "L", "2"},
        ReadCase{"no line end at the end", "[C]\r\nK=1", "C", "K", "1"},
        ReadCase{"NUL ends the value", bin("[C]\r\nK=ab\0cd\r\n"), "C", "K", "ab"},
        ReadCase{"NUL bytes between lines", bin("\0\0\r\n[C]\r\n\0\r\nK=1\r\n"), "C", "K", "1"},
        ReadCase{"binary", bin("\xff\xfe\x00\x01[\x80\x81]\r\n=\r\n[C]\nK=\x82\n"), "C", "K",
                 "\x82"},
        ReadCase{"section without ]", "[C\r\nK=1\r\n", "C", "K", "1"},
        ReadCase{"CP932 trail byte is not folded", "[\x83\x41]\r\nK=1\r\n", "\x83\x61", "K",
                 std::nullopt},
        ReadCase{"10 MB line", kTenMegabyteLine, "COMMON", "PANEL", QByteArray(10 << 20, 'x')},
        ReadCase{"empty file", "", "C", "K", std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // A test name may hold letters, digits and underscores, so the rest is dropped: "one pair
        // only" becomes onepaironly. The descriptions must still differ once that is done.
        std::string name;
        // The cast matters because isalnum is undefined for a negative char.
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST(ProfileRead, FindsLineEndsAndSignsAtEveryPlaceInALine) {
    // Lines are scanned several bytes at a time: each special byte is tried at every offset.
    for (int n = 1; n <= 20; ++n) {
        const QByteArray key(n, 'K');
        for (const QByteArray& eol : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
            // Lengths from 1 to 9 that change with n (8 gives 9, 9 gives 1), so the distance from
            // = to the line end varies along with the key.
            const QByteArray value(n % 9 + 1, 'v');
            // For n = 3 and LF the lines are KKK=vvvv=x and LKKK=vvvv, NUL, tail. The second =
            // belongs to the value, the NUL ends it, and the L moves everything in the second line
            // by one more byte.
            const QByteArray file = "[S]" + eol + key + "=" + value + "=x" + eol + "L" + key + "=" +
                                    value + QByteArray(1, '\0') + "tail" + eol;
            EXPECT_EQ(read(file, "S", key.constData()), value + "=x") << n;
            EXPECT_EQ(read(file, "S", ("L" + key).constData()), value) << n;
        }
    }
}

// The limit counts encoded bytes, not characters. A two-byte character that would cross it is
// dropped whole, so the decoder does not get half of one.
TEST(ProfileValue, CutsAt79BytesOnACharacterBoundary) {
    TextCodec codec;
    const QByteArray b79(79, 'a'), b80(80, 'a');
    EXPECT_EQ(ProfileDocument("[C]\r\nK=" + b79).value("C", "K", codec), QString::fromLatin1(b79));
    EXPECT_EQ(ProfileDocument("[C]\r\nK=" + b80).value("C", "K", codec), QString::fromLatin1(b79));
    // 78 ASCII bytes and a two-byte character: the character would end at byte 80.
    const QByteArray split = QByteArray(78, 'a') + "\x88\x9f"; // 亜
    EXPECT_EQ(ProfileDocument("[C]\r\nK=" + split).value("C", "K", codec),
              QString::fromLatin1(QByteArray(78, 'a')));
    // 77 ASCII bytes and the same character end at byte 79: kept whole.
    const QByteArray fits = QByteArray(77, 'a') + "\x88\x9f";
    EXPECT_EQ(ProfileDocument("[C]\r\nK=" + fits).value("C", "K", codec),
              QString(77, u'a') + QStringLiteral("亜"));
}

TEST(ProfileValue, DecodesCP932AndSurvivesInvalidBytes) {
    TextCodec codec;
    // Eight bytes for five characters: the two half-width ones take one byte each, the three
    // full-width ones two.
    EXPECT_EQ(ProfileDocument("[C]\r\nK=\xb1\xaf\x83\x65\x83\x58\x83\x67").value("C", "K", codec),
              QStringLiteral("ｱｯテスト"));
    // 0xff starts no CP932 character and 0x81 is a first byte with nothing after it. What a
    // decoder puts in their place may differ, so the checks ask just that the a stays and that
    // something follows it.
    const QString bad = ProfileDocument("[C]\r\nK=a\xff\x81").value("C", "K", codec);
    EXPECT_TRUE(bad.startsWith(u'a'));
    EXPECT_GE(bad.size(), 2);
}

// A value and the line expected for it under the key K, without a line end.
struct FormatCase {
    QString value;
    QByteArray line;
};

// Quotes are added where the reader would otherwise trim a blank or strip a pair. "x" gets a
// second pair and 'x' gets double quotes around it, since one pair is removed on reading. A single
// unmatched quote survives as it is and stays bare.
TEST(ProfileFormat, QuotesOnlyWhatWouldNotReadBack) {
    const FormatCase cases[] = {
        {QStringLiteral("C:\\PANEL"), "K=C:\\PANEL"},
        {QString(), "K="},
        {QStringLiteral(" a"), "K=\" a\""},
        {QStringLiteral("a\t"), "K=\"a\t\""},
        {QStringLiteral("\"x\""), "K=\"\"x\"\""},
        {QStringLiteral("'x'"), "K=\"'x'\""},
        {QStringLiteral("\"\""), "K=\"\"\"\""},
        {QStringLiteral("\"x"), "K=\"x"},
        {QStringLiteral("a\"b\"c"), "K=a\"b\"c"},
        {QStringLiteral("two\r\nlines\n"), "K=\"two  lines \""},
        {QStringLiteral("羽田"), "K=\x89\x48\x93\x63"},
    };
    TextCodec codec;
    for (const FormatCase& c : cases) {
        QByteArray line;
        ProfileDocument::appendLine(line, "K", c.value, codec);
        EXPECT_EQ(line, c.line) << c.value.toStdString();
        // What is written reads back as it was held (CR and LF aside).
        QString expected = c.value;
        // CR and LF each become one blank, so a CRLF gives two. The last LF turns into a blank at
        // the end, which is why that line needs quotes.
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        EXPECT_EQ(ProfileDocument("[S]\r\n" + line).value("S", "K", codec), expected);
    }
}

// A whole file before and after one setValue, so that a stray change anywhere shows.
struct EditCase {
    const char* what;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

// A replaced line is written anew as key=value: the file's spelling of the key stays, the blanks
// around it go. A new key is put before the empty lines that close its section, and a new section
// goes to the end. New lines take the line end the file uses, or CRLF when the file is empty.
TEST(ProfileEdit, ChangesOnlyTheKeyItWrites) {
    const EditCase cases[] = {
        {"replaces where it stands, comments stay",
         "; comment\r\n[COMMON]\r\nPANEL=old\r\n; note\r\nBACKUP=b\r\n", "COMMON", "PANEL", "new",
         "; comment\r\n[COMMON]\r\nPANEL=new\r\n; note\r\nBACKUP=b\r\n"},
        {"keeps the file's spelling of the key", "[common]\r\n  panel = old  \r\n", "COMMON",
         "PANEL", "new", "[common]\r\npanel=new\r\n"},
        {"adds a missing key after the last line of its section",
         "[COMMON]\r\nPANEL=p\r\n\r\n[FLP0001]\r\nFLP=a\r\n", "COMMON", "BACKUP", "b",
         "[COMMON]\r\nPANEL=p\r\nBACKUP=b\r\n\r\n[FLP0001]\r\nFLP=a\r\n"},
        {"adds a missing section at the end", "[COMMON]\r\nPANEL=p\r\n", "FLP0001", "FLP", "a",
         "[COMMON]\r\nPANEL=p\r\n[FLP0001]\r\nFLP=a\r\n"},
        {"ends an unfinished last line first", "[COMMON]\r\nPANEL=p", "COMMON", "BACKUP", "b",
         "[COMMON]\r\nPANEL=p\r\nBACKUP=b\r\n"},
        {"creates a file", "", "COMMON", "PANEL", "p", "[COMMON]\r\nPANEL=p\r\n"},
        {"follows the file's line ends", "[COMMON]\nPANEL=p\n", "X", "K", "v",
         "[COMMON]\nPANEL=p\n[X]\nK=v\n"},
        {"writes into the first of two sections", "[C]\r\nK=1\r\n[C]\r\nK=2\r\n", "C", "K", "3",
         "[C]\r\nK=3\r\n[C]\r\nK=2\r\n"},
        {"leaves odd bytes alone", bin("\xff\0\r[C]\rK=1\r\n"), "C", "K", "2",
         bin("\xff\0\r[C]\rK=2\r\n")},
    };
    TextCodec codec;
    for (const EditCase& c : cases) {
        ProfileDocument doc(c.before);
        doc.setValue(c.section, c.key, QString::fromLatin1(c.value), codec);
        EXPECT_EQ(doc.toBytes(), c.after) << c.what;
        // The same document must find its own change without being parsed again from the bytes.
        EXPECT_EQ(doc.value(c.section, c.key, codec), QString::fromLatin1(c.value)) << c.what;
    }
}

TEST(ProfileEdit, ManyKeysIntoNewSectionsKeepTheirOrder) {
    TextCodec codec;
    ProfileDocument doc("[COMMON]\r\nFLPCOUNT=0\r\n");
    for (const char* s : {"FLP0001", "FLP0002"})
        for (const char* k : {"FLP", "SID", "STAR"})
            doc.setValue(s, k, QString::fromLatin1(s) + u'/' + QString::fromLatin1(k), codec);
    // This line stands before all the added ones, so the edit must still hit the right place after
    // the document has grown.
    doc.setValue("COMMON", "FLPCOUNT", QStringLiteral("2"), codec);
    EXPECT_EQ(doc.toBytes(), crlf({"[COMMON]", "FLPCOUNT=2", "[FLP0001]", "FLP=FLP0001/FLP",
                                   "SID=FLP0001/SID", "STAR=FLP0001/STAR", "[FLP0002]",
                                   "FLP=FLP0002/FLP", "SID=FLP0002/SID", "STAR=FLP0002/STAR"}));
}

} // namespace
