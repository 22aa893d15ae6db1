/*
 * Checks how flight data becomes the text of the two page forms. BuildPage1Text and BuildPage2Text
 * set the fields at fixed widths into lines that end in CR LF: the first nine leg rows stand on
 * page 1, the other eight and the memo on page 2. The expected strings are spelled out with their
 * spaces, so a shift of one column fails. The helpers that fit, round and cut single fields, and
 * the line-break conversions, have tests of their own.
 */
#include "fms/PageText.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

QString spaces(int n) {
    return QString(n, u' ');
}

// A cut must not fall between the halves of a surrogate pair: "A", the emoji and "B" cut to 2 keep
// the emoji whole, although the result is three UTF-16 units long.
TEST(FitToWidth, CutsOrPadsToExactlyNCharacters) {
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    const struct {
        QString text;
        int n;
        QString fitted;
    } cases[] = {
        {"", 3, "   "},
        {"AB", 3, "AB "},
        {"ABC", 3, "ABC"},
        {"ABCD", 3, "ABC"},
        {"東京国際空港", 4, "東京国際"}, // full-width characters count one each
        {"ｱｲ", 3, "ｱｲ "},
        {"A" + emoji + "B", 2, "A" + emoji}, // a surrogate pair is one character
        {emoji, 2, emoji + " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitToWidth(c.text, c.n), c.fitted) << c.text.toStdString() << " " << c.n;
}

// The last character decides: unless it is an ASCII digit, the text comes back as it is. A digit
// of 5 or more gives the integer part plus one, a smaller one the integer part. So 99.95 gives 99
// + 1 = 100, and 19, though already whole, gives 20. NM5 reads as 0, and its 5 makes that 1.
TEST(RoundToWhole, RoundsByTheLastDigit) {
    const struct {
        const char* text;
        const char* rounded;
    } cases[] = {
        {"12.3", "12"},   {"123.4", "123"}, {"123.5", "124"},   {"1234.5", "1235"},
        {"99.95", "100"}, {"0.4", "0"},     {"0.5", "1"},       {"12", "12"},
        {"19", "20"},     {"123K", "123K"}, {"12.3 ", "12.3 "}, {"", ""},
        {"-1.4", "-2"}, // the integer part is the whole number below
        {"NM5", "1"},   // no number at the start reads as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToWhole(QString::fromUtf8(c.text)), QString::fromUtf8(c.rounded)) << c.text;
    EXPECT_EQ(RoundToWhole(QString::fromUtf16(u"12.\uFF15")), QString::fromUtf16(u"12.\uFF15"))
        << "only ASCII digits count";
    // 400 nines are beyond the range of a double, about 1.8e308; the text must come back
    // unchanged, not as infinity.
    const QString huge(400, u'9');
    EXPECT_EQ(RoundToWhole(huge), huge);
}

TEST(LimitFields, CutsEachFieldToItsLimitAndLeavesTheMemo) {
    FmsData d;
    const QString longText(40, u'X');
    for (QString* f :
         {&d.FLPN, &d.DEP, &d.DES, &d.AIRCRAFT, &d.DISTANCE, &d.ETE, &d.CRSALT, &d.CRSSPD, &d.MEMO})
        *f = longText;
    for (int r = 0; r < kLegRows; ++r)
        d.IDFREQ[r] = d.ALTIT[r] = d.HDG[r] = d.DIS[r] = longText;
    limitFields(d);
    // The leg columns are sampled in different rows, the first (0) and the last (16) among them,
    // so a loop that stops short can be seen.
    const std::pair<const QString*, int> fields[] = {
        {&d.FLPN, 15},    {&d.DEP, 8},    {&d.DES, 7},    {&d.AIRCRAFT, 15}, {&d.DISTANCE, 5},
        {&d.ETE, 5},      {&d.CRSALT, 4}, {&d.CRSSPD, 3}, {&d.MEMO, 40},     {&d.IDFREQ[16], 9},
        {&d.ALTIT[0], 5}, {&d.HDG[8], 3}, {&d.DIS[9], 4},
    };
    for (const auto& [field, size] : fields)
        EXPECT_EQ(field->size(), size);
}

// split leaves an empty last element when the text ends in CR LF, so 17 ended lines give 18
// elements.
QStringList linesOf(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    return lines;
}

TEST(BuildPage1Text, EmptyFieldsGiveTheBareForm) {
    const QString rule(24, u'-');
    const QStringList expected = {
        "FLPN:" + spaces(15) + " 1/2",
        rule,
        "DEP:" + spaces(8) + " DES:" + spaces(7),
        "AIRCRAFT:" + spaces(15),
        "DISTANCE:" + spaces(5) + " ETE:" + spaces(5),
        "CRS-ALT:" + spaces(4) + " CRS-SPD:" + spaces(3),
        rule,
        " ID/FREQ  ALTIT HDG DIS  ",
    };
    const QStringList lines = linesOf(BuildPage1Text({}));
    ASSERT_EQ(lines.size(), 18) << "17 lines, each ended by CR LF";
    EXPECT_EQ(lines.mid(0, 8), expected);
    // A blank leg row is 9 + 1 + 5 + 1 + 3 + 1 + 4 = 24 spaces: four fields with one space between
    // them.
    for (int i = 8; i < 17; ++i)
        EXPECT_EQ(lines[i], spaces(24)) << i;
    EXPECT_EQ(lines[17], u"");
}

TEST(BuildPage1Text, FieldsStandAtTheWidthOfTheirLimits) {
    FmsData d;
    d.FLPN = QStringLiteral("RJTTRJCC1");
    d.DEP = QStringLiteral("RJTT");
    d.DES = QStringLiteral("RJCC");
    d.AIRCRAFT = QStringLiteral("B767-300");
    d.DISTANCE = QStringLiteral("123K");
    d.ETE = QStringLiteral("01:23");
    d.CRSALT = QStringLiteral("350");
    d.CRSSPD = QStringLiteral("480");
    d.IDFREQ[0] = QStringLiteral("RJCC/1109");
    d.ALTIT[0] = QStringLiteral("35000");
    d.HDG[0] = QStringLiteral("123");
    d.DIS[0] = QStringLiteral("1234");
    d.IDFREQ[1] = QStringLiteral("X  /112.5");
    d.DIS[1] = QStringLiteral("12");
    d.IDFREQ[9] = QStringLiteral("not on page 1");
    const QStringList lines = linesOf(BuildPage1Text(d));
    EXPECT_EQ(lines[0], QStringLiteral("FLPN:RJTTRJCC1") + spaces(6) + QStringLiteral(" 1/2"));
    EXPECT_EQ(lines[2], u"DEP:RJTT     DES:RJCC   ");
    EXPECT_EQ(lines[3], u"AIRCRAFT:B767-300       ");
    EXPECT_EQ(lines[4], u"DISTANCE:123K  ETE:01:23");
    EXPECT_EQ(lines[5], u"CRS-ALT:350  CRS-SPD:480");
    EXPECT_EQ(lines[8], u"RJCC/1109 35000 123 1234");
    // The blank altitude and heading keep their columns: 1 + 5 + 1 + 3 + 1 = 11 spaces stand
    // before the distance, which is padded to 4.
    EXPECT_EQ(lines[9], QStringLiteral("X  /112.5") + spaces(11) + QStringLiteral("12  "));
    EXPECT_FALSE(BuildPage1Text(d).contains(u"not on page 1"));

    // Twenty characters are cut to 15 and three are padded to 15, so the page mark stays in the
    // same column.
    d.FLPN = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(linesOf(BuildPage1Text(d))[0], u"FLPN:ABCDEFGHIJKLMNO 1/2");
    d.FLPN = QStringLiteral("ABC");
    EXPECT_EQ(linesOf(BuildPage1Text(d))[0],
              QStringLiteral("FLPN:ABC") + spaces(12) + QStringLiteral(" 1/2"));
}

TEST(BuildPage2Text, HoldsRowsNineToSixteenThenTheMemoAsItStands) {
    FmsData d;
    d.FLPN = QStringLiteral("RJTTRJCC1");
    // Rows 8 and 9 lie on either side of the page break, and row 16 is the last.
    d.IDFREQ[8] = QStringLiteral("on page 1");
    d.IDFREQ[9] = QStringLiteral("SNE");
    d.HDG[16] = QStringLiteral("359");
    const QString rule(24, u'-');
    const struct {
        QString memo;
        // The memo follows the rule's CR LF, so an empty memo still gives one empty element, and a
        // memo that ends in CR LF gives one after its last line.
        QStringList tail; // the lines after the rule that follows the rows
    } cases[] = {
        {"", {""}},
        {"FROM:TOKYO\r\nTO  :SAPPORO\r\n", {"FROM:TOKYO", "TO  :SAPPORO", ""}},
        {"no line end", {"no line end"}},
    };
    for (const auto& c : cases) {
        d.MEMO = c.memo;
        const QString text = BuildPage2Text(d);
        const QStringList lines = linesOf(text);
        ASSERT_EQ(lines.size(), 12 + c.tail.size()) << c.memo.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("FLPN:RJTTRJCC1") + spaces(6) + QStringLiteral(" 2/2"));
        EXPECT_EQ(lines[1], rule);
        EXPECT_EQ(lines[2], u" ID/FREQ  ALTIT HDG DIS  ");
        EXPECT_EQ(lines[3], QStringLiteral("SNE") + spaces(21));
        EXPECT_EQ(lines[10], spaces(16) + QStringLiteral("359") + spaces(5));
        EXPECT_EQ(lines[11], rule);
        EXPECT_EQ(lines.mid(12), c.tail);
        EXPECT_TRUE(text.endsWith(c.memo));
        EXPECT_FALSE(text.contains(u"on page 1"));
    }
}

TEST(BoxText, LineBreaksBecomeCrLfAndBack) {
    const QString page = BuildPage2Text({});
    EXPECT_FALSE(fromCrLf(page).contains(u'\r'));
    EXPECT_EQ(toCrLf(fromCrLf(page)), page);
    EXPECT_EQ(toCrLf(QStringLiteral("a\nb\n")), u"a\r\nb\r\n");
}

} // namespace
