// Every file operation of the program, failing at each of its system calls in turn (through a
// preloaded shim), and killed while it rewrites the catalogue: the files hold their old bytes or
// all of the new ones, and a failure is never told as success.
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

// The kinds of calls the shim counts and fails, in its order.
const char* const kKinds[] = {"open", "write", "sync", "rename", "stat"};

struct Outcome {
    bool ok = false;
    bool fired = false;
    std::array<long, 5> counts{};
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
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << op.toStdString() << " " << fault.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return out;
    }
    const QByteArray said = p.readAllStandardOutput();
    const QList<QByteArray> words = said.trimmed().split(' ');
    if (words.size() != 7) {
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

} // namespace
