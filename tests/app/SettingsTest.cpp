/*
 * Checks the settings code at two levels. The first tests run the readers and the writer on bytes
 * in memory and compare fields or exact output. The AppSettings tests run the application object
 * on a file in a test install and look at the messages, the signals, the settings held and the
 * file left behind. There, each expected message is given to the prompter before the call that
 * should show it.
 */
#include "app/Settings.h"
#include "app/Profile.h"
#include "app/TalmoApp.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"
#include "ui/Platform.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Starts from fresh Settings each time, so no value of one case reaches the next and whatever the
// bytes leave out shows its default.
Settings readBytes(const QByteArray& bytes) {
    Settings s;
    readSettings(ProfileDocument(bytes), s);
    return s;
}

// Covers each digit count from one to four; 9999 is the last number that fits the four digits.
TEST(PlanSectionName, FourDigitsWithLeadingZeros) {
    const std::pair<int, const char*> cases[] = {
        {1, "FLP0001"},   {7, "FLP0007"},    {12, "FLP0012"},  {42, "FLP0042"},
        {123, "FLP0123"}, {1234, "FLP1234"}, {9999, "FLP9999"}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(PlanSectionName(n), QString::fromLatin1(name)) << n;
}

TEST(ReadNumber, TakesTheNumberAtTheStart) {
    // Blanks and a plus sign may come first, and reading stops where the number ends: "12 34"
    // gives 12, and "1e3" gives 1 because exponents are not read. Fractions round to the nearest
    // whole number with halves going to the even one, so 1.5 and 2.5 both give 2 and 0.5 gives 0.
    // The result is then held within 0 to 9999, even for a number too long for an int.
    const std::tuple<const char*, int> cases[] = {
        {"", 0},    {"abc", 0}, {"3", 3},      {"  12abc", 12}, {"+4", 4},
        {"1.5", 2}, {"2.5", 2}, {"0.5", 0},    {"-3", 0},       {"99999", 9999},
        {"1e3", 1}, {".7", 1},  {"12 34", 12}, {"-", 0},        {"99999999999999999999999", 9999}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(readNumber(QString::fromLatin1(text), 0, kMaxPlans), value) << text;
}

// With no LANGUAGE value, english() is false, so Japanese is the default.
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
    // A number out of range gives 0 and not the nearest bound: holding 2 or 99999 within 0 to 1
    // would wrongly turn conversion on. 1.2 still counts as 1.
    const std::pair<const char*, int> cases[] = {{"1", 1},   {"0", 0},   {"2", 0},  {"", 0},
                                                 {"yes", 0}, {"1.2", 1}, {"-1", 0}, {"99999", 0}};
    for (const auto& [value, mode] : cases)
        EXPECT_EQ(
            readBytes(crlf({"[COMMON]", (QByteArray("CONVERT=") + value).constData()})).ConvertMode,
            mode)
            << value;
}

TEST(ReadSettings, PlanCountFollowsFlpcountWithinItsRange) {
    // Unlike CONVERT, the count is held to its range: -5 gives 0 and 10000 gives 9999. A count of
    // 2 gives two plans although the file has no plan section.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 0}, {"abc", 0}, {"-5", 0}, {"2", 2}, {"10000", 9999}};
    for (const auto& [value, count] : cases) {
        QByteArray file = "[COMMON]\r\n";
        // A null value leaves the line out, which tests a missing key apart from a value that is
        // no number.
        if (value)
            file += QByteArray("FLPCOUNT=") + value + "\r\n";
        EXPECT_EQ(readBytes(file).PlanCount(), count) << (value ? value : "missing");
    }
}

// The number in the section name decides a plan's place, not its position in the file: FLP0003
// comes first here but lands in Plans[2]. A plan without a name keeps its place, since dropping it
// would renumber those after it. FLP0004 lies beyond the count of 3 and is ignored.
TEST(ReadSettings, ReadsPlansByNumberAndKeepsEmptyOnes) {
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
    // Language keeps the text as written, and lower-case "english" does not switch the language;
    // the value must be in capitals.
    EXPECT_FALSE(s.english());
    EXPECT_EQ(s.PaletteFile, u"C:\\p.pal");
    ASSERT_EQ(s.PlanCount(), 3);
    EXPECT_EQ(s.Plans[0], (FlightPlanEntry{"first", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(s.Plans[1], (FlightPlanEntry{"", "only a picture", "", "", "", ""}));
    EXPECT_EQ(s.Plans[2], (FlightPlanEntry{"third", "s3", "", "", "", ""}));
}

// Section and key names match in any case, but only as a whole: FMS, SIDE, F, FLPX and fms3
// resemble real keys and must set nothing. Blanks around a key and its value are dropped, and of
// two equal keys the first wins, so the later SID=second and FMS2=second have no effect.
TEST(ReadSettings, PlanKeysMatchAsTheReaderMatchesNames) {
    const Settings s =
        readBytes(crlf({"[COMMON]", "FLPCOUNT=1", "[flp0001]", "fms3=x", "FMS=x", "SIDE=x", "F=x",
                        "FLPX=x", "  sid = a.pix ", "Flp=name", "SID=second", "star=b", "Ils=c",
                        "fMs1=d", "FMS2=e", "FMS2=second"}));
    ASSERT_EQ(s.PlanCount(), 1);
    EXPECT_EQ(s.Plans[0], (FlightPlanEntry{"name", "a.pix", "b", "c", "d", "e"}));
}

// Plan n sits at index n - 1, so FLP0042 fills Plans[41]; the 41 plans before it have no section
// and stay empty.
TEST(ReadSettings, FlpcountBeyondTheSectionsGivesEmptyPlans) {
    const Settings s = readBytes(crlf({"[COMMON]", "FLPCOUNT=42", "[FLP0042]", "FLP=last"}));
    ASSERT_EQ(s.PlanCount(), 42);
    EXPECT_EQ(s.Plans[0], FlightPlanEntry{});
    EXPECT_EQ(s.Plans[41].Name, u"last");
}

TEST(SettingsFile, WritesCommonThenPlansInOrder) {
    Settings s;
    s.PanelDir = QStringLiteral("C:\\PANEL");
    s.BackupDir = QStringLiteral("C:\\BACKUP");
    s.Language = QStringLiteral("JAPANESE");
    const QList<FlightPlanEntry> plans = {{"one", "a.pix", "b.pix", "c.pix", "d.pix", "e.pix"},
                                          {"two", "", "", "", "", ""},
                                          {"three", "f", "g", "h", "i", "j"}};
    // The whole output is compared, so the order of keys and sections counts too. Empty plan
    // values still get their lines, but an empty palette gets none.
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
    // Once set, the palette has its line between LANGUAGE and CONVERT. Without plans the count is
    // still written, as 0, and no plan section follows.
    s.PaletteFile = QStringLiteral("C:\\my.pal");
    s.ConvertMode = 1;
    const QByteArray withPalette = settingsFileBytes(s, {});
    EXPECT_TRUE(withPalette.contains("LANGUAGE=JAPANESE\r\nPALETTE=C:\\my.pal\r\nCONVERT=1\r\n"
                                     "FLPCOUNT=0\r\n"));
    EXPECT_FALSE(withPalette.contains("[FLP"));
}

TEST(SettingsFile, ReadsBackWhatItWrote) {
    Settings s;
    // The reader drops plain blanks at the ends of a value, so this one comes back whole only if
    // the writer protects them. The plan values below test the same for quotes and single blanks.
    s.PanelDir = QStringLiteral(" /panel with blanks ");
    s.BackupDir = QStringLiteral("/store");
    s.Language = QStringLiteral("ENGLISH");
    // In CP932 the kanji take two bytes each and the half-width kana one, so both character
    // lengths make the round trip.
    QList<FlightPlanEntry> plans = {{"\"quoted\"", "'a'", " b", "c ", "羽田.pix", "ﾃｽﾄ"},
                                    {"二行\r\n目", "", "", "", "", ""}};
    Settings back = readBytes(settingsFileBytes(s, plans));
    EXPECT_EQ(back.PanelDir, s.PanelDir);
    EXPECT_EQ(back.BackupDir, s.BackupDir);
    EXPECT_TRUE(back.english());
    // A raw line break would end the value early and turn its rest into a line of its own. CR and
    // LF each become one blank, hence two here.
    plans[1].Name = QStringLiteral("二行  目"); // line breaks are written as blanks
    EXPECT_EQ(back.Plans, plans);
}

TEST(SettingsFile, NeverHoldsMoreThan9999Plans) {
    // Two plans more than the limit. The check for FLP0000 below would catch plan 10000 being
    // written with its number cut to four digits.
    const QList<FlightPlanEntry> plans(10001, FlightPlanEntry{"p", "", "", "", "", ""});
    const QByteArray bytes = settingsFileBytes(Settings{}, plans);
    EXPECT_TRUE(bytes.contains("FLPCOUNT=9999\r\n"));
    EXPECT_TRUE(bytes.contains("[FLP9999]"));
    EXPECT_FALSE(bytes.contains("[FLP0000]"));
    EXPECT_EQ(readBytes(bytes).PlanCount(), 9999);
}

// The application object over a real settings file.
class AppSettings : public ::testing::Test {
protected:
    // Members are built in this order: app takes the prompter and the folder's path, so both must
    // exist before it, and it is destroyed before either.
    TestInstall install;
    TestPrompter prompter;
    TalmoApp app{prompter, install.dir.path()};
};

TEST_F(AppSettings, MissingFileIsReportedAndEndsTheProgram) {
    // A spy records only signals sent after it is made, so both must be in place before the load.
    QSignalSpy exits(&app, &TalmoApp::exitRequested);
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    const QString shown = platform::displayPath(install.iniPath());
    prompter.expect(shown + QStringLiteral(" が見つかりません"), MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
    ASSERT_EQ(exits.count(), 1);
    // The signal's argument is the exit code; 1 stands for failure.
    EXPECT_EQ(exits.at(0).at(0).toInt(), 1);
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_FALSE(QFile::exists(install.iniPath())); // nothing written

    // No file has been read, so the message follows the language already held in memory; the empty
    // one above gave Japanese.
    app.settings.Language = QStringLiteral("ENGLISH");
    prompter.expect(QStringLiteral("Can't find ") + shown, MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
}

// Something exists at the path, but as it is not an ordinary file it is reported as not found, not
// as unreadable.
TEST_F(AppSettings, AFolderNamedLikeTheFileIsNoSettingsFile) {
    ASSERT_TRUE(QDir().mkdir(install.iniPath()));
    prompter.expect(platform::displayPath(install.iniPath()) + QStringLiteral(" が見つかりません"),
                    MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
}

// A rewrite carries over only the known COMMON values, held since the load, and the plans it is
// given. Comments, unknown keys and foreign sections are lost, in contrast to an edit.
TEST_F(AppSettings, RewriteReplacesTheFileAndReadsItBack) {
    install.writeIni(
        crlf({"; mine", "[COMMON]", "PANEL=/p", "BACKUP=/b", "LANGUAGE=JAPANESE", "EXTRA=dropped",
              "FLPCOUNT=1", "[FLP0001]", "FLP=old", "[OTHER]", "K=v"}));
    ASSERT_TRUE(app.loadSettings(nullptr));
    // Made after the load, so the count below covers the rewrite alone.
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    const QList<FlightPlanEntry> plans = {planOf("a", "a"), planOf("b", "b")};
    EXPECT_TRUE(app.rewriteSettingsFile(plans, nullptr));
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(app.settings.Plans, plans);
    const QByteArray file = install.ini();
    EXPECT_TRUE(file.startsWith("[COMMON]\r\nPANEL=/p\r\nBACKUP=/b\r\n"));
    EXPECT_FALSE(file.contains("EXTRA"));
    EXPECT_FALSE(file.contains("OTHER"));
    EXPECT_FALSE(file.contains("; mine"));
}

// No load comes first: the edit works on the file's own text and not on the settings in memory.
TEST_F(AppSettings, EditKeepsEveryOtherLine) {
    const QByteArray before = crlf({"; mine", "[COMMON]", "PANEL=/old", "X=1", "FLPCOUNT=0"});
    install.writeIni(before);
    EXPECT_TRUE(app.editSettingsFile(
        [](ProfileDocument& doc, platform::AnsiCodec& codec) {
            doc.setValue("COMMON", "PANEL", QStringLiteral("/new"), codec);
        },
        nullptr));
    // Expects the input with just the one value swapped, so a lost comment, a moved key or a
    // changed line ending would fail the comparison.
    QByteArray expected = before;
    expected.replace("/old", "/new");
    EXPECT_EQ(install.ini(), expected);
}

#ifndef _WIN32
TEST_F(AppSettings, AFailedWriteIsReportedAndChangesNothing) {
    install.writeCatalogue({planOf("kept", "k")});
    ASSERT_TRUE(app.loadSettings(nullptr));
    const QByteArray before = install.ini();
    // A copy to compare with later: a failed write must leave the settings in memory as they were,
    // just like the file.
    const Settings held = app.settings;
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    const QString message = platform::displayPath(install.iniPath()) +
                            QStringLiteral(" に書き込めません。設定は保存されていません。");
    prompter.expect(message, MsgExclamation);
    // Expected twice, once for the rewrite and once for the edit; both failures give the same
    // text.
    prompter.expect(message, MsgExclamation);
    {
        // Both new files would be far larger than 64 bytes, one through its 50 plans and the other
        // through a value of 200 characters. The block ends the limit's scope before the checks
        // that follow.
        FileSizeLimit full(64);
        EXPECT_FALSE(
            app.rewriteSettingsFile(QList<FlightPlanEntry>(50, planOf("new", "n")), nullptr));
        EXPECT_FALSE(app.editSettingsFile(
            [](ProfileDocument& doc, platform::AnsiCodec& codec) {
                doc.setValue("COMMON", "PANEL", QString(200, u'x'), codec);
            },
            nullptr));
    }
    EXPECT_EQ(install.ini(), before);
    EXPECT_EQ(app.settings.Plans, held.Plans);
    EXPECT_EQ(app.settings.PanelDir, held.PanelDir);
    EXPECT_EQ(reloads.count(), 0);
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(install.dir.path()).entryList(QDir::Files), QStringList{"TALMO.INI"});
}
#endif

} // namespace
