/*
 * Derives the instance lock's path from the program folder and runs the start-up steps in order,
 * giving up only if the settings can't be loaded.
 */
#include "Startup.h"

#include "TalmoApp.h"
#include "frmMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>

QString instanceLockPath(const QString& programFolder) {
    // cleanPath comes before the hash so that spellings such as C:/A//B and C:/A/B share one lock.
    const QByteArray id =
        QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir::temp().filePath(QStringLiteral("TALMO-") + QString::fromLatin1(id) +
                                 QStringLiteral(".lock"));
}

std::unique_ptr<frmMain> startUp(TalmoApp& app) {
    auto main = std::make_unique<frmMain>(app);
    if (!app.loadSettings(nullptr))
        return nullptr;
    const bool foldersOk = app.checkFolders(nullptr);
    app.initPalette(nullptr);
    app.normaliseLanguage();
    main->applyLanguage();
    if (!foldersOk)
        main->cmdSet->setEnabled(false);
    main->show();
    return main;
}
