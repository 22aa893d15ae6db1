/*
 * Checks how settings text becomes a Settings object and how such an object becomes text again:
 * section names, number parsing, the matching of keys, the limits on plans and the exact bytes
 * written. The tests work on bytes in memory; the reading tests pass theirs through readBytes, and
 * two of the writing tests feed the output of settingsFileBytes back to it. Plan sections count
 * from 1 in the text but from 0 in Plans, so [FLP0001] is entry(0).
 */
#include "settings/Settings.h"
#include "core/Platform.h"
#include "settings/Profile.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// Reads into a fresh Settings each time, so that a value from an earlier read cannot hide a
// missing key.
Settings readBytes(const QByteArray& bytes) {
    Settings s;
    readSettings(bytes, FileEncoding::Ansi, s);
    return s;
}

TEST(PlanSectionName, FourDigitsWithLeadingZeros) {
    // The cases cover one to four digits, up to 9999, the last number that fits the four places.
    const std::pair<int, const char*> cases[] = {
        {1, "FLP0001"},   {7, "FLP0007"},    {12, "FLP0012"},  {42, "FLP0042"},
        {123, "FLP0123"}, {1234, "FLP1234"}, {9999, "FLP9999"}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(PlanSectionName(n), QString::fromLatin1(name)) << n;
}

TEST(ReadNumber, TakesTheNumberAtTheStart) {
    // The number ends at the first character that does not fit, so "1e3" gives 1 and "12 34" gives
    // 12. A fraction is rounded, a half to the even neighbour: 1.5 and 2.5 both give 2, and 0.5
    // gives 0. The result is then held within 0 and kMaxPlans, which turns -3 into 0 and 99999
    // into 9999, even when the digits would overflow an int.
    const std::tuple<const char*, int> cases[] = {
        {"", 0},    {"abc", 0}, {"3", 3},      {"  12abc", 12}, {"+4", 4},
        {"1.5", 2}, {"2.5", 2}, {"0.5", 0},    {"-3", 0},       {"99999", 9999},
        {"1e3", 1}, {".7", 1},  {"12 34", 12}, {"-", 0},        {"99999999999999999999999", 9999}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(readNumber(QString::fromLatin1(text), 0, kMaxPlans), value) << text;
}

TEST(ReadSettings, EmptyFileGivesDefaults) {
    const Settings s = readBytes({});
    EXPECT_TRUE(s.PanelDir.isEmpty());
    EXPECT_TRUE(s.BackupDir.isEmpty());
    EXPECT_TRUE(s.Language.isEmpty());
    EXPECT_FALSE(s.english());
    EXPECT_TRUE(s.PaletteFile.isEmpty());
    EXPECT_EQ(s.ConvertMode, 0);
    EXPECT_EQ(s.PlanCount(), 0);
}

TEST(ReadSettings, ConvertIsOneOnlyForOne) {
    // "1.2" counts as 1 because its fraction is rounded away. Values above 1 give 0 and are not
    // cut down to 1, as 2 and 99999 show.
    const std::pair<const char*, int> cases[] = {{"1", 1},   {"0", 0},   {"2", 0},  {"", 0},
                                                 {"yes", 0}, {"1.2", 1}, {"-1", 0}, {"99999", 0}};
    for (const auto& [value, mode] : cases)
        EXPECT_EQ(
            readBytes(crlf({"[COMMON]", (QByteArray("CONVERT=") + value).constData()})).ConvertMode,
            mode)
            << value;
}

TEST(ReadSettings, PlanCountFollowsFlpcountWithinItsRange) {
    // The null value stands for a file without the key. No plan section follows in these files, so
    // the count comes from FLPCOUNT alone, with -5 raised to 0 and 10000 cut to 9999.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 0}, {"abc", 0}, {"-5", 0}, {"2", 2}, {"10000", 9999}};
    for (const auto& [value, count] : cases) {
        QByteArray file = "[COMMON]\r\n";
        if (value)
            file += QByteArray("FLPCOUNT=") + value + "\r\n";
        EXPECT_EQ(readBytes(file).PlanCount(), count) << (value ? value : "missing");
    }
}

TEST(ReadSettings, ReadsPlansByNumberAndKeepsEmptyOnes) {
    // The sections are out of order on purpose: the number in the name, not the position in the
    // file, decides the place of a plan. With FLPCOUNT=3 the section [FLP0004] is left out.
    const Settings s = readBytes(crlf({"[COMMON]",
                                       "PANEL=C:\\P",
                                       "BACKUP=C:\\B",
                                       "LANGUAGE=english",
                                       "PALETTE=C:\\p.pal",
                                       "FLPCOUNT=3",
                                       "[FLP0003]",
                                       "FLP=third",
                                       "SID=s3",
                                       "[FLP0001]",
                                       "FLP=first",
                                       "SID=a",
                                       "STAR=b",
                                       "ILS=c",
                                       "FMS1=d",
                                       "FMS2=e",
                                       "[FLP0002]",
                                       "SID=only a picture",
                                       "[FLP0004]",
                                       "FLP=beyond the count"}));
    EXPECT_EQ(s.PanelDir, u"C:\\P");
    EXPECT_EQ(s.BackupDir, u"C:\\B");
    EXPECT_EQ(s.Language, u"english");
    // The match is case-sensitive: "ENGLISH" is accepted in the round trip further down, but
    // "english" is not.
    EXPECT_FALSE(s.english());
    EXPECT_EQ(s.PaletteFile, u"C:\\p.pal");
    ASSERT_EQ(s.PlanCount(), 3);
    EXPECT_EQ(s.Plans.entry(0), (FlightPlanEntry{"first", "a", "b", "c", "d", "e"}));
    // A plan without a name keeps its place and its picture; dropping it would move the third plan
    // to entry(1).
    EXPECT_EQ(s.Plans.entry(1), (FlightPlanEntry{"", "only a picture", "", "", "", ""}));
    EXPECT_EQ(s.Plans.entry(2), (FlightPlanEntry{"third", "s3", "", "", "", ""}));
}

TEST(ReadSettings, PlanKeysMatchAsTheReaderMatchesNames) {
    // Names match whatever their case and the blanks around them, and the first of two equal keys
    // wins, so SID stays a.pix and FMS2 stays e. Near misses such as SIDE, F and FLPX stand before
    // the real keys, where a comparison of prefixes would take their x.
    const Settings s =
        readBytes(crlf({"[COMMON]", "FLPCOUNT=1", "[flp0001]", "fms3=x", "FMS=x", "SIDE=x", "F=x",
                        "FLPX=x", "  sid = a.pix ", "Flp=name", "SID=second", "star=b", "Ils=c",
                        "fMs1=d", "FMS2=e", "FMS2=second"}));
    ASSERT_EQ(s.PlanCount(), 1);
    EXPECT_EQ(s.Plans.entry(0), (FlightPlanEntry{"name", "a.pix", "b", "c", "d", "e"}));
}

TEST(ReadSettings, FlpcountBeyondTheSectionsGivesEmptyPlans) {
    const Settings s = readBytes(crlf({"[COMMON]", "FLPCOUNT=42", "[FLP0042]", "FLP=last"}));
    ASSERT_EQ(s.PlanCount(), 42);
    EXPECT_EQ(s.Plans.entry(0), FlightPlanEntry{});
    // Section 42 lands at index 41, behind 41 plans that have no section and stay empty.
    EXPECT_EQ(s.Plans.entry(41).Name, u"last");
}

TEST(SettingsFile, WritesCommonThenPlansInOrder) {
    Settings s;
    s.PanelDir = QStringLiteral("C:\\PANEL");
    s.BackupDir = QStringLiteral("C:\\BACKUP");
    s.Language = QStringLiteral("JAPANESE");
    // The second plan has only a name, yet its five picture keys are still written, with nothing
    // after the equals sign.
    const QList<FlightPlanEntry> plans = {{"one", "a.pix", "b.pix", "c.pix", "d.pix", "e.pix"},
                                          {"two", "", "", "", "", ""},
                                          {"three", "f", "g", "h", "i", "j"}};
    EXPECT_EQ(settingsFileBytes(s, plans), crlf({"[COMMON]",
                                                 "PANEL=C:\\PANEL",
                                                 "BACKUP=C:\\BACKUP",
                                                 "LANGUAGE=JAPANESE",
                                                 "CONVERT=0",
                                                 "FLPCOUNT=3",
                                                 "[FLP0001]",
                                                 "FLP=one",
                                                 "SID=a.pix",
                                                 "STAR=b.pix",
                                                 "ILS=c.pix",
                                                 "FMS1=d.pix",
                                                 "FMS2=e.pix",
                                                 "[FLP0002]",
                                                 "FLP=two",
                                                 "SID=",
                                                 "STAR=",
                                                 "ILS=",
                                                 "FMS1=",
                                                 "FMS2=",
                                                 "[FLP0003]",
                                                 "FLP=three",
                                                 "SID=f",
                                                 "STAR=g",
                                                 "ILS=h",
                                                 "FMS1=i",
                                                 "FMS2=j"}));
    // The bytes above have no PALETTE line because the name was empty. Once set, it goes between
    // LANGUAGE and CONVERT.
    s.PaletteFile = QStringLiteral("C:\\my.pal");
    s.ConvertMode = 1;
    const QByteArray withPalette = settingsFileBytes(s, {});
    EXPECT_TRUE(withPalette.contains("LANGUAGE=JAPANESE\r\nPALETTE=C:\\my.pal\r\nCONVERT=1\r\n"
                                     "FLPCOUNT=0\r\n"));
    // Without plans the count is still written, as 0, but no plan section follows it.
    EXPECT_FALSE(withPalette.contains("[FLP"));
}

TEST(SettingsFile, ReadsBackWhatItWrote) {
    Settings s;
    s.PanelDir = QStringLiteral(" /panel with blanks ");
    s.BackupDir = QStringLiteral("/store");
    s.Language = QStringLiteral("ENGLISH");
    // Reading strips the blanks around a plain value, as "  sid = a.pix " shows above, so the
    // writer has to protect outer blanks, and quotes that belong to the value as well. The
    // Japanese names check that both sides agree on the encoding.
    QList<FlightPlanEntry> plans = {{"\"quoted\"", "'a'", " b", "c ", "羽田.pix", "ﾃｽﾄ"},
                                    {"二行\r\n目", "", "", "", "", ""}};
    Settings back = readBytes(settingsFileBytes(s, plans));
    EXPECT_EQ(back.PanelDir, s.PanelDir);
    EXPECT_EQ(back.BackupDir, s.BackupDir);
    EXPECT_TRUE(back.english());
    // CR and LF give one blank each, hence two here. Written as they are, they would end the FLP
    // line in the middle of the name.
    plans[1].Name = QStringLiteral("二行  目"); // line breaks are written as blanks
    EXPECT_EQ(back.Plans, plans);
}

TEST(SettingsFile, NeverHoldsMoreThan9999Plans) {
    // Two plans more than the limit, so both the count and the sections have to be cut.
    const QList<FlightPlanEntry> plans(10001, FlightPlanEntry{"p", "", "", "", "", ""});
    const QByteArray bytes = settingsFileBytes(Settings{}, plans);
    EXPECT_TRUE(bytes.contains("FLPCOUNT=9999\r\n"));
    EXPECT_TRUE(bytes.contains("[FLP9999]"));
    // This name would appear if plan 10000 were written with only its last four digits.
    EXPECT_FALSE(bytes.contains("[FLP0000]"));
    EXPECT_EQ(readBytes(bytes).PlanCount(), 9999);
}

} // namespace
