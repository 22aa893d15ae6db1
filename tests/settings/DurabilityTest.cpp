// A settings file whose folder cannot be synced after the move: each writer tells it apart from
// a failure, the file holds the new content, and reading it back gives that content.
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Durability, EveryWriterOfTheSettingsFileTellsAFolderItCouldNotSync) {
    const QList<FlightPlanEntry> old = {planOf("old", "o")};
    // Each case pairs a writer with a check of what the file must hold afterwards, since
    // NotDurable means that the new content is in place.
    const struct {
        const char* writer;
        std::function<SettingsFileStatus(const TestInstall&, const Settings&)> write;
        std::function<void(const Settings&)> check;
    } cases[] = {
        {"rewrite",
         [](const TestInstall& i, const Settings& s) {
             return rewriteSettingsFile(i.iniPath(), s, {planOf("new", "n")});
         },
         [](const Settings& s) { EXPECT_EQ(s.Plans, (QList{planOf("new", "n")})); }},
        {"options",
         [](const TestInstall& i, const Settings&) {
             return editSettingsFile(i.iniPath(), [](ProfileDocument& doc, TextCodec& codec) {
                 doc.setValue("COMMON", "PANEL", QStringLiteral("/new/panel"), codec);
                 return true;
             });
         },
         [](const Settings& s) { EXPECT_EQ(s.PanelDir, u"/new/panel"); }},
        {"merge",
         [](const TestInstall& i, const Settings& s) {
             // The merge file is written while the fault is active, yet the count of folder syncs
             // below must still be 1, so this helper must not add one.
             writeAll(i.path("plans.mrg"), settingsFileBytes(Settings{}, {planOf("merged", "m")}));
             return mergePlanFile(i.iniPath(), i.path("plans.mrg"), s.PlanCount()).status;
         },
         [](const Settings& s) {
             // Merged plans go after those already there, and the old ones stay.
             EXPECT_EQ(s.Plans, (QList{planOf("old", "o"), planOf("merged", "m")}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        TestInstall install;
        install.writeCatalogue(old);
        Settings before;
        // The writers start from settings that were really loaded: the rewrite passes them on, and
        // the merge needs their plan count.
        ASSERT_EQ(loadSettingsFile(install.iniPath(), before), SettingsFileStatus::Ok);
        {
            // The fault lives only inside this block, around the write; the reload below runs
            // without it.
            const FailFileOp fail(platform::FileOp::SyncFolder);
            EXPECT_EQ(c.write(install, before), SettingsFileStatus::NotDurable);
            // Exactly one folder sync was attempted, so the status comes from that failure and the
            // writer did not try again.
            EXPECT_EQ(fail.seen(), 1);
        }
        Settings after;
        ASSERT_EQ(loadSettingsFile(install.iniPath(), after), SettingsFileStatus::Ok);
        c.check(after);
        // Hidden files are listed too, as a temporary file left behind might be one. None may
        // remain, because the move itself succeeded.
        EXPECT_EQ(QDir(install.dir.path()).entryList(QDir::Files | QDir::Hidden).filter("tmp"),
                  QStringList());
    }
}

} // namespace
