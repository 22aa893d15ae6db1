// Settings and merge files that an editor saved as "UTF-8" or "Unicode".
#include "core/Encoding.h"
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// Every encoding used here can hold the first plan, ANSI included. The second has é, which the
// ANSI settings file of the last test refuses, so ANSI files are written with kPlans[0] alone.
const QList<FlightPlanEntry> kPlans = {
    {"羽田 34R - 新千歳 01R", "羽田_sid.pix", "b", "c", "d", "e"},
    {"Café à Nice", "s", "t", "i", "f1", "f2"},
};

Settings commonIn(FileEncoding e) {
    Settings s;
    s.PanelDir = QStringLiteral("C:\\Panels\\ND");
    s.BackupDir = QStringLiteral("C:\\写真");
    s.Language = QStringLiteral("JAPANESE");
    s.Encoding = e;
    return s;
}

struct EncodingTest : ::testing::TestWithParam<FileEncoding> {
    TestInstall install;
};

// Takes one file through a load, a whole rewrite and an in-place edit, and loads it again after
// each write, so the checks see what reached the disk and not what is in memory.
TEST_P(EncodingTest, ASettingsFileReadsAndIsWrittenBackInItsEncoding) {
    install.writeIni(settingsFileBytes(commonIn(GetParam()), kPlans));
    Settings s;
    ASSERT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
    EXPECT_EQ(s.Encoding, GetParam());
    EXPECT_EQ(s.BackupDir, u"C:\\写真");
    EXPECT_EQ(s.Plans, kPlans);

    // The whole-file rewrite keeps the encoding and its mark.
    QList<FlightPlanEntry> plans = kPlans;
    plans[0].Name = QStringLiteral("新しい名前 ü");
    ASSERT_EQ(rewriteSettingsFile(install.iniPath(), s, plans), SettingsFileStatus::Ok);
    EXPECT_EQ(fileText(install.ini()).encoding, GetParam());
    Settings again;
    ASSERT_EQ(loadSettingsFile(install.iniPath(), again), SettingsFileStatus::Ok);
    EXPECT_EQ(again.Plans, plans);

    // So does a key written in place, which leaves every other line as it was.
    ASSERT_EQ(editSettingsFile(install.iniPath(),
                               [](ProfileDocument& doc, TextCodec& codec) {
                                   // An ANSI file cannot hold é, so a folder that went through the
                                   // code page on its way to the file would not come back equal
                                   // below.
                                   doc.setValue("COMMON", "PANEL", QStringLiteral("D:\\パネル é"),
                                                codec);
                                   return true;
                               }),
              SettingsFileStatus::Ok);
    Settings edited;
    ASSERT_EQ(loadSettingsFile(install.iniPath(), edited), SettingsFileStatus::Ok);
    EXPECT_EQ(edited.Encoding, GetParam());
    EXPECT_EQ(edited.PanelDir, u"D:\\パネル é");
    EXPECT_EQ(edited.Plans, plans);
}

// The 79-byte cut counts the value's bytes in the ANSI code page and never splits a character.
TEST_P(EncodingTest, ALongValueIsCutInTheBytesOfTheEncoding) {
    // In the code page this is 30 + 30 x 2 = 90 bytes, over the 79. Counted in the file's own
    // bytes the cut would fall elsewhere: UTF-8 would keep 46 characters (30 + 16 x 3 = 78) and
    // UTF-16 only 39.
    const QString name = QString(30, u'a') + QString(30, u'羽');
    install.writeIni(settingsFileBytes(commonIn(GetParam()), {{name, "", "", "", "", ""}}));
    Settings s;
    ASSERT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
    // 30 + 24 x 2 = 78 bytes in the code page, in every Unicode encoding.
    const qsizetype kept = 54;
    // A 25th wide character would need bytes 79 and 80, so byte 79 stays unused.
    EXPECT_EQ(s.Plans.entry(0).Name, name.left(kept));
}

INSTANTIATE_TEST_SUITE_P(Unicode, EncodingTest,
                         ::testing::Values(FileEncoding::Utf8, FileEncoding::Utf16LE,
                                           FileEncoding::Utf16BE),
                         [](const auto& info) {
                             switch (info.param) {
                             case FileEncoding::Utf8:
                                 return "Utf8";
                             case FileEncoding::Utf16LE:
                                 return "Utf16LE";
                             // Only Utf16BE is left for this branch. A value added to the list
                             // above would take the same name, and gtest wants the names within a
                             // suite to be unique.
                             default:
                                 return "Utf16BE";
                             }
                         });

TEST(Encodings, AFileWithoutAMarkReadsAsBefore) {
    TestInstall install;
    install.writeIni(settingsFileBytes(commonIn(FileEncoding::Ansi), {kPlans[0]}));
    EXPECT_FALSE(install.ini().startsWith("\xEF\xBB\xBF"));
    Settings s;
    ASSERT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
    EXPECT_EQ(s.Encoding, FileEncoding::Ansi);
    EXPECT_EQ(s.Plans, QList{kPlans[0]});
}

// Between files of different encodings the values are converted, never copied as bytes that
// would read as other characters.
TEST(Encodings, AMergeConvertsBetweenEncodings) {
    // The pairs cover Unicode into ANSI, ANSI into Unicode and one Unicode form into another.
    const struct {
        FileEncoding settings, merge;
    } cases[] = {{FileEncoding::Ansi, FileEncoding::Utf8},
                 {FileEncoding::Utf16LE, FileEncoding::Ansi},
                 {FileEncoding::Utf8, FileEncoding::Utf16BE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.settings) * 10 + int(c.merge));
        TestInstall install;
        install.writeIni(settingsFileBytes(commonIn(c.settings), {kPlans[0]}));
        const QString mrg = install.path("plans.mrg");
        writeAll(mrg, settingsFileBytes(commonIn(c.merge), {kPlans[0]}));
        const MergeResult merged = mergePlanFile(install.iniPath(), mrg, 1);
        ASSERT_EQ(merged.status, SettingsFileStatus::Ok);
        EXPECT_EQ(merged.outcome.merged, 1);
        Settings s;
        ASSERT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
        EXPECT_EQ(s.Encoding, c.settings);
        // The merged plan equals the one already held, so this also shows that a merge keeps
        // duplicates.
        EXPECT_EQ(s.Plans, (QList{kPlans[0], kPlans[0]}));
    }
}

// One value that cannot be stored refuses the whole merge: kPlans[0] would fit in an ANSI file,
// yet it is not added either.
TEST(Encodings, AMergeOfCharactersTheSettingsFileCannotHoldIsRefused) {
    TestInstall install;
    install.writeIni(settingsFileBytes(commonIn(FileEncoding::Ansi), {kPlans[0]}));
    const QByteArray before = install.ini();
    const QString mrg = install.path("plans.mrg");
    writeAll(mrg, settingsFileBytes(commonIn(FileEncoding::Utf8), kPlans));
    const MergeResult merged = mergePlanFile(install.iniPath(), mrg, 1);
    EXPECT_EQ(merged.status, SettingsFileStatus::Refused);
    EXPECT_EQ(merged.unstorableValue, u"Café à Nice");
    // The name also has an à further on; the report gives the first character that does not fit.
    EXPECT_EQ(merged.unstorableCharacter, u"é");
    EXPECT_EQ(install.ini(), before);
}

} // namespace
