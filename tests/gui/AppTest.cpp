/*
 * Runs the application object on a settings file on disk and compares three things after each
 * load, rewrite, merge or change of folders: the bytes of the file, the settings in memory and the
 * signals sent. A message has to be announced with prompter.expect before the call that raises it.
 * Failures are brought about by guard objects in a block of their own, so the comparisons after
 * the block run under normal conditions. The failure tests keep a copy of file and settings from
 * before the call, since the rule they check is that neither changes.
 */
#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "settings/Profile.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The application object over a real settings file.
class AppSettings : public ::testing::Test {
protected:
    TestInstall install;
    TestPrompter prompter;
    // Built from the two members above, so it has to stay below them: members are constructed in
    // the order of their declaration and destroyed in reverse.
    TalmoApp app{prompter, install.dir.path()};
};

TEST_F(AppSettings, MissingFileIsReportedAndEndsTheProgram) {
    // A spy records only what is sent after it was made, so both spies come before the first load.
    QSignalSpy exits(&app.programExit(), &ProgramExit::exitRequested);
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    const QString shown = platform::displayPath(install.iniPath());
    // No settings have been read yet, so the message comes in Japanese.
    prompter.expect(shown + QStringLiteral(" が見つかりません"), MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
    ASSERT_EQ(exits.count(), 1);
    EXPECT_EQ(exits.at(0).at(0).toInt(), 1);
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_FALSE(QFile::exists(install.iniPath())); // nothing written

    // This load succeeds and sets the language to ENGLISH. The file is then removed, and the next
    // message comes in English: the language of the last good load outlives the file.
    install.writeCatalogue({}, QStringLiteral("ENGLISH"));
    ASSERT_TRUE(app.loadSettings(nullptr));
    ASSERT_TRUE(QFile::remove(install.iniPath()));
    prompter.expect(QStringLiteral("Can't find ") + shown, MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
}

TEST_F(AppSettings, AFolderNamedLikeTheFileIsNoSettingsFile) {
    // Something does exist at this path, so a check for mere existence would let the folder
    // through. It has to be told as a missing file.
    ASSERT_TRUE(QDir().mkdir(install.iniPath()));
    prompter.expect(platform::displayPath(install.iniPath()) + QStringLiteral(" が見つかりません"),
                    MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
}

TEST_F(AppSettings, RewriteReplacesTheFileAndReadsItBack) {
    // Besides the folders and a plan, the old file holds a comment, a key and a section that the
    // program doesn't keep. The rewrite composes the file anew from the settings in memory and the
    // plans it is given, so these three are gone afterwards, while PANEL and BACKUP survive
    // through the settings.
    install.writeIni(
        crlf({"; mine", "[COMMON]", "PANEL=/p", "BACKUP=/b", "LANGUAGE=JAPANESE", "EXTRA=dropped",
              "FLPCOUNT=1", "[FLP0001]", "FLP=old", "[OTHER]", "K=v"}));
    ASSERT_TRUE(app.loadSettings(nullptr));
    // Made after the first load, so the single signal counted below belongs to the rewrite, which
    // reads its own result back.
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    const QList<FlightPlanEntry> plans = {planOf("a", "a"), planOf("b", "b")};
    EXPECT_TRUE(app.rewriteSettingsFile(plans, nullptr));
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(app.settings().Plans, plans);
    const QByteArray file = install.ini();
    // The section and its first keys come in a fixed order and with CRLF line ends, on every
    // platform.
    EXPECT_TRUE(file.startsWith("[COMMON]\r\nPANEL=/p\r\nBACKUP=/b\r\n"));
    EXPECT_FALSE(file.contains("EXTRA"));
    EXPECT_FALSE(file.contains("OTHER"));
    EXPECT_FALSE(file.contains("; mine"));
}

#ifndef _WIN32
TEST_F(AppSettings, AFailedWriteIsReportedAndChangesNothing) {
    install.writeCatalogue({planOf("kept", "k")});
    ASSERT_TRUE(app.loadSettings(nullptr));
    const QByteArray before = install.ini();
    const Settings held = app.settings();
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    const QString message = platform::displayPath(install.iniPath()) +
                            QStringLiteral(" に書き込めません。設定は保存されていません。");
    // Announced twice because both calls in the block below fail and each tells the user once.
    prompter.expect(message, MsgExclamation);
    prompter.expect(message, MsgExclamation);
    {
        // The limit holds until the closing brace. Both calls need more room than it gives: one
        // writes 50 plans, the other a folder name of 200 characters. The file written above was
        // in place before the limit.
        FileSizeLimit full(64);
        EXPECT_FALSE(
            app.rewriteSettingsFile(QList<FlightPlanEntry>(50, planOf("new", "n")), nullptr));
        EXPECT_FALSE(app.setFolders(QString(200, u'x'), install.store, nullptr));
    }
    EXPECT_EQ(install.ini(), before);
    EXPECT_EQ(app.settings().Plans, held.Plans);
    EXPECT_EQ(app.settings().PanelDir, held.PanelDir);
    EXPECT_EQ(reloads.count(), 0);
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(install.dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"TALMO.INI"});
}
#endif

// Whatever step fails, the settings file and the settings in memory stay as they were, and the
// user is told which file could not be read or written.
TEST_F(AppSettings, AFailedCheckOrSyncChangesNothingAndIsTold) {
    install.writeCatalogue({planOf("one", "a"), planOf("two", "b")});
    ASSERT_TRUE(app.loadSettings(nullptr));
    const QString mrg = install.path("plans.mrg");
    // The file to merge is itself good, so a merge that fails below does so only because of the
    // injected failure.
    writeAll(mrg, settingsFileBytes(Settings{}, {planOf("merged", "m")}));
    const QByteArray before = install.ini();
    const Settings held = app.settings();
    const QString shown = platform::displayPath(install.iniPath());
    const QString cantRead = shown + QStringLiteral(" を読み込めません。");
    const QString cantWrite =
        shown + QStringLiteral(" に書き込めません。設定は保存されていません。");
    using platform::FileOp;
    // Each row makes the nth operation of one kind fail during one call. The merge needs the
    // second Stat, as the first isn't the one on the settings file. A failed check is told as a
    // read failure by the calls that change an existing file, but as a write failure by the
    // rewrite, which takes its whole list of plans from the caller.
    const struct {
        const char* name;
        FileOp op;
        int nth;
        std::function<bool()> call;
        QString told;
    } cases[] = {
        {"options, check", FileOp::Stat, 1,
         [&] { return app.setFolders(install.store, install.panel, nullptr); }, cantRead},
        {"merge, check of the settings file", FileOp::Stat, 2,
         [&] { return app.mergePlanFile(mrg, nullptr); }, cantRead},
        {"rewrite, check", FileOp::Stat, 1, [&] { return app.rewriteSettingsFile({}, nullptr); },
         cantWrite},
        {"options, sync", FileOp::Sync, 1,
         [&] { return app.setFolders(install.store, install.panel, nullptr); }, cantWrite},
        {"merge, sync", FileOp::Sync, 1, [&] { return app.mergePlanFile(mrg, nullptr); },
         cantWrite},
        {"rewrite, sync", FileOp::Sync, 1, [&] { return app.rewriteSettingsFile({}, nullptr); },
         cantWrite},
    };
    // Watches all rows together: the count after the loop is 0 only if none of the failed calls
    // announced new plans.
    QSignalSpy reloads(&app, &TalmoApp::plansReloaded);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.expect(c.told, MsgExclamation);
        {
            const FailFileOp fail(c.op, 5, c.nth);
            EXPECT_FALSE(c.call());
        }
        // Checked in each row, so that a message which never came is reported under the name of
        // its own row.
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_EQ(install.ini(), before);
        EXPECT_EQ(app.settings().Plans, held.Plans);
        EXPECT_EQ(app.settings().PanelDir, held.PanelDir);
    }
    EXPECT_EQ(reloads.count(), 0);
}

TEST_F(AppSettings, ASettingsFileThatCannotBeReadEndsTheProgram) {
    install.writeCatalogue({planOf("one", "a")});
    const QString told =
        platform::displayPath(install.iniPath()) + QStringLiteral(" を読み込めません。");
    // Counts over both failed loads of this test, which is why 2 is expected at the end.
    QSignalSpy exits(&app.programExit(), &ProgramExit::exitRequested);
    prompter.expect(told, MsgCritical);
    {
        const FailFileOp fail(platform::FileOp::Read);
        EXPECT_FALSE(app.loadSettings(nullptr));
    }
    // Far larger than any catalogue: refused without reading it whole.
    {
        QFile f(install.iniPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // 1 GiB, 64 times the limit of 16 MiB named in the message. The file grows without its
        // content being written here, so the test stays quick.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    prompter.expect(platform::displayPath(install.iniPath()) +
                        QStringLiteral(" は大きすぎます (16 MiB まで)"),
                    MsgCritical);
    EXPECT_FALSE(app.loadSettings(nullptr));
    EXPECT_EQ(exits.count(), 2);
    // The file held one plan before it was enlarged, and neither failed load may leave that plan
    // in memory.
    EXPECT_EQ(app.settings().PlanCount(), 0);
}

// A file that an editor saved as UTF-8 holds any character; an ANSI one does not, and a merge
// that would bring such a character into it is refused and told.
TEST_F(AppSettings, WhatTheFileCanHoldFollowsItsEncoding) {
    Settings s;
    s.PanelDir = install.panel;
    s.BackupDir = install.store;
    s.Encoding = FileEncoding::Utf8;
    install.writeIni(settingsFileBytes(s, {planOf("one", "a")}));
    ASSERT_TRUE(app.loadSettings(nullptr));
    const QString cafe = install.path("café");
    EXPECT_TRUE(app.storable(cafe, nullptr));
    // A round trip: the name is written and then loaded again. It comes back with its é only if
    // the file is still written as UTF-8 after the change.
    ASSERT_TRUE(app.setFolders(cafe, install.store, nullptr));
    ASSERT_TRUE(app.loadSettings(nullptr));
    EXPECT_EQ(app.settings().PanelDir, cafe);

    s.Encoding = FileEncoding::Ansi;
    install.writeIni(settingsFileBytes(s, {planOf("one", "a")}));
    ASSERT_TRUE(app.loadSettings(nullptr));
    const QByteArray before = install.ini();
    Settings other;
    // The merge file is UTF-8, so its é can be read. The refusal has to come from the ANSI
    // settings file that would receive the plan, and the message names both the plan and the
    // character.
    other.Encoding = FileEncoding::Utf8;
    const QString mrg = install.path("plans.mrg");
    writeAll(mrg, settingsFileBytes(other, {planOf("Café", "c")}));
    prompter.expect(QStringLiteral("Café は設定ﾌｧｲﾙに保存できない文字を含んでいます。\n文字: é"),
                    MsgExclamation);
    EXPECT_FALSE(app.mergePlanFile(mrg, nullptr));
    EXPECT_EQ(install.ini(), before);
    EXPECT_EQ(app.settings().PlanCount(), 1);
}

} // namespace
