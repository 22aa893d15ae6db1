// Every file operation of the program, failing at each of its system calls in turn (through a
// preloaded shim), and killed while it rewrites the catalogue or installs a plan: the files hold
// their old bytes or all of the new ones, and a failure is never told as success.
#include "settings/Settings.h"
#include "support/BmpWriter.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The kinds of calls the shim counts and fails, in its order; then the removals it counts.
const char* const kKinds[] = {"open", "write", "sync", "rename", "stat"};
constexpr size_t kUnlinks = 5;

struct Outcome {
    bool ok = false;
    bool fired = false;
    bool killed = false;
    std::array<long, 6> counts{};
};

// Every file under dir, by path relative to it, with its bytes; the settings file names dir,
// which stands as "<dir>" there, so that two folders compare.
QMap<QString, QByteArray> filesIn(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path),
                     readAll(path).replace(QFile::encodeName(dir), "<dir>"));
    }
    return files;
}

// A catalogue with room for the two plans of the merge file.
QList<FlightPlanEntry> oldPlans() {
    QList<FlightPlanEntry> plans;
    for (int i = 1; i <= kMaxPlans - 2; ++i)
        plans.append(planOf(QStringLiteral("old %1").arg(i), QStringLiteral("p%1").arg(i % 7)));
    return plans;
}

// A program folder with a full catalogue, a merge file, and a picture store and panel folder
// whose installed pictures differ from the first plan's.
void prepare(const TestInstall& install) {
    install.writeCatalogue(oldPlans(), QStringLiteral("JAPANESE"));
    writeAll(install.path("plans.mrg"),
             settingsFileBytes(Settings{}, {planOf("merged one", "m"), planOf("merged two", "m")}));
    const FlightPlanEntry first = oldPlans().front();
    for (PageSlot slot : kPageSlots) {
        install.writeStorePix(first.slot(slot), std::uint8_t(100 + int(slot)));
        writeAll(QDir(install.panel).filePath(slotTargetName(slot)), pixBytes(3));
    }
    // A bitmap to convert, and the pictures that converting and composing replace.
    BmpDraft draft;
    draft.table = {rgbColor(255, 0, 0), rgbColor(0, 255, 0), rgbColor(200, 10, 70)};
    draft.index = [](int x, int y) { return (x + y) % 3; };
    writeAll(QDir(install.store).filePath("in.bmp"), bmpBytes(draft).bytes);
    install.writeStorePix(QStringLiteral("out.pix"), 4);
    install.writeStorePix(QStringLiteral("page.pix"), 5);
}

Outcome run(const QString& op, const QString& folder, const QString& fault) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALMO_FAULT_SHIM));
    // The shim stands before the sanitizer's runtime in the preload list.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    if (!fault.isEmpty())
        env.insert(QStringLiteral("TALMO_FAULT"), fault);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALMO_FAULT_RUNNER), {op, folder});
    Outcome out;
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << op.toStdString() << " " << fault.toStdString() << " did not end";
        return out;
    }
    if (p.exitStatus() == QProcess::CrashExit && fault.endsWith(u":KILL")) {
        out.killed = true;
        return out;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << op.toStdString() << " " << fault.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return out;
    }
    const QByteArray said = p.readAllStandardOutput();
    const QList<QByteArray> words = said.trimmed().split(' ');
    if (words.size() != 8) {
        ADD_FAILURE() << "unexpected output of " << op.toStdString();
        return out;
    }
    out.ok = words[0] == "ok";
    out.fired = words[1] == "1";
    for (size_t k = 0; k < out.counts.size(); ++k)
        out.counts[k] = words[qsizetype(k) + 2].toLong();
    return out;
}

class FaultTest : public ::testing::TestWithParam<const char*> {};

