/*
 * Builds demo installations in temporary folders and checks what lies on the disk afterwards. The
 * first test reads the written TALMO.INI back through the settings loader; the second makes a
 * folder sync fail, takes the picture's path out of the error text and then runs the maker again
 * in the same folder.
 */
#include "../../tools/demo/Demo.h"

#include "pix/PixFile.h"
#include "settings/SettingsFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Demo, WritesItsFoldersWithTheSystemsSeparatorAndPicturesThatAreThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(makeDemoInstallation(dir.path(), &error)) << error.toStdString();

    Settings settings;
    ASSERT_EQ(
        loadSettingsFile(platform::joinPath(dir.path(), QStringLiteral("TALMO.INI")), settings),
        SettingsFileStatus::Ok);
    const QChar foreign = platform::separator() == u'/' ? u'\\' : u'/';
    for (const QString& folder : {settings.PanelDir, settings.BackupDir}) {
        EXPECT_FALSE(folder.contains(foreign)) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    ASSERT_FALSE(settings.Plans.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(platform::joinPath(settings.BackupDir, settings.Plans.entry(0).Sid)));
}

TEST(Demo, APictureWhoseFolderCannotBeSyncedIsToldAndARetryMakesTheDemo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    {
        const FailFileOp fail(platform::FileOp::SyncFolder);
        EXPECT_FALSE(makeDemoInstallation(dir.path(), &error));
        // The maker stops at the first picture it cannot confirm, so one sync is counted.
        EXPECT_EQ(fail.seen(), 1);
    }
    const QString tail =
        QStringLiteral(", but the system could not confirm that it is on the disk");
    ASSERT_TRUE(error.startsWith(u"wrote ") && error.endsWith(tail)) << error.toStdString();
    // The picture told of is in place, whole.
    const QString told = error.mid(6, error.size() - 6 - tail.size());
    EXPECT_EQ(readAll(told).size(), kPixFileBytes) << told.toStdString();
    // The failed run ended before TALMO.INI was written, so this call does the work again instead
    // of returning early.
    ASSERT_TRUE(makeDemoInstallation(dir.path(), &error)) << error.toStdString();
}
