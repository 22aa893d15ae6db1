/*
 * Drives loading, editing, rewriting and merging of a settings file on real files in a temporary
 * folder, with faults put into the file functions. The fixture writes a catalogue of kMaxPlans
 * plans and keeps its bytes, so a test can make an operation fail and then compare the file with
 * that start. That comparison also lists the folder, so a test that put a second file there
 * removes it first. A fault lasts as long as its FailFileOp object, so the enclosing block decides
 * which calls it reaches.
 */
#include "settings/SettingsFile.h"

#include "core/Encoding.h"
#include "core/Platform.h"
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

using platform::FileOp;

QList<FlightPlanEntry> manyPlans(int count) {
    QList<FlightPlanEntry> plans;
    for (int i = 1; i <= count; ++i)
        plans.append(planOf(QStringLiteral("plan %1").arg(i), QStringLiteral("p%1").arg(i)));
    return plans;
}

struct SettingsFileTest : ::testing::Test {
    SettingsFileTest() {
        install.writeCatalogue(manyPlans(kMaxPlans));
        // Read back from the disk after the write, so that before is what a later read has to
        // equal, byte for byte.
        before = install.ini();
    }

    // The options dialog's edit.
    SettingsFileStatus setPanel(const QString& panel) const {
        return editSettingsFile(install.iniPath(), [&](ProfileDocument& doc, TextCodec& codec) {
            doc.setValue("COMMON", "PANEL", panel, codec);
            return true;
        });
    }

    // The file is as it was and nothing stands beside it.
    void expectUntouched() const {
        EXPECT_EQ(install.ini(), before);
        // Hidden files are listed too, so that a temporary file left behind by a failed save also
        // shows.
        EXPECT_EQ(QDir(install.dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"TALMO.INI"});
    }

    TestInstall install;
    QByteArray before;
};

TEST_F(SettingsFileTest, AnEditKeepsEveryOtherLine) {
    const QByteArray mine = crlf({"; mine", "[COMMON]", "PANEL=/old", "X=1", "FLPCOUNT=0"});
    install.writeIni(mine);
    EXPECT_EQ(setPanel(QStringLiteral("/new")), SettingsFileStatus::Ok);
    // "/old" occurs once in the text, so the replacement changes the PANEL line alone; the
    // comment, key X and the order of the lines have to come out as they went in.
    QByteArray expected = mine;
    expected.replace("/old", "/new");
    EXPECT_EQ(install.ini(), expected);
}

TEST_F(SettingsFileTest, OnlyAMissingFileStartsANewOne) {
    ASSERT_TRUE(QFile::remove(install.iniPath()));
    EXPECT_EQ(setPanel(QStringLiteral("/new")), SettingsFileStatus::Ok);
    // With no file to start from, the edit has to supply the section as well as the key, and it
    // adds no FLPCOUNT.
    EXPECT_EQ(install.ini(), crlf({"[COMMON]", "PANEL=/new"}));
}

// A failed check of the file once turned a catalogue of 9999 plans into a file of one key.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverEditedOrMerged) {
    const QString mrg = install.path("plans.mrg");
    writeAll(mrg, settingsFileBytes(Settings{}, manyPlans(3)));
    // None of these errors says that the file is absent, so none may lead to the new file that the
    // test above allows.
    const std::pair<FileOp, int> faults[] = {
        {FileOp::Stat, EIO}, {FileOp::Open, EACCES}, {FileOp::Open, EIO}, {FileOp::Read, EIO}};
    for (const auto& [op, error] : faults) {
        SCOPED_TRACE(int(op));
        {
            // By default the first operation of that kind fails. The block ends the fault before
            // the next call, which needs a count of its own.
            const FailFileOp fail(op, error);
            EXPECT_EQ(setPanel(QStringLiteral("/new")), SettingsFileStatus::Unreadable);
        }
        {
            // The merge file is read first (two reads: its bytes, then the end); the settings
            // file fails.
            const FailFileOp fail(op, error, op == FileOp::Read ? 3 : 2);
            const MergeResult merged = mergePlanFile(install.iniPath(), mrg, kMaxPlans - 3);
            EXPECT_EQ(merged.status, SettingsFileStatus::Unreadable);
            // False means that the status is about the settings file; a merge file at fault sets
            // it to true.
            EXPECT_FALSE(merged.mergeFileFailed);
        }
        Settings s;
        {
            const FailFileOp fail(op, error);
            EXPECT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Unreadable);
        }
        EXPECT_EQ(s.PlanCount(), 0);
    }
    ASSERT_TRUE(QFile::remove(mrg));
    expectUntouched();
    // Without the faults the same calls go through.
    EXPECT_EQ(setPanel(QStringLiteral("/new")), SettingsFileStatus::Ok);
}