// The operation runs once as it should, to learn its new files and how many calls it makes; then
// once for each call failing with EIO, with ENOSPC and (for writes) by writing half.
TEST_P(FaultTest, EveryFailingCallLeavesOldOrNewFilesAndIsTold) {
    const QString op = QString::fromLatin1(GetParam());
    TestInstall clean;
    prepare(clean);
    const QMap<QString, QByteArray> before = filesIn(clean.dir.path());
    const Outcome good = run(op, clean.dir.path(), {});
    ASSERT_TRUE(good.ok) << "the operation fails without a fault";
    const QMap<QString, QByteArray> after = filesIn(clean.dir.path());
    ASSERT_FALSE(after == before) << "the operation changes nothing";

    int points = 0;
    for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
        QStringList errors = {QStringLiteral("EIO"), QStringLiteral("ENOSPC")};
        if (QByteArrayView(kKinds[kind]) == "write")
            errors.append(QStringLiteral("SHORT"));
        for (long n = 1; n <= good.counts[kind]; ++n) {
            for (const QString& error : errors) {
                const QString fault = QStringLiteral("%1:%2:%3")
                                          .arg(QLatin1StringView(kKinds[kind]))
                                          .arg(n)
                                          .arg(error);
                SCOPED_TRACE(fault.toStdString());
                TestInstall install;
                prepare(install);
                const Outcome faulty = run(op, install.dir.path(), fault);
                EXPECT_TRUE(faulty.fired);
                ++points;
                const QMap<QString, QByteArray> files = filesIn(install.dir.path());
                // No temporary file is left, and every file holds its old or its new bytes.
                EXPECT_EQ(files.keys(), before.keys());
                for (auto it = files.begin(); it != files.end(); ++it)
                    EXPECT_TRUE(it.value() == before.value(it.key()) ||
                                it.value() == after.value(it.key()))
                        << it.key().toStdString() << " is neither old nor new";
                // Success only with every new file in place; a failed call is told (a short
                // write is written on to the end).
                if (faulty.ok) {
                    EXPECT_TRUE(files == after) << "success without the new files";
                }
                if (error != u"SHORT") {
                    EXPECT_FALSE(faulty.ok) << "a failed call passed for success";
                }
            }
        }
    }
    RecordProperty("fault_points", points);
    std::printf("%s: %d fault points\n", GetParam(), points);
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultTest,
                         ::testing::Values("rewrite", "options", "merge", "install", "convert",
                                           "compose"),
                         [](const auto& info) { return std::string(info.param); });

