/*
 * Creates the main window first and shows it last, once settings, folders and language are
 * settled.
 */
#include "gui/main/Startup.h"

#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"

std::unique_ptr<frmMain> startUp(TalmoApp& app, InstanceLock lock, const QString& lockPath) {
    // Built before the settings load, so that it already listens for plansReloaded.
    auto main = std::make_unique<frmMain>(app);
    if (!app.loadSettings(nullptr))
        return nullptr;
    // Only remembered here; missing folders do not end the start.
    const bool foldersOk = app.checkFolders(nullptr);
    app.initPalette(nullptr);
    app.normaliseLanguage();
    if (lock == InstanceLock::Failed)
        app.message(nullptr, kCantMakeLock, MsgExclamation, {platform::displayPath(lockPath)});
    main->applyLanguage();
    if (!foldersOk)
        main->disableSet();
    main->show();
    return main;
}
