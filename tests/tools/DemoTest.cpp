/*
 * Builds a demo installation in a temporary folder, then reads its settings file back and checks
 * that the paths in it lead to real folders and a real picture.
 */
#include "../../tools/demo/Demo.h"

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
    ASSERT_EQ(loadSettingsFile(platform::joinPath(dir.path(), QStringLiteral("TALMO.INI")),
                               settings),
              SettingsFileStatus::Ok);
    // On a system that separates with a slash this is the backslash, and the other way round.
    const QChar foreign = platform::separator() == u'/' ? u'\\' : u'/';
    for (const QString& folder : {settings.PanelDir, settings.BackupDir}) {
        EXPECT_FALSE(folder.contains(foreign)) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    // Stops here on an empty list, since the next line indexes its first entry.
    ASSERT_FALSE(settings.Plans.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(platform::joinPath(settings.BackupDir, settings.Plans[0].Sid)));
}