// Killed at any moment of a rewrite, the settings file is the old catalogue or the new one.
TEST(KillTest, ARewriteKilledAtAnyMomentLeavesOldOrNew) {
    TestInstall install;
    prepare(install);
    const QByteArray oldBytes = install.ini();
    // What the runner writes in turn with the old catalogue.
    ASSERT_TRUE(run(QStringLiteral("rewrite"), install.dir.path(), {}).ok);
    const QByteArray newBytes = install.ini();
    install.writeIni(oldBytes);

    QRandomGenerator random(20261220);
    int kills = 0;
    for (int trial = 0; trial < 40; ++trial) {
        QProcess p;
        p.start(QStringLiteral(TALMO_FAULT_RUNNER),
                {QStringLiteral("rewrite-loop"), install.dir.path()});
        ASSERT_TRUE(p.waitForReadyRead(60000));
        QThread::usleep(random.bounded(300000));
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        ++kills;
        const QByteArray now = install.ini();
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "trial " << trial;
        // A temporary file of the killed write may stand beside it; the next write does not
        // mind it.
        for (const QString& name : QDir(install.dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name != u"TALMO.INI" && name != u"plans.mrg")
                QFile::remove(install.path(name));
    }
    RecordProperty("kills", kills);
}

// EINTR from any sync is no failure: the call is made again.
TEST(InterruptTest, AnInterruptedSyncIsMadeAgain) {
    TestInstall clean;
    prepare(clean);
    const Outcome good = run(QStringLiteral("install"), clean.dir.path(), {});
    ASSERT_TRUE(good.ok);
    const QMap<QString, QByteArray> after = filesIn(clean.dir.path());
    for (long n = 1; n <= good.counts[2]; ++n) {
        SCOPED_TRACE(n);
        TestInstall install;
        prepare(install);
        const Outcome interrupted = run(QStringLiteral("install"), install.dir.path(),
                                        QStringLiteral("sync:%1:EINTR").arg(n));
        EXPECT_TRUE(interrupted.fired);
        EXPECT_TRUE(interrupted.ok);
        EXPECT_TRUE(filesIn(install.dir.path()) == after);
    }
}

// An install killed at any of its renames or removals, and then the recovery killed at any of
// its own, ends, once a recovery runs to its end, with the five pictures of one plan.
class InstallKillTest : public ::testing::Test {
protected:
    // A program folder whose panel holds an old plan and whose store the new one.
    static void prepareOne(const TestInstall& install) {
        const FlightPlanEntry plan = planOf(QStringLiteral("new"), QStringLiteral("n"));
        install.writeCatalogue({plan});
        for (PageSlot slot : kPageSlots) {
            install.writeStorePix(plan.slot(slot), std::uint8_t(100 + int(slot)));
            writeAll(QDir(install.panel).filePath(slotTargetName(slot)), pixBytes(3));
        }
    }

    // "old" or "new" when the panel holds one plan's five pictures, else what it holds.
    static QString panelHolds(const TestInstall& install) {
        const FlightPlanEntry plan = planOf(QStringLiteral("new"), QStringLiteral("n"));
        QStringList held;
        for (PageSlot slot : kPageSlots) {
            const QByteArray bytes = readAll(QDir(install.panel).filePath(slotTargetName(slot)));
            held.append(bytes == pixBytes(3) ? QStringLiteral("old")
                        : bytes == readAll(QDir(install.store).filePath(plan.slot(slot)))
                            ? QStringLiteral("new")
                            : QStringLiteral("other"));
        }
        held.removeDuplicates();
        return held.join(u'+');
    }

    static bool hasJournal(const TestInstall& install) {
        return QFile::exists(QDir(install.panel).filePath(QStringLiteral(".talmo-journal")));
    }

    // A kill at each rename and each removal of a run that went to its end.
    static QStringList killPoints(const Outcome& clean) {
        QStringList points;
        for (long n = 1; n <= clean.counts[3]; ++n)
            points.append(QStringLiteral("rename:%1:KILL").arg(n));
        for (long n = 1; n <= clean.counts[kUnlinks]; ++n)
            points.append(QStringLiteral("unlink:%1:KILL").arg(n));
        return points;
    }

    // A folder whose install was killed at point.
    static void killedInstall(const TestInstall& install, const QString& point) {
        prepareOne(install);
        const Outcome killed = run(QStringLiteral("install"), install.dir.path(), point);
        ASSERT_TRUE(killed.killed) << point.toStdString();
    }
};

TEST_F(InstallKillTest, EveryKillEndsWithOnePlanAfterRecovery) {
    TestInstall clean;
    prepareOne(clean);
    const QStringList installPoints =
        killPoints(run(QStringLiteral("install"), clean.dir.path(), {}));
    ASSERT_EQ(panelHolds(clean), u"new");
    ASSERT_GE(installPoints.size(),
              6); // the journal and five pictures moved in, the journal removed
    int kills = 0, mixed = 0;
    for (const QString& point : installPoints) {
        SCOPED_TRACE(point.toStdString());
        // How the recovery runs after this kill, and each of its own kill points.
        TestInstall probe;
        ASSERT_NO_FATAL_FAILURE(killedInstall(probe, point));
        ++kills;
        const bool journal = hasJournal(probe);
        if (panelHolds(probe).contains(u'+'))
            ++mixed;
        const Outcome recovered = run(QStringLiteral("recover"), probe.dir.path(), {});
        EXPECT_EQ(recovered.ok, journal);
        EXPECT_EQ(panelHolds(probe), journal ? u"new" : u"old");
        EXPECT_FALSE(hasJournal(probe));
        for (const QString& again : killPoints(recovered)) {
            SCOPED_TRACE(again.toStdString());
            TestInstall install;
            ASSERT_NO_FATAL_FAILURE(killedInstall(install, point));
            EXPECT_TRUE(run(QStringLiteral("recover"), install.dir.path(), again).killed);
            ++kills;
            const Outcome last = run(QStringLiteral("recover"), install.dir.path(), {});
            EXPECT_TRUE(last.ok);
            EXPECT_EQ(panelHolds(install), u"new");
            EXPECT_FALSE(hasJournal(install));
        }
    }
    // Some kills left the panel mixed until the recovery.
    EXPECT_GT(mixed, 0);
    RecordProperty("kills", kills);
}

} // namespace
