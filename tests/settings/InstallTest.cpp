/*
 * Installs a plan's five pictures into a panel folder and checks what stands there after a clean
 * run, after a file operation made to fail, and after a process killed midway. An install first
 * writes the new pictures beside their targets, then puts a journal in place, then renames the
 * pictures in, and much of the checking turns on which of these steps was reached. The fixture's
 * run() gathers problem reports and recovery notices for comparison with the folder. Kills happen
 * in a forked child, so the parent can look at what was left and have it finished. Tests that need
 * POSIX calls are left out on Windows.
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

// Leaves out the path of a report, since run() checks it as the report comes in.
struct Reported {
    PageSlot slot;
    InstallProblem problem;
};

class Install : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so plan already has its picture names. Each
    // slot gets its own value, 100 plus the slot's number, to tell the pictures apart.
    Install() {
        for (PageSlot slot : kPageSlots)
            install.writeStorePix(plan.slot(slot), std::uint8_t(100 + int(slot)));
    }

    // Installs p as plan number 1 and returns the reports in the order they came. Recovery notices
    // go to the recoveries member, which is not emptied between runs.
    std::vector<Reported> run(const FlightPlanEntry& p) {
        std::vector<Reported> out;
        installPlan(
            1, p, install.panel, install.store,
            [&](PageSlot slot, InstallProblem problem, const QString& target) {
                // A sync problem concerns the whole folder, so it comes with the panel's path. The
                // other branch expects the target's path, which does not hold for
                // SourceUnreadable; the test of that problem calls installPlan itself.
                if (problem == InstallProblem::NotDurable)
                    EXPECT_EQ(target, install.panel);
                else
                    EXPECT_EQ(target, platform::joinPath(install.panel, slotTargetName(slot)));
                out.push_back({slot, problem});
                if (onReport)
                    onReport(slot);
            },
            [&](const InstallRecovery& r) { recoveries.push_back(r); });
        return out;
    }

#ifndef _WIN32
    // Installs plan as number 7 in a child process that is killed at the nth call of op.
    void killInstallAt(platform::FileOp killed, int nth) {
        // The child gets a copy of the fixture but works on the same files on disk. The fault hook
        // is set in the child alone, so the parent's own file operations go on as usual.
        const pid_t child = fork();
        // ASSERT_ macros return from this helper only, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            platform::setFaultHook([&](platform::FileOp op) {
                // The && counts calls of the chosen operation only. The hook runs before the
                // operation, so the nth call itself never takes place, and SIGKILL lets no
                // destructor or cleanup code run.
                if (op == killed && ++seen == nth)
                    ::raise(SIGKILL);
                // Zero lets the operation go ahead.
                return 0;
            });
            installPlan(7, plan, install.panel, install.store,
                        [](PageSlot, InstallProblem, const QString&) {}, {});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // If op is called fewer than nth times, the child reaches _exit(0) and this fails, so a
        // kill that never happened cannot pass unnoticed.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
#endif

    QString target(PageSlot slot) const {
        return platform::joinPath(install.panel, slotTargetName(slot));
    }
    QString source(PageSlot slot) const {
        return platform::joinPath(install.store, plan.slot(slot));
    }

    TestInstall install;
    FlightPlanEntry plan = planOf("plan", "p");
    // Runs inside installPlan's report, which lets a test look at the folder while the install is
    // still under way.
    std::function<void(PageSlot)> onReport;
    std::vector<InstallRecovery> recoveries;
};

TEST_F(Install, CopiesEverySlotUnderItsFixedName) {
    EXPECT_TRUE(run(plan).empty());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot))) << slotName(slot).toStdString();
    // QDir::Files alone passes over dot files on Unix; the tests that look for leftovers add
    // QDir::Hidden.
    EXPECT_EQ(
        QDir(install.panel).entryList(QDir::Files),
        (QStringList{"wj_fms1.pix", "wj_fms2.pix", "wj_ils.pix", "wj_sid.pix", "wj_star.pix"}));
    // Installing again replaces the same files with the same content.
    EXPECT_TRUE(run(plan).empty());
    EXPECT_EQ(readAll(target(PageSlot::Ils)), readAll(source(PageSlot::Ils)));
}

TEST_F(Install, AMissingPictureIsReportedInTurnAndTheOthersStillCopy) {
    QFile::remove(source(PageSlot::Star));
    // An older picture is put there to show that a missing source neither deletes nor empties the
    // target.
    writeAll(target(PageSlot::Star), "what was there");
    onReport = [&](PageSlot slot) {
        // The report comes while the new pictures wait beside their targets.
        EXPECT_EQ(slot, PageSlot::Star);
        // SID comes before STAR, so an install that copied straight to each target would already
        // have put it there.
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
    ASSERT_TRUE(QDir(install.store).mkdir("folder.pix"));
    // An empty name, paths with either separator, an absolute path, the two dot names and a folder
    // in the store: all must end as MissingSource, though some of them do exist on disk.
    const QString names[] = {
        "",  "../outside.pix", "..\\outside.pix", install.path("outside.pix"), "..",
        ".", "folder.pix"};
    for (const QString& name : names) {
        FlightPlanEntry p = plan;
        p.Sid = name;
        const auto reports = run(p);
        ASSERT_EQ(reports.size(), 1u) << name.toStdString();
        EXPECT_EQ(reports[0].slot, PageSlot::Sid);
        EXPECT_EQ(reports[0].problem, InstallProblem::MissingSource);
    }
    // Holds for all seven runs together, as nothing removes the SID target between them.
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
}

TEST_F(Install, ATargetThatCannotBeWrittenIsReportedAndTheRestGoOn) {
    // A file cannot be renamed over a folder, so ILS alone fails, and only when it is moved in.
    ASSERT_TRUE(QDir(install.panel).mkdir("wj_ils.pix"));
    const auto reports = run(plan);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].slot, PageSlot::Ils);
    EXPECT_EQ(reports[0].problem, InstallProblem::CopyFailed);
    EXPECT_TRUE(QFileInfo(target(PageSlot::Ils)).isDir());
    // FMS2 comes after ILS, so its copy shows that the moves went on past the failure.
    EXPECT_EQ(readAll(target(PageSlot::Fms2)), readAll(source(PageSlot::Fms2)));
}

TEST_F(Install, APictureThatCannotBeReadIsToldByItsOwnPath) {
    std::vector<QString> paths;
    std::vector<Reported> reports;
    {
        // The SID picture's read fails; the others copy.
        const FailFileOp fail(platform::FileOp::Read);
        // Called directly because this report carries the picture's path in the store, which run()
        // would reject. The braces end the fault before the files are compared.
        installPlan(1, plan, install.panel, install.store,
                    [&](PageSlot slot, InstallProblem problem, const QString& path) {
                        reports.push_back({slot, problem});
                        paths.push_back(path);
                    },
                    {});
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].slot, PageSlot::Sid);
    EXPECT_EQ(reports[0].problem, InstallProblem::SourceUnreadable);
    EXPECT_EQ(paths[0], source(PageSlot::Sid));
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
    EXPECT_EQ(readAll(target(PageSlot::Star)), readAll(source(PageSlot::Star)));
}

// A journal as an install writes it, of files (target, staged) in the panel folder; a target
// that is no slot's file stands for the STAR picture's.
QByteArray journalOf(const QString& panel, const QList<std::pair<QString, QString>>& files,
                     QByteArrayView end = "end\n") {
    std::vector<InstallJournalEntry> entries;
    for (const auto& [target, staged] : files) {
        const auto slot = std::find_if(kPageSlots.begin(), kPageSlots.end(),
                                       [&](PageSlot s) { return slotTargetName(s) == target; });
        entries.push_back({slot == kPageSlots.end() ? PageSlot::Star : *slot,
                           platform::joinPath(panel, target), platform::joinPath(panel, staged)});
    }
    QByteArray out = installJournalBytes(7, QStringLiteral("plan"), entries);
    // Takes off the closing "end\n", four bytes, and puts the caller's end in its place; an empty
    // one gives a journal that is cut short.
    return out.chopped(4) + end.toByteArray();
}

// Damaged journals: each is removed with the staged files of the entries that fit, and nothing
// else changes, whatever paths it names.
TEST_F(Install, AJournalThatCannotBeReadWholeIsRemovedAndThePanelStays) {
    // The staged name is built from the target's name. The outside pair follows the same pattern,
    // so only its folder sets it apart from an entry that fits.
    const QString staged = QStringLiteral(".talmo-tmp-wj_sid.pix.abcde");
    const QString outside = QStringLiteral("../outside.pix");
    const QString outsideStaged = QStringLiteral("../.talmo-tmp-outside.pix.abcde");
    // stagedRemoved is true where some entry pairs wj_sid.pix with its staged file, even if the
    // head, the number or the end is wrong. The oversized journal begins with a whole valid one,
    // yet its staged file stays. In the case that names wj_star.pix as staged, trusting the entry
    // would delete a real picture.
    const struct {
        const char* name;
        QByteArray journal;
        bool stagedRemoved;
    } cases[] = {
        {"cut short", journalOf(install.panel, {{"wj_sid.pix", staged}}, ""), true},
        {"another head",
         journalOf(install.panel, {{"wj_sid.pix", staged}}).replace("journal 1", "journal 9"),
         true},
        {"no plan number",
         journalOf(install.panel, {{"wj_sid.pix", staged}}).replace("plan 7", "plan x"), true},
        {"no entries", journalOf(install.panel, {}), false},
        {"a target outside the panel",
         journalOf(install.panel, {{"wj_sid.pix", staged}, {outside, outsideStaged}}), true},
        {"a staged file that is no temporary file",
         journalOf(install.panel, {{"wj_sid.pix", "wj_star.pix"}}), false},
        {"a slot twice", journalOf(install.panel, {{"wj_sid.pix", staged}, {"wj_sid.pix", staged}}),
         true},
        {"bytes", QByteArray("\x00\xff\x01TALMO", 8), false},
        {"too large",
         journalOf(install.panel, {{"wj_sid.pix", staged}}, "end\n") +
             QByteArray(kInstallJournalLimit, '#'),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (PageSlot slot : kPageSlots)
            writeAll(target(slot), "old");
        writeAll(platform::joinPath(install.panel, staged), "new sid");
        writeAll(install.path("outside.pix"), "outside");
        writeAll(install.path(".talmo-tmp-outside.pix.abcde"), "outside staged");
        writeAll(platform::joinPath(install.panel, ".talmo-journal"), c.journal);
        const InstallRecovery r = finishInterruptedInstall(install.panel);
        EXPECT_EQ(r.outcome, InstallRecovery::Outcome::Damaged);
        EXPECT_FALSE(QFile::exists(platform::joinPath(install.panel, ".talmo-journal")));
        EXPECT_EQ(QFile::exists(platform::joinPath(install.panel, staged)), !c.stagedRemoved);
        // With every slot still "old", no staged file was moved in, not even one whose entry fits.
        for (PageSlot slot : kPageSlots)
            EXPECT_EQ(readAll(target(slot)), "old");
        EXPECT_EQ(readAll(install.path("outside.pix")), "outside");
        EXPECT_EQ(readAll(install.path(".talmo-tmp-outside.pix.abcde")), "outside staged");
        // Clears the staged file in the cases that leave it; where it is already gone, remove()
        // just returns false.
        QFile::remove(platform::joinPath(install.panel, staged));
    }
    EXPECT_TRUE(recoveryText(InstallRecovery::Outcome::Damaged)
                    .in(true, {"7", "plan", "P"})
                    .contains(u"two plans"));
}

#ifndef _WIN32
// The panel folder is synced once, at the end: when it cannot be, the pictures are in place but
// the message says that they may not last.
TEST_F(Install, AFolderThatCannotBeSyncedIsToldOnceWithThePicturesInPlace) {
    std::vector<Reported> reports;
    {
        const FailFileOp fail(platform::FileOp::SyncFolder);
        reports = run(plan);
        // Once with the journal before the pictures move in, once after.
        EXPECT_EQ(fail.seen(), 2);
    }
    // Two syncs are tried but one report comes, so the user is not told twice.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].problem, InstallProblem::NotDurable);
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot)));
    EXPECT_TRUE(
        installProblemText(InstallProblem::NotDurable).in(true, {"x"}).contains(u"power loss"));
    // With the fault gone the same install reports nothing.
    EXPECT_TRUE(run(plan).empty());
}

// Killed while the new pictures are written, an install leaves the old plan whole; the next one
// removes what the killed one left and installs.
TEST_F(Install, KilledWhileWritingItLeavesTheOldPlanWholeAndTheNextCleansUp) {
    for (PageSlot slot : kPageSlots)
        writeAll(target(slot), "old");
    // Has the form of a staged file but names no slot's target, so the cleanup must pass it over.
    writeAll(platform::joinPath(install.panel, ".talmo-tmp-other.pix.abcde"), "not a target's");
    // With opens = 2 the child dies at its third Open, counting the lock. No picture has been
    // renamed at any of these points, so every target must still be old.
    for (int opens : {2, 4, 5}) {
        SCOPED_TRACE(opens);
        // The panel folder's lock is the first open.
        ASSERT_NO_FATAL_FAILURE(killInstallAt(platform::FileOp::Open, opens + 1));
        for (PageSlot slot : kPageSlots)
            EXPECT_EQ(readAll(target(slot)), "old") << slotName(slot).toStdString();
    }
    const QStringList left =
        QDir(install.panel).entryList({".talmo-tmp-wj_*"}, QDir::Files | QDir::Hidden);
    // Makes sure the kills did leave staged files, or the cleanup below would prove nothing.
    EXPECT_FALSE(left.isEmpty());
    EXPECT_TRUE(run(plan).empty());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot)));
    // The full list, hidden files included, shows that neither a journal nor a staged file of a
    // slot is left.
    EXPECT_EQ(QDir(install.panel).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".talmo-tmp-other.pix.abcde", "wj_fms1.pix", "wj_fms2.pix", "wj_ils.pix",
                           "wj_sid.pix", "wj_star.pix"}));
}

// Killed after its journal is in place, an install is finished by whoever next holds the panel's
// lock, which says so once: the windows when they start, or the next install.
TEST_F(Install, AnInstallKilledWhileMovingInIsFinishedNextAndToldOnce) {
    for (PageSlot slot : kPageSlots)
        writeAll(target(slot), "old");
    // The journal's rename comes first, then the pictures'.
    ASSERT_NO_FATAL_FAILURE(killInstallAt(platform::FileOp::Rename, 4)); // SID, STAR moved in
    // Rename 1 was the journal's, 2 SID's and 3 STAR's. The kill comes before the fourth takes
    // effect, so ILS is the first slot still old.
    EXPECT_EQ(readAll(target(PageSlot::Sid)), readAll(source(PageSlot::Sid)));
    EXPECT_EQ(readAll(target(PageSlot::Ils)), "old");

    const InstallRecovery r = finishInterruptedInstall(install.panel);
    EXPECT_EQ(r.outcome, InstallRecovery::Outcome::Completed);
    // The parent never ran this install, so the number and the name can only come from the
    // journal, where the child wrote 7.
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(r.name, plan.Name);
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot)));
    EXPECT_EQ(
        QDir(install.panel).entryList(QDir::Files | QDir::Hidden),
        (QStringList{"wj_fms1.pix", "wj_fms2.pix", "wj_ils.pix", "wj_sid.pix", "wj_star.pix"}));
    // Finishing removed the journal, so a second call has nothing to tell.
    EXPECT_EQ(finishInterruptedInstall(install.panel).outcome, InstallRecovery::Outcome::None);
    EXPECT_EQ(recoveryText(r.outcome).in(true, {"7", "plan", "P"}),
              "An interrupted install of flight plan 7 (plan) was completed.\nP");

    // Killed again, the next install finishes the old one first, tells it, then installs.
    for (PageSlot slot : kPageSlots)
        writeAll(target(slot), "old");
    // This time only the journal and SID are in place when the child dies.
    ASSERT_NO_FATAL_FAILURE(killInstallAt(platform::FileOp::Rename, 3));
    // The empty result shows that a completed recovery is told through its own callback and not as
    // a problem of the new install.
    EXPECT_TRUE(run(planOf("other", "p")).empty());
    ASSERT_EQ(recoveries.size(), 1u);
    EXPECT_EQ(recoveries[0].outcome, InstallRecovery::Outcome::Completed);
    EXPECT_FALSE(QFile::exists(platform::joinPath(install.panel, ".talmo-journal")));
    EXPECT_TRUE(run(plan).empty());
    // The list still holds the notice of the run before; a second entry would mean the recovery
    // was told twice.
    EXPECT_EQ(recoveries.size(), 1u);
}

// Two installs into one panel folder, from two catalogues: the second waits for the first.
TEST_F(Install, WaitsWhileAnotherProcessInstallsIntoThePanel) {
    // A pipe carries bytes one way: ready tells the parent that the lock is held, go tells the
    // child to let it go.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock lock;
        // A wait of zero is enough, as nobody else holds this panel yet; any other result is sent
        // as 'n' and stops the test.
        const bool locked = lock.lockFolder(install.panel, std::chrono::milliseconds(0)) ==
                            FileLock::Result::Acquired;
        char c = locked ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &c, 1);
        // Blocks with the lock held until the parent writes. The system frees the lock when the
        // child exits.
        n = ::read(go[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Returns only once the child has answered, so the second install cannot reach the lock first.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    std::vector<Reported> reports;
    // Needs its own thread, since run() does not return until the child lets go.
    std::thread second([&] { reports = run(plan); });
    // Gives the thread time to reach the lock; an install that did not wait would have SID in
    // place by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid))) << "installed while the panel was held";
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    // The thread writes reports, so it is read only after the join.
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
        // Keeps any file from growing past 1000 bytes, which makes each new picture fail while it
        // is written. The limit ends with the braces, before the checks.
        FileSizeLimit full(1000);
        reports = run(plan);
    }
    ASSERT_EQ(reports.size(), 5u);
    for (const Reported& r : reports)
        EXPECT_EQ(r.problem, InstallProblem::CopyFailed);
    EXPECT_EQ(readAll(target(PageSlot::Sid)), "old picture");
    // Hidden files are listed too, so no half-written picture and no journal may remain.
    EXPECT_EQ(QDir(install.panel).entryList(QDir::Files | QDir::Hidden), QStringList{"wj_sid.pix"});
}
#endif

} // namespace
