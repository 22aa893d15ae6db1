#include "settings/Install.h"
#include "core/Platform.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Reported {
    PageSlot slot;
    InstallProblem problem;
};

class Install : public ::testing::Test {
protected:
    Install() {
        for (PageSlot slot : kPageSlots)
            install.writeStorePix(plan.slot(slot), std::uint8_t(100 + int(slot)));
    }

    std::vector<Reported> run(const FlightPlanEntry& p) {
        std::vector<Reported> out;
        installPlan(p, install.panel, install.store,
                    [&](PageSlot slot, InstallProblem problem, const QString& target) {
                        EXPECT_EQ(target, platform::joinPath(install.panel, slotTargetName(slot)));
                        out.push_back({slot, problem});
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
    std::function<void(PageSlot)> onReport;
};

TEST_F(Install, CopiesEverySlotUnderItsFixedName) {
    EXPECT_TRUE(run(plan).empty());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)), readAll(source(slot))) << slotName(slot).toStdString();
    EXPECT_EQ(
        QDir(install.panel).entryList(QDir::Files),
        (QStringList{"wj_fms1.pix", "wj_fms2.pix", "wj_ils.pix", "wj_sid.pix", "wj_star.pix"}));
    // Installing again replaces the same files with the same content.
    EXPECT_TRUE(run(plan).empty());
    EXPECT_EQ(readAll(target(PageSlot::Ils)), readAll(source(PageSlot::Ils)));
}

TEST_F(Install, AMissingPictureIsReportedInTurnAndTheOthersStillCopy) {
    QFile::remove(source(PageSlot::Star));
    writeAll(target(PageSlot::Star), "what was there");
    onReport = [&](PageSlot slot) {
        // The report comes after SID was copied and before ILS is.
        EXPECT_EQ(slot, PageSlot::Star);
        EXPECT_TRUE(QFile::exists(target(PageSlot::Sid)));
        EXPECT_FALSE(QFile::exists(target(PageSlot::Ils)));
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
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
}

TEST_F(Install, ATargetThatCannotBeWrittenIsReportedAndTheRestGoOn) {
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
// The panel folder is synced once, at the end: when it cannot be, no picture counts as installed.
TEST_F(Install, AFolderThatCannotBeSyncedLeavesEverySlotUnsure) {
    std::vector<Reported> reports;
    {
        const FailFileOp fail(platform::FileOp::SyncFolder);
        reports = run(plan);
        EXPECT_EQ(fail.seen(), 1);
    }
    ASSERT_EQ(reports.size(), 5u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].slot, kPageSlots[i]);
        EXPECT_EQ(reports[i].problem, InstallProblem::CopyFailed);
    }
    EXPECT_TRUE(run(plan).empty());
}

TEST_F(Install, AFullDiskLeavesTheOldPictureWhole) {
    writeAll(target(PageSlot::Sid), "old picture");
    std::vector<Reported> reports;
    {
        FileSizeLimit full(1000);
        reports = run(plan);
    }
    ASSERT_EQ(reports.size(), 5u);
    for (const Reported& r : reports)
        EXPECT_EQ(r.problem, InstallProblem::CopyFailed);
    EXPECT_EQ(readAll(target(PageSlot::Sid)), "old picture");
    EXPECT_EQ(QDir(install.panel).entryList(QDir::Files | QDir::Hidden), QStringList{"wj_sid.pix"});
}
#endif

} // namespace
