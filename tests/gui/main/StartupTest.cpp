/*
 * Checks start-up at three points: no settings file, a TALMO already running for the same install,
 * and an instance lock that can't be made. The first and last tests call startUp and
 * acquireInstanceLock in the test's own process, with a TestPrompter answering the messages. The
 * middle one runs the built program twice, since there the exit of a whole process is what counts.
 */
#include "gui/main/Startup.h"
#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "support/AppFixture.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(Startup, WithoutASettingsFileTheProgramEndsAfterTheMessage) {
    TestInstall install;
    TestPrompter prompter;
    TalmoApp app(prompter, install.dir.path());
    // Connected before startUp runs, as a spy only records signals emitted after it is made.
    QSignalSpy exits(&app.programExit(), &ProgramExit::exitRequested);
    prompter.expect(platform::displayPath(install.iniPath()) + QStringLiteral(" が見つかりません"),
                    MsgCritical);
    // Runs while the message is being told, so a count of 0 here and of 1 after startUp shows that
    // the exit is asked for after the message.
    prompter.onMessage = [&](const TestPrompter::Call&) { EXPECT_EQ(exits.count(), 0); };
    EXPECT_FALSE(startUp(app));
    ASSERT_EQ(exits.count(), 1);
    EXPECT_NE(exits.at(0).at(0).toInt(), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST(Startup, ASecondInstanceEndsAtOnce) {
    TestInstall install;
    install.writeCatalogue({planOf("one", "a")});
    // Both processes run this copy inside the install, so they meet on the lock that belongs to
    // this install's INI path.
    const QString exe = install.path("TALMO");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALMO_EXE), exe));
    const QString lock = instanceLockPath(install.iniPath());
    // A lock file left from before would end the wait below before the first process had made its
    // own.
    QFile::remove(lock);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    // Waits up to 1000 x 10 ms, about ten seconds. The second process may start only once the lock
    // file is there, or it could win the lock itself.
    for (int i = 0; i < 1000 && !QFile::exists(lock); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(lock));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    // A second instance that opened a window or a message would wait for the user.
    EXPECT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The first must still be alive, or the second would have ended for some other reason than a
    // held lock.
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

// Only a lock that another live TALMO holds ends start-up; one that cannot be made is told, and
// the program runs all the same.
TEST(Startup, ALockThatCannotBeMadeIsToldAndThePassesForNoSecondInstance) {
    TestInstall install;
    FileLock first, second, third;
    ASSERT_EQ(acquireInstanceLock(first, install.iniPath(), LockHolder::Windows),
              InstanceLock::Acquired);
    EXPECT_EQ(acquireInstanceLock(second, install.iniPath(), LockHolder::Windows),
              InstanceLock::HeldElsewhere);

    // The folder "missing" is never made, so the lock file has nowhere to go.
    const QString missing = install.path("missing/TALMO.INI");
    const QString unmakable = instanceLockPath(missing);
    EXPECT_EQ(acquireInstanceLock(third, missing, LockHolder::Windows), InstanceLock::Failed);

    for (bool english : {false, true}) {
        TestPrompter prompter;
        TalmoApp app(prompter, install.dir.path());
        loadApp(app, settingsOf(install, english ? QStringLiteral("ENGLISH") : QString()));
        const QString shown = platform::displayPath(unmakable);
        prompter.expect(english ? QStringLiteral("Can't create ") + shown +
                                      QStringLiteral(". TALMO can't keep a second copy from "
                                                     "starting.")
                                : shown + QStringLiteral(" を作成できません。TALMO の二重起動は"
                                                         "防げません。"),
                        MsgExclamation);
        // The failed lock is handed to startUp as a result; the message must name the path given
        // with it, and a window must still come back.
        const auto window = startUp(app, InstanceLock::Failed, unmakable);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
    }
}

} // namespace
