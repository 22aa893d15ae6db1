/*
 * Copies one plan's five pictures from a store folder into a panel folder under fixed names, and
 * checks the bytes, the reported problems and what is left behind after a failure. The fixture
 * fills the store, run() calls installPlan and gathers what its callback reports, and the tests
 * then compare the panel with the store. Faults come from bad picture names, from failing file
 * operations, from a killed child process and from a limit on file size. The tests that fork,
 * raise signals or fail a folder sync are built on systems other than Windows.
 */
#include "settings/Install.h"
#include "core/Platform.h"
#include "support/Fixtures.h"

#include "core/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// One call of the report callback. The path is left out because run() checks it at once, against
// the slot and the problem.
struct Reported {
    PageSlot slot;
    InstallProblem problem;
};

class Install : public ::testing::Test {
protected:
    // Each slot's picture gets its own number, 100 plus the slot's value, so a picture copied
    // under another slot's name does not pass the comparison with its source.
    Install() {
        for (PageSlot slot : kPageSlots)
            install.writeStorePix(plan.slot(slot), std::uint8_t(100 + int(slot)));
    }

    // Installs and returns the reports in the order they came. It also checks the path given with
    // each one: the panel folder for NotDurable, the slot's target for the others. A
    // SourceUnreadable report names the source instead, so a test that expects it has to call
    // installPlan itself.
    std::vector<Reported> run(const FlightPlanEntry& p) {
        std::vector<Reported> out;
        installPlan(p, install.panel, install.store,
                    [&](PageSlot slot, InstallProblem problem, const QString& target) {
                        if (problem == InstallProblem::NotDurable)
                            EXPECT_EQ(target, install.panel);
                        else
                            EXPECT_EQ(target,
                                      platform::joinPath(install.panel, slotTargetName(slot)));
                        out.push_back({slot, problem});
                        // Runs while installPlan is still at work, so a test can look at the panel
                        // halfway through.
                        if (onReport)
                            onReport(slot);
                    });
        return out;
    }

    QString target(PageSlot slot) const {
        return platform::joinPath(install.panel, slotTargetName(slot));
    }
    QString source(PageSlot slot) const {
        return platform::joinPath(install.store, plan.slot(slot));
    }

    TestInstall install;
    FlightPlanEntry plan = planOf("plan", "p");
    // Empty unless a test sets it. run() tests it first, because calling an empty std::function
    // throws.
    std::function<void(PageSlot)> onReport;
};

TEST_F(Install, CopiesEverySlotUnderItsFixedName) {
    EXPECT_TRUE(run(plan).empty());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot))) << slotName(slot).toStdString();
    // The listing is sorted by name, and without QDir::Hidden it leaves out names that begin with
    // a dot.
    EXPECT_EQ(
        QDir(install.panel).entryList(QDir::Files),
        (QStringList{"wj_fms1.pix", "wj_fms2.pix", "wj_ils.pix", "wj_sid.pix", "wj_star.pix"}));
    // Installing again replaces the same files with the same content.
    EXPECT_TRUE(run(plan).empty());
    EXPECT_EQ(readAll(target(PageSlot::Ils)), readAll(source(PageSlot::Ils)));
}

TEST_F(Install, AMissingPictureIsReportedInTurnAndTheOthersStillCopy) {
    QFile::remove(source(PageSlot::Star));
    // An older picture under the target name shows that a missing source neither empties nor
    // removes what the panel already holds.
    writeAll(target(PageSlot::Star), "what was there");
    onReport = [&](PageSlot slot) {
        // The report comes while the new pictures wait beside their targets.
        EXPECT_EQ(slot, PageSlot::Star);
        // The SID picture has a good source, yet its target is not there when STAR is reported: no
        // picture is put in place until the sources have been gone through.
        EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
    };
    const auto reports = run(plan);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].problem, InstallProblem::MissingSource);
    EXPECT_EQ(readAll(target(PageSlot::Star)), "what was there");
    for (PageSlot slot : {PageSlot::Ils, PageSlot::Fms1, PageSlot::Fms2})
        EXPECT_TRUE(QFile::exists(target(slot)));
}

TEST_F(Install, NamesThatAreNoBareFileNameCountAsMissing) {
    // A picture outside the store that a path in the name would reach.
    writeAll(install.path("outside.pix"), pixBytes(1));
    // The name exists in the store but is a folder, so a check for mere existence would let it
    // through.
    ASSERT_TRUE(QDir(install.store).mkdir("folder.pix"));
    const QString names[] = {
        "",  "../outside.pix", "..\\outside.pix", install.path("outside.pix"), "..",
        ".", "folder.pix"};
    for (const QString& name : names) {
        // A fresh copy each round, so SID is the one bad name and the other four slots install.
        // That is why exactly one report is expected.
        FlightPlanEntry p = plan;
        p.Sid = name;
        const auto reports = run(p);
        ASSERT_EQ(reports.size(), 1u) << name.toStdString();
        EXPECT_EQ(reports[0].slot, PageSlot::Sid);
        EXPECT_EQ(reports[0].problem, InstallProblem::MissingSource);
    }
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
}

TEST_F(Install, ATargetThatCannotBeWrittenIsReportedAndTheRestGoOn) {
    // A folder under the target's name cannot be replaced by a file, which makes this one slot
    // fail while its source is good.
    ASSERT_TRUE(QDir(install.panel).mkdir("wj_ils.pix"));
    const auto reports = run(plan);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].slot, PageSlot::Ils);
    EXPECT_EQ(reports[0].problem, InstallProblem::CopyFailed);
    EXPECT_TRUE(QFileInfo(target(PageSlot::Ils)).isDir());
    EXPECT_EQ(readAll(target(PageSlot::Fms2)), readAll(source(PageSlot::Fms2)));
}

