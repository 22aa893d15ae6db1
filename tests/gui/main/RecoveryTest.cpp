// The windows' start finishes an install that was cut short, and says so once.
#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"
#include "settings/Install.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(StartupRecovery, AnInstallCutShortIsFinishedAndToldOnce) {
    TestInstall install;
    const FlightPlanEntry plan = planOf(QStringLiteral("羽田"), QStringLiteral("n"));
    install.writeCatalogue({plan}, QStringLiteral("ENGLISH"));
    // The state of an install killed after SID was moved in: the journal names the other four.
    std::vector<InstallJournalEntry> entries;
    for (PageSlot slot : kPageSlots) {
        const QString target = platform::joinPath(install.panel, slotTargetName(slot));
        const QString staged = platform::joinPath(
            install.panel, QStringLiteral(".talmo-tmp-") + slotTargetName(slot) + ".a0b1c");
        install.writeStorePix(plan.slot(slot), std::uint8_t(100 + int(slot)));
        const QByteArray picture = readAll(QDir(install.store).filePath(plan.slot(slot)));
        writeAll(slot == PageSlot::Sid ? target : staged, picture);
        if (slot != PageSlot::Sid)
            writeAll(target, "old");
        entries.push_back({slot, target, staged});
    }
    writeAll(platform::joinPath(install.panel, ".talmo-journal"),
             installJournalBytes(3, plan.Name, entries));

    TestPrompter prompter;
    TalmoApp app(prompter, install.dir.path());
    prompter.expect(QStringLiteral("An interrupted install of flight plan 3 (羽田) was "
                                   "completed.\n") +
                        platform::displayPath(install.panel),
                    MsgInformation);
    const auto window = startUp(app);
    ASSERT_TRUE(window);
    EXPECT_TRUE(prompter.allAnswered());
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(QDir(install.panel).filePath(slotTargetName(slot))),
                  readAll(QDir(install.store).filePath(plan.slot(slot))));

    // Told once: the next start has nothing to say.
    TestPrompter quiet;
    TalmoApp again(quiet, install.dir.path());
    EXPECT_TRUE(startUp(again));
}

} // namespace