TEST_F(SettingsFileTest, AWriteThatIsNotOnTheDiskIsNotSaved) {
    Settings s;
    ASSERT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
    const QString mrg = install.path("plans.mrg");
    writeAll(mrg, settingsFileBytes(Settings{}, manyPlans(1)));
    for (FileOp op : {FileOp::Sync, FileOp::Write, FileOp::Rename}) {
        SCOPED_TRACE(int(op));
        // With nth 0 the fault holds for all three calls below; with 1 the first call would use it
        // up and the other two would run undisturbed.
        const FailFileOp fail(op, EIO, 0);
        EXPECT_EQ(rewriteSettingsFile(install.iniPath(), s, manyPlans(2)),
                  SettingsFileStatus::WriteFailed);
        EXPECT_EQ(setPanel(QStringLiteral("/new")), SettingsFileStatus::WriteFailed);
        EXPECT_EQ(mergePlanFile(install.iniPath(), mrg, 0).status, SettingsFileStatus::WriteFailed);
    }
    ASSERT_TRUE(QFile::remove(mrg));
    expectUntouched();
}

TEST_F(SettingsFileTest, AFileTooLargeToBeASettingsFileIsRefusedUnread) {
    // Sparse: a gigabyte that costs nothing on the disk.
    const QString huge = install.path("huge.mrg");
    {
        // The block closes the file, through the destructor of f, before the merge opens it.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    const MergeResult merged = mergePlanFile(install.iniPath(), huge, kMaxPlans);
    EXPECT_TRUE(merged.mergeFileFailed);
    // A merge file of this size is reported as Unreadable, whereas the settings file itself gives
    // TooLarge below.
    EXPECT_EQ(merged.status, SettingsFileStatus::Unreadable);
    ASSERT_TRUE(QFile::remove(huge));

    {
        QFile f(install.iniPath());
        // ReadWrite keeps the catalogue at the front of the file; WriteOnly would empty it first.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(kSettingsFileLimit + 1));
    }
    // The grown file is the new reference here, so the last check shows that the refused edit
    // wrote nothing.
    const QByteArray grown = install.ini();
    Settings s;
    EXPECT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::TooLarge);
    EXPECT_EQ(s.PlanCount(), 0);
    EXPECT_EQ(setPanel(QStringLiteral("/new")), SettingsFileStatus::TooLarge);
    EXPECT_EQ(install.ini(), grown);
}

TEST_F(SettingsFileTest, AMergeFileThatCannotBeReadIsTold) {
    // A folder exists under its name but is no file, so it has to give the same status as a
    // missing path. It can stay for expectUntouched, which lists files only.
    ASSERT_TRUE(QDir().mkdir(install.path("folder.mrg")));
    const std::pair<QString, SettingsFileStatus> cases[] = {
        {install.path("missing.mrg"), SettingsFileStatus::NoFile},
        {install.path("folder.mrg"), SettingsFileStatus::NoFile},
    };
    for (const auto& [path, status] : cases) {
        const MergeResult merged = mergePlanFile(install.iniPath(), path, kMaxPlans);
        EXPECT_TRUE(merged.mergeFileFailed);
        EXPECT_EQ(merged.status, status);
    }
    expectUntouched();
}

} // namespace