TEST_F(Install, APictureThatCannotBeReadIsToldByItsOwnPath) {
    std::vector<QString> paths;
    std::vector<Reported> reports;
    {
        // The SID picture's read fails; the others copy.
        const FailFileOp fail(platform::FileOp::Read);
        // Called directly because run() would expect the target's path, and here the source's path
        // is the right one.
        installPlan(plan, install.panel, install.store,
                    [&](PageSlot slot, InstallProblem problem, const QString& path) {
                        reports.push_back({slot, problem});
                        paths.push_back(path);
                    });
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].slot, PageSlot::Sid);
    EXPECT_EQ(reports[0].problem, InstallProblem::SourceUnreadable);
    EXPECT_EQ(paths[0], source(PageSlot::Sid));
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
    EXPECT_EQ(readAll(target(PageSlot::Star)), readAll(source(PageSlot::Star)));
}

#ifndef _WIN32
// The panel folder is synced once, at the end: when it cannot be, the pictures are in place but
// the message says that they may not last.
TEST_F(Install, AFolderThatCannotBeSyncedIsToldOnceWithThePicturesInPlace) {
    std::vector<Reported> reports;
    {
        const FailFileOp fail(platform::FileOp::SyncFolder);
        reports = run(plan);
        EXPECT_EQ(fail.seen(), 1);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].problem, InstallProblem::NotDurable);
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot)));
    EXPECT_TRUE(
        installProblemText(InstallProblem::NotDurable).in(true, {"x"}).contains(u"power loss"));
    // The fault ended with the block above, so the same install now goes through without a report.
    EXPECT_TRUE(run(plan).empty());
}

// Killed while the new pictures are written, an install leaves the old plan whole; the next one
// removes what the killed one left and installs.
TEST_F(Install, KilledWhileWritingItLeavesTheOldPlanWholeAndTheNextCleansUp) {
    for (PageSlot slot : kPageSlots)
        writeAll(target(slot), "old");
    // It has the prefix of a temporary file but belongs to none of the five targets, so the
    // clean-up must leave it alone.
    writeAll(platform::joinPath(install.panel, ".talmo-tmp-other.pix.abcde"), "not a target's");
    // The number of opens that succeed before the kill. With 2, the lock and one more file are
    // opened and the process dies at the third open.
    for (int opens : {2, 4, 5}) {
        SCOPED_TRACE(opens);
        // The fault hook is set in the child alone, so the parent's own file operations are not
        // touched by it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0; // the panel folder's lock is the first open
            platform::setFaultHook([&](platform::FileOp op) {
                // SIGKILL cannot be caught and runs no destructors, so whatever the install has
                // written by then stays on the disk.
                if (op == platform::FileOp::Open && ++seen == opens + 1)
                    ::raise(SIGKILL);
                return 0;
            });
            // If the kill never came, the child would leave through _exit with status 0 and the
            // WIFSIGNALED check in the parent would fail. _exit also keeps the child from running
            // the rest of the tests.
            installPlan(plan, install.panel, install.store,
                        [](PageSlot, InstallProblem, const QString&) {});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (PageSlot slot : kPageSlots)
            EXPECT_EQ(readAll(target(slot)), "old") << slotName(slot).toStdString();
    }
    const QStringList left =
        QDir(install.panel).entryList({".talmo-tmp-wj_*"}, QDir::Files | QDir::Hidden);
    // Without a leftover here the final listing would prove nothing about the clean-up.
    EXPECT_FALSE(left.isEmpty());
    EXPECT_TRUE(run(plan).empty());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot)));
    EXPECT_EQ(QDir(install.panel).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".talmo-tmp-other.pix.abcde", "wj_fms1.pix", "wj_fms2.pix", "wj_ils.pix",
                           "wj_sid.pix", "wj_star.pix"}));
}

// Two installs into one panel folder, from two catalogues: the second waits for the first.
TEST_F(Install, WaitsWhileAnotherProcessInstallsIntoThePanel) {
    // The child tells through the first pipe whether it has the lock. The parent tells it through
    // the second when to end.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Held until the child ends. _exit runs no destructor, so the lock is let go with the
        // process.
        FileLock lock;
        const bool locked = lock.lockFolder(install.panel, std::chrono::milliseconds(0)) ==
                            FileLock::Result::Acquired;
        char c = locked ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &c, 1);
        n = ::read(go[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has answered, so the install below cannot start before the panel is
    // locked.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    std::vector<Reported> reports;
    // The install blocks on the lock, so it needs a thread of its own. The reports may be read
    // only after the join.
    std::thread second([&] { reports = run(plan); });
    // Gives an install that does not wait the time to show itself. A slow machine weakens the
    // check but cannot make it fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid))) << "installed while the panel was held";
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    second.join();
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(reports.empty());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot)));
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

TEST_F(Install, AFullDiskLeavesTheOldPictureWhole) {
    writeAll(target(PageSlot::Sid), "old picture");
    std::vector<Reported> reports;
    {
        // Writing past 1000 bytes fails while this object lives, which stands in for a disk that
        // fills up during the copy.
        FileSizeLimit full(1000);
        reports = run(plan);
    }
    ASSERT_EQ(reports.size(), 5u);
    for (const Reported& r : reports)
        EXPECT_EQ(r.problem, InstallProblem::CopyFailed);
    EXPECT_EQ(readAll(target(PageSlot::Sid)), "old picture");
    // Hidden names are listed too, so a half-written temporary file would show up beside the old
    // picture.
    EXPECT_EQ(QDir(install.panel).entryList(QDir::Files | QDir::Hidden), QStringList{"wj_sid.pix"});
}
#endif

} // namespace
