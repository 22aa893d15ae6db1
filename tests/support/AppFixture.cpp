/*
 * Points test settings at the folders of a TestInstall and brings an app to its loaded state
 * through a real settings file.
 */
#include "support/AppFixture.h"

#include "gui/TalmoApp.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

Settings settingsOf(const TestInstall& install, const QString& language) {
    Settings s;
    s.PanelDir = install.panel;
    s.BackupDir = install.store;
    s.Language = language;
    return s;
}

void loadApp(TalmoApp& app, const Settings& settings, const QList<FlightPlanEntry>& plans) {
    // Must come first, since loadSettings reads this file back.
    writeAll(app.settings().IniPath, settingsFileBytes(settings, plans));
    EXPECT_TRUE(app.loadSettings(nullptr));
    app.initPalette(nullptr);
}
