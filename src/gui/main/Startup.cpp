/*
 * Brings the program from loaded settings to a visible main window. Messages shown on the way have
 * no owner window, as the main window is not yet on screen.
 */
#include "gui/main/Startup.h"

#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"

std::unique_ptr<frmMain> startUp(TalmoApp& app, InstanceLock lock, const QString& lockPath) {
    // Built before the settings load, so its connection to plansReloaded is already in place.
    auto main = std::make_unique<frmMain>(app);
    if (!app.loadSettings(nullptr))
        return nullptr;
    const bool foldersOk = app.checkFolders(nullptr);
    app.initPalette(nullptr);
    app.normaliseLanguage();
    if (lock == InstanceLock::Failed)
        app.message(nullptr, kCantMakeLock, MsgExclamation, {platform::displayPath(lockPath)});
    // Recovery works inside the panel folder, so it waits for a successful folder check.
    if (foldersOk) {
        const QString& panel = app.settings().PanelDir;
        tellRecovery(app, nullptr, finishInterruptedInstall(panel), panel);
    }
    main->applyLanguage();
    // Comes after loading, because fillPlans enables Set whenever there are plans.
    if (!foldersOk)
        main->disableSet();
    main->show();
    return main;
}

void tellRecovery(const TalmoApp& app, QWidget* owner, const InstallRecovery& recovery,
                  const QString& panelDir) {
    if (recovery.outcome == InstallRecovery::Outcome::None)
        return;
    // Only a completed install counts as good news; other outcomes get the warning style.
    app.message(owner, recoveryText(recovery.outcome),
                recovery.outcome == InstallRecovery::Outcome::Completed ? MsgInformation
                                                                        : MsgExclamation,
                {QString::number(recovery.number), recovery.name, platform::displayPath(panelDir)});
}
